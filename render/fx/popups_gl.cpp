// The frame's popups: aged by real time, then one upload and one draw.
#include <algorithm>

#include "npc/npc_manager.h"
#include "render/fx/hud_overlay.h"
#include "render/fx/popups.h"

void NPCManager::drawDmgNumbers(const glm::mat4& proj, const glm::mat4& view, int screenW, int screenH) {
    // Real time since the last call, so popups live as long at any frame
    // rate; a first call counts one 60th of a second, a stall at most 0.1 s.
    const double now = seconds();
    const float dt = lastPopupCall < 0.0 ? 1.0f / 60.0f
                                         : std::clamp(static_cast<float>(now - lastPopupCall), 0.0f, 0.1f);
    lastPopupCall = now;
    if (dmgNumbers.empty() && holograms.empty()) return;
    ageDmgNumbers(dt);
    ageHolograms(dt);
    std::vector<float> list;
    list.reserve(200 * (dmgNumbers.size() + holograms.size()));
    buildPopupList(list, *this, proj * view, screenW, screenH);
    drawHudList(list, screenW, screenH);
}
