/*
 * Finds the player under the view ray, checks the reach, then stores the peer and an anchor for
 * the popup.
 */
#include "input/use/players.h"

#include "input/combat/view_pick.h"
#include "input/cursor_mode.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "input/use/use_state.h"
#include "net/network.h"

bool openPlayerActionAlongRay(glm::vec3 eye, glm::vec3 dir, float reach, bool inclusive) {
    if (!Network::get().inMultiplayer()) return false;
    const std::vector<RemotePlayerRef> players = g_combatHooks.remotePlayers();
    const int i = pickPlayer(players, eye, dir);  // the nearest box entered
    if (i < 0) return false;
    const glm::vec3 p = players[i].pos;
    // pickPlayer gives an index without a distance, so the ray is run again on this player's box,
    // 0.7 wide and 1.8 high.
    float t = 0.0f;
    rayEntersBox(eye, dir, p + glm::vec3(-0.35f, -1.62f, -0.35f), p + glm::vec3(0.35f, 0.18f, 0.35f), t);
    // At exactly the reach, an inclusive caller succeeds and an exclusive one fails.
    if (inclusive ? t > reach : t >= reach) return false;
    int w = 0, h = 0;
    inputSeam().framebufferSize(w, h);
    g_playerActionPeer = players[i].id;
    g_playerActionOpen = true;
    g_playerActionX = w * 0.5f;
    g_playerActionY = h * 0.5f;
    updateCursorMode();
    return true;
}
