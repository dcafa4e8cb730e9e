// Other players and diorama ghosts: the Human body posed by the walk or an
// emote, clothes and armour over it, wings behind, one batch and one draw.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/armor_visuals.h"
#include "render/creatures/avatar/avatar_pose.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/builder_kit.h"
#include "render/creatures/humanoid_limb_box.h"
#include "render/creatures/part_frame.h"

namespace {

// Clothes and armour follow the figure's own limbs, so sleeves, guards and
// gloves turn with the emote arms.
void pushWorn(std::vector<float>& out, const ArmorVisuals& v, const AvatarPose& p) {
    const glm::mat4& B = p.body;
    const glm::mat4 armPlus = Rx(T(B, 0.375f, 1.275f, 0), p.armPlus);
    const glm::mat4 armMinus = Rx(T(B, -0.375f, 1.275f, 0), p.armMinus);
    const glm::mat4 legPlus = Rx(T(B, 0.125f, 0.525f, 0), p.leg);
    const glm::mat4 legMinus = Rx(T(B, -0.125f, 0.525f, 0), -p.leg);
    if (v.clothesOverride && !v.chestWorn) {
        box(out, armPlus, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, 0.9f * v.sleeveColor);
        box(out, armMinus, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, 0.9f * v.sleeveColor);
    }
    if (v.clothesOverride && !v.legsWorn) {
        box(out, legPlus, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, v.trouserColor);
        box(out, legMinus, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, v.trouserColor);
    }
    if (v.headWorn) box(out, T(B, 0, 1.425f, 0), {}, glm::vec3(0.56f), v.headColor);
    if (v.chestWorn) {
        box(out, T(B, 0, 0.9f, 0), {}, {0.56f, 0.78f, 0.3f}, v.chestColor);
        // Guards on the shoulder pivots (0.005 higher than the arms'), -x first.
        box(out, Rx(T(B, -0.375f, 1.27f, 0), p.armMinus), {0, -0.12f, 0}, {0.3f, 0.22f, 0.3f}, v.chestColor);
        box(out, Rx(T(B, 0.375f, 1.27f, 0), p.armPlus), {0, -0.12f, 0}, {0.3f, 0.22f, 0.3f}, v.chestColor);
    }
    if (v.legsWorn) {
        box(out, legPlus, HUMANOID_LIMB_CENTRE, {0.29f, 0.76f, 0.29f}, v.legsColor);
        box(out, legMinus, HUMANOID_LIMB_CENTRE, {0.29f, 0.76f, 0.29f}, v.legsColor);
    }
    if (v.feetWorn) {
        box(out, T(legPlus, 0, -0.7f, 0.04f), {}, {0.28f, 0.16f, 0.32f}, v.feetColor);
        box(out, T(legMinus, 0, -0.7f, 0.04f), {}, {0.28f, 0.16f, 0.32f}, v.feetColor);
    }
    if (v.handsWorn) {
        box(out, T(armMinus, 0, -0.6f, 0), {}, {0.26f, 0.22f, 0.26f}, v.handsColor);
        box(out, T(armPlus, 0, -0.6f, 0), {}, {0.26f, 0.22f, 0.26f}, v.handsColor);
    }
}
}  // namespace

void CreatureRenderer::buildCharacter(std::vector<float>& batch, glm::vec3 pos, float yaw, float walkPhase,
                                      glm::vec3 color, bool wings, float wingTime, const ArmorVisuals* visuals,
                                      int emote, float emoteTime) {
    const AvatarPose p = avatarPose(AvatarKind::Coloured, pos, yaw, walkPhase, emote, emoteTime);
    const glm::vec3 tint = visuals && visuals->clothesOverride ? visuals->shirtColor : color;
    if (wings) renderPlayerWings(batch, p.body, wingTime);
    renderHumanPosed(batch, tint, p.body, p.leg, p.armPlus, p.armMinus);
    if (visuals) pushWorn(batch, *visuals, p);
}

void CreatureRenderer::renderCharacter(const glm::mat4& viewProj, glm::vec3 pos, float yaw, float walkPhase, float r,
                                       float g, float b, bool wings, float wingTime, const ArmorVisuals* visuals,
                                       int emote, float emoteTime) {
    // Kept from call to call: a crowd of figures allocates once.
    static std::vector<float> batch;
    batch.reserve(22 * BOX_FLOATS);
    buildCharacter(batch, pos, yaw, walkPhase, {r, g, b}, wings, wingTime, visuals, emote, emoteTime);
    flush(batch, viewProj);
}
