/*
 * Draws the picker back to front: the head, then each card's flat lists followed by its 3D
 * preview, and CONFIRM last.
 */
#include <GL/glew.h>

#include "input/panel_state.h"
#include "npc/mob_desc.h"
#include "npc/npc.h"
#include "ui/panels/animal_preview.h"
#include "ui/panels/companion_picker.h"

void drawCompanionPicker(int w, int h, CreatureRenderer& creatures) {
    // The mouse counts y downward and the overlay upward, hence the flip.
    CompanionPickerFrame f = buildCompanionPicker(w, h, static_cast<float>(g_mouseX), static_cast<float>(h - g_mouseY));
    pm_flush(f.head.rects, f.head.glyphs, w, h);
    for (int k = 0; k < static_cast<int>(f.cards.size()); ++k) {
        pm_flush(f.cards[k].rects, f.cards[k].glyphs, w, h);
        // On the last page first() is 21 and k ends at 4, so i stops at 25, the tables' last
        // index.
        const int i = f.layout.first() + k;
        NPC candidate;
        candidate.kind = COMPANION_CHOICES[i];
        const MobDesc& d = mobDesc(candidate.kind);
        candidate.tint[0] = d.r;
        candidate.tint[1] = d.g;
        candidate.tint[2] = d.b;
        candidate.animPhase = 2.0f * g_companionPickOrbit;
        const PmBtn v = f.layout.preview(k);
        drawAnimalPreview3D(creatures, candidate, static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.w),
                            static_cast<int>(v.h), g_companionPickOrbit, static_cast<float>(i) * 1.047f, 0.0f);
        // Later flushes cover the whole window, so the preview's inset state must not outlast it.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
    }
    pm_flush(f.confirm.rects, f.confirm.glyphs, w, h);
    glDisable(GL_DEPTH_TEST);
}
