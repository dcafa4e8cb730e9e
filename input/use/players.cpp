#include "input/use/players.h"

#include "input/cursor_mode.h"
#include "input/input_seam.h"
#include "input/panel_state.h"
#include "input/use/ray_box.h"
#include "input/use/use_hooks.h"
#include "input/use/use_state.h"
#include "net/network.h"

bool openPlayerActionAlongRay(glm::vec3 eye, glm::vec3 dir, float reach, bool inclusive) {
    const Network& net = Network::get();
    if (!net.inMultiplayer() || !g_useHooks.remotePlayers) return false;
    bool found = false;
    uint32_t best = 0;
    float bestT = 0.0f;
    for (const UseHooks::RemotePlayer& p : g_useHooks.remotePlayers()) {
        if (net.isJoined() && p.id == net.localId) continue;
        const auto t = rayBoxEntry(eye, dir, p.pos + glm::vec3(-0.35f, -1.62f, -0.35f),
                                   p.pos + glm::vec3(0.35f, 0.18f, 0.35f));
        if (!t || (inclusive ? *t > reach : *t >= reach)) continue;
        if (!found || *t < bestT) {
            found = true;
            best = p.id;
            bestT = *t;
        }
    }
    if (!found) return false;
    int w = 0, h = 0;
    if (inputSeam().framebufferSize) inputSeam().framebufferSize(w, h);
    g_playerActionPeer = best;
    g_playerActionOpen = true;
    g_playerActionX = w * 0.5f;
    g_playerActionY = h * 0.5f;
    updateCursorMode();
    return true;
}
