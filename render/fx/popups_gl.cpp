// The frame's popups: aged by real time, then one upload and one draw.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/fx/hud_overlay.h"
#include "render/fx/popups.h"

void CreatureRenderer::drawDmgNumbers(const glm::mat4& proj, const glm::mat4& view, int screenW, int screenH) {
    // Aged by real time, so popups live as long at any frame rate; the clock
    // is read even with nothing to show, so the first popup starts afresh.
    manager.agePopups();
    if (manager.dmgNumbers.empty() && manager.holograms.empty()) return;
    std::vector<float> list;
    list.reserve(200 * (manager.dmgNumbers.size() + manager.holograms.size()));
    buildPopupList(list, manager, proj * view, screenW, screenH);
    drawHudList(list, screenW, screenH);
}
