/*
 * Prepares a creature for a panel: a camera scaled to its size, and a copy of it moved to the
 * origin, where that camera looks.
 */
#include "ui/panels/animal_preview.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "npc/mob_desc.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/npc.h"
#include "ui/panels/battle_move_vfx.h"

float previewSize(MobKind kind) {
    const int k = static_cast<int>(kind);
    // A kind outside the table is measured as a Human instead of being looked up.
    const MobDesc& d = mobDesc(k >= 0 && k < MOB_KIND_COUNT ? kind : MobKind::Human);
    return d.scale * d.height;
}

PreviewCamera previewCamera(MobKind kind, int w, int h, float orbit, float angleOffset) {
    PreviewCamera c;
    c.size = previewSize(kind);
    const float S = c.size;
    const float a = orbit + angleOffset;
    const float b = 0.15f * std::sin(angleOffset + 0.4f * orbit);
    // Distance grows with size: 4.0 for size 1, 6.8 for size 2.
    const float d = 1.2f + 2.8f * S;
    c.eye = glm::vec3(d * std::cos(b) * std::sin(a), (0.6f + b) * S, d * std::cos(b) * std::cos(a));
    c.view = glm::lookAt(c.eye, glm::vec3(0.0f, 0.5f * S, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // Keeps a zero width or height from breaking the aspect ratio.
    const float aspect = static_cast<float>(std::max(w, 1)) / static_cast<float>(std::max(h, 1));
    c.proj = glm::perspective(glm::radians(38.0f), aspect, 0.05f, 50.0f);
    return c;
}

NPC previewCopy(const NPC& npc, float flash) {
    NPC copy = npc;
    copy.pos = glm::vec3(0.0f);
    if (flash > 0.0f) {
        copy.tint[0] = std::min(copy.tint[0] + flash, 1.0f);
        copy.hurtTimer = flash;  // the creature models' red hurt flash
    }
    // Runs after the position reset, which would otherwise wipe any shift made to the copy.
    if (npc.statusTimerB > 0.0f)
        applyBattleMoveBodyAnim(copy, npc.battleMovePower, npc.statusTimerB / BATTLE_MOVE_SHOW_SECONDS);
    return copy;
}
