/*
 * Places the popup and turns a press on it into an action on the chosen player. The peer and
 * anchor are globals set when the popup opened, and the layout is computed again from them for
 * each press, so drawing must use the same function for the boxes to line up. Outgoing actions
 * pass through g_playerActionSendSeam.
 */
#include "input/use/player_action_popup.h"

#include <algorithm>

#include "core/game_globals.h"
#include "npc/combat/pickpocket.h"
#include "input/cursor_mode.h"
#include "edit/interact_hooks.h"
#include "input/panel_state.h"
#include "net/trade/trade_offer.h"
#include "input/trade/live_trade.h"
#include "input/use/use_state.h"
#include "items/player.h"
#include "items/skills.h"
#include "net/network.h"

void sendPlayerActionOverNetwork(uint32_t peer, PlayerActionType action) { Network::get().sendPlayerAction(peer, action); }

std::function<void(uint32_t, PlayerActionType)> g_playerActionSendSeam = sendPlayerActionOverNetwork;

namespace {

void sendAction(uint32_t peer, PlayerActionType action) { g_playerActionSendSeam(peer, action); }

void requestTrade(uint32_t peer) {
    openTradeWith(peer, liveTradeContext());
    sendAction(peer, ACTION_TRADE_REQUEST);
    if (g_player) g_player->addXP(TRADING, 0.5f);
}

// A second try while the hand still rests only closes the popup.
void tryPickpocket(uint32_t peer) {
    // During the rest no packet is sent and no experience is given, and the cooldown isn't
    // restarted.
    if (g_pickpocketCooldown > 0.0f) return;
    sendAction(peer, ACTION_PICKPOCKET);
    g_pickpocketCooldown = PLAYER_PICKPOCKET_REST;
    if (g_player) g_player->addXP(THIEVING, 1.0f);
}

}  // namespace

PlayerActionPopupLayout playerActionPopupLayout(int fbW, float anchorX, float anchorY) {
    PlayerActionPopupLayout l;
    // 164 is the width plus a margin of 4. In a 1280 wide framebuffer an anchor at 1200 is pulled
    // back to 1116, while 640 stays.
    l.x0 = std::min(static_cast<float>(fbW) - 164.0f, anchorX);
    // 137 is the height plus the same margin: an anchor at 360 puts the bottom edge at 227, one at
    // 100 falls back to 4.
    l.y0 = anchorY > 137.0f ? anchorY - PlayerActionPopupLayout::H : 4.0f;
    return l;
}

void playerActionPopupClick(const ClickEvent& ev) {
    if (!g_playerActionOpen || !ev.leftPress()) return;
    const PlayerActionPopupLayout l = playerActionPopupLayout(ev.fbW, g_playerActionX, g_playerActionY);
    if (!l.box().contains(ev.mx, ev.my)) {
        g_playerActionOpen = false;
        updateCursorMode();
        return;
    }
    int hit = -1;
    for (int k = 0; k < 3 && hit < 0; ++k)
        if (l.entry(k).contains(ev.mx, ev.my)) hit = k;
    // The title and the gaps between entries land here, leaving the popup open.
    if (hit < 0) return;
    g_playerActionOpen = false;
    const uint32_t peer = g_playerActionPeer;
    if (hit == 0) requestTrade(peer);
    else if (hit == 1) tryPickpocket(peer);
    updateCursorMode();
}
