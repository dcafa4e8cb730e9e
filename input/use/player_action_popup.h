#pragma once
// The popup of actions on another player: TRADE, PICKPOCKET and CANCEL.
// Its drawing is the HUD's; its geometry and its presses are here.
#include <cstdint>
#include <functional>

#include "net/packets.h"
#include "kit/overlay.h"

struct ClickEvent;

// The game's own road of a player action: the network's packet to that player.
void sendPlayerActionOverNetwork(uint32_t peer, PlayerActionType action);
// Test seam: where player-action packets go (the game's own is
// sendPlayerActionOverNetwork); a test records them instead.
extern std::function<void(uint32_t peer, PlayerActionType action)> g_playerActionSendSeam;

// Seconds a pickpocket attempt on a player rests before the next.
constexpr float PLAYER_PICKPOCKET_REST = 8.0f;

// 160 x 133 beside its anchor (overlay pixels, y from the bottom), kept
// inside a framebuffer `fbW` wide; entry 0 (TRADE) is the top one.
struct PlayerActionPopupLayout {
    float x0 = 0, y0 = 0;
    static constexpr float W = 160, H = 133;
    PmBtn box() const { return {x0, y0, W, H}; }
    PmBtn entry(int k) const { return {x0 + 6, y0 + 67 - 32.0f * static_cast<float>(k), 148, 28}; }
    PmBtn title() const { return {x0, y0 + 111, W, 22}; }
};
PlayerActionPopupLayout playerActionPopupLayout(int fbW, float anchorX, float anchorY);

// A left press while the popup is open: an entry acts and closes it, a press
// outside closes it, a press inside on no entry changes nothing.
void playerActionPopupClick(const ClickEvent& ev);
