/*
 * Draws one battle frame in layers that must keep their order: the backdrop is flushed, both
 * animals are rendered into their boxes, then the overlay is flushed over them. The layout is
 * worked out anew from the window size and the number of the player's powers.
 */
#include <GL/glew.h>

#include "input/panel_state.h"
#include "npc/companions/pet_battle.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "ui/panels/animal_preview.h"
#include "ui/panels/pet_battle_screen.h"

void drawPetBattleScreen(int w, int h, CreatureRenderer& creatures) {
    const BattleFighters f = battleFighters(&creatures.manager);
    if (!f.ready()) return;
    PetBattleLists first;
    buildPetBattleBackdrop(w, h, first);
    pm_flush(first.rects, first.glyphs, w, h);

    const PetBattleLayout l = petBattleLayout(w, h, static_cast<int>(f.player->powers.size()));
    const PmBtn fv = l.foeView(), pv = l.playerView();
    drawAnimalPreview3D(creatures, *f.foe, static_cast<int>(fv.x), static_cast<int>(fv.y), static_cast<int>(fv.w),
                        static_cast<int>(fv.h), g_battleOrbitAngle, 0.0f, battleFoeFlash());
    drawAnimalPreview3D(creatures, *f.player, static_cast<int>(pv.x), static_cast<int>(pv.y), static_cast<int>(pv.w),
                        static_cast<int>(pv.h), g_battleOrbitAngle, 3.14159f, 0.0f);
    // The views were drawn for boxes of their own; the overlay's coordinates span the whole window
    // again.
    glViewport(0, 0, w, h);

    PetBattleLists second;
    // The mouse counts y down from the top, the overlay up from the bottom: in a window 720 high,
    // 100 becomes 620.
    buildPetBattleOverlay(w, h, *f.foe, *f.player, static_cast<float>(g_mouseX), static_cast<float>(h - g_mouseY),
                          battleBagHotbar(), second);
    pm_flush(second.rects, second.glyphs, w, h);
    // The rest of the 2D pass draws without depth; the toolkit leaves it on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}
