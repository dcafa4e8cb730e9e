// The frame's popups: aged by real time, then one upload and one draw.
#include "npc/npc_manager.h"
#include "render/fx/hud_overlay.h"
#include "render/fx/popups.h"

void NPCManager::drawDmgNumbers(const glm::mat4& proj, const glm::mat4& view, int screenW, int screenH) {
    // Aged by real time, so popups live as long at any frame rate; the clock
    // is read even with nothing to show, so the first popup starts afresh.
    agePopups();
    if (dmgNumbers.empty() && holograms.empty()) return;
    std::vector<float> list;
    list.reserve(200 * (dmgNumbers.size() + holograms.size()));
    buildPopupList(list, *this, proj * view, screenW, screenH);
    drawHudList(list, screenW, screenH);
}
