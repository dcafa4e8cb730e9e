#pragma once
#include <glm/glm.hpp>

#include "core/mob_kind.h"

class CreatureRenderer;
struct NPC;

// One creature turning slowly in a small inset 3D view with its own camera:
// the pet battle's fighters and the companion picker's candidates.

// The view's camera for a w x h inset: it circles the creature at a
// distance growing with its size and bobs gently up and down.
struct PreviewCamera {
    float size = 1.0f;  // the kind's model scale x collision height
    glm::vec3 eye{0.0f};
    glm::mat4 view{1.0f}, proj{1.0f};
};
PreviewCamera previewCamera(MobKind kind, int w, int h, float orbit, float angleOffset);

// The kind's model scale x collision height; a kind outside the species
// table counts as a Human.
float previewSize(MobKind kind);

// The copy the view draws: at the origin, flashing red by `flash` (0..1),
// and with its move's body animation while its move timer runs. The NPC
// itself is never changed.
NPC previewCopy(const NPC& npc, float flash);

// Draws `npc` into the window rectangle with lower-left corner (x, y),
// w x h (pixels from the bottom-left): a scissored clear, the creature by
// the single-creature render turned by 0.25 x orbit, then its move's
// particles. Leaves the viewport on the rectangle (the caller resets it),
// the scissor test and depth test off.
void drawAnimalPreview3D(CreatureRenderer& creatures, const NPC& npc, int x, int y, int w, int h, float orbit,
                         float angleOffset, float flash);
