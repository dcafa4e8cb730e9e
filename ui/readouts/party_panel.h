#pragma once
#include <vector>

#include "input/party/party.h"
#include "kit/overlay.h"

// The "PARTY" list at the left edge, centred vertically: one 26-pixel row per
// member, the local player lowest and highlighted, each with its role tag,
// name and level, and a health bar.

// The panel's height for n members.
constexpr int partyPanelHeight(int n) { return 26 * n + 32; }

// The panel of these members for a window H pixels high, into the two lists.
void buildPartyPanel(const std::vector<PartyMember>& members, int screenHeight, std::vector<float>& rects,
                     std::vector<float>& glyphs);

// Nothing for a party of one or none; otherwise refreshes the local row and
// draws the panel of g_party.
void drawPartyPanel(int screenWidth, int screenHeight, PmFlushFn flush = pm_flush);
