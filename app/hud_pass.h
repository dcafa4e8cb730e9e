#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/hud_pass_hooks.h"

class PlayerInventory;

// The 2D layer of a normal frame after the HUD strip: the labels that hang in
// the world, the player's own screens (character screen, branch chooser),
// hand-overs from the bag screen, the bag screen, computer screens, the pause menu, every panel in a
// fixed order (later ones on top), the map views, tooltips, read-outs,
// notices, chat and the cursor extras.

// Runs the pass for a w x h framebuffer; dt ages the notices. With a trace,
// the name of every element that ran is appended, in order.
void drawHudAndPanels(int w, int h, float dt, std::vector<std::string>* trace = nullptr);

// ---- pieces of the pass (app/hud_handover.cpp, app/panel_checks.cpp; its small elements are
// built by ui/hud/hud_elements.h)

// "COLLECT_BTC:" + amount in the bag screen's message: a finite amount above 0
// is credited to the wallet when there is one and answered with "Collected
// <amount x 1000> coins!"; anything else only clears the message.
void handleExchangeProceeds(std::string& message);
// Answers the bag's queued "COLLECT_BTC:" requests in order (the last answer
// stays in tradeMessage), then a request left in tradeMessage while the
// exchange is open. Other requests stay queued for the shop's steps.
void answerTradeRequests(PlayerInventory& bag);
// The merchant trade: the bag's "BUY:" and "SELL:" requests to the open
// shop's NPC (npc/jobs/merchant_trade.h answers them).
void answerOpenMerchantTrade();

// Closes every NPC panel whose creature is no longer in the manager's list
// (or, where the panel needs it alive, is dead), before any panel looks it up. Returns how many panels it closed.
int closePanelsWithoutTarget();
