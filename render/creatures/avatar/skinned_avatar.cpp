// The local player in its painted skin: wings, the six textured parts, then
// the worn head, chest, legs and feet pieces as coloured boxes.
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/armor_visuals.h"
#include "render/creatures/avatar/avatar_pose.h"
#include "render/creatures/avatar/skin_batch.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/humanoid_limb_box.h"
#include "render/creatures/part_frame.h"

namespace {

// The pieces ride on the pose's limbs; there are no gloves on this figure.
void pushArmour(std::vector<float>& out, const ArmorVisuals& v, const AvatarPose& p) {
    const glm::mat4& B = p.body;
    auto box = [&out](const glm::mat4& m, glm::vec3 centre, glm::vec3 size, glm::vec3 c) {
        pushBox(out, centre, size, m, c.r, c.g, c.b);
    };
    // Trousers and boots share these two hip frames, so they swing together; the minus leg takes
    // the negated angle, as the skinned legs do.
    const glm::mat4 legPlus = Rx(T(B, 0.125f, 0.525f, 0), p.leg);
    const glm::mat4 legMinus = Rx(T(B, -0.125f, 0.525f, 0), -p.leg);
    // A 0.56 cube around the 0.5 head stands 0.03 proud on every side, which keeps the two
    // surfaces from coinciding.
    if (v.headWorn) box(T(B, 0, 1.425f, 0), {}, glm::vec3(0.56f), v.headColor);
    if (v.chestWorn) {
        box(T(B, 0, 0.9f, 0), {}, {0.56f, 0.78f, 0.3f}, v.chestColor);
        // The sleeve spans 0.01 to 0.23 below the shoulder pivot, so it covers just the top of the
        // arm and turns with it.
        box(Rx(T(B, 0.375f, 1.27f, 0), p.armPlus), {0, -0.12f, 0}, {0.3f, 0.22f, 0.3f}, v.chestColor);
        box(Rx(T(B, -0.375f, 1.27f, 0), p.armMinus), {0, -0.12f, 0}, {0.3f, 0.22f, 0.3f}, v.chestColor);
    }
    if (v.legsWorn) {
        box(legPlus, HUMANOID_LIMB_CENTRE, {0.29f, 0.76f, 0.29f}, v.legsColor);
        box(legMinus, HUMANOID_LIMB_CENTRE, {0.29f, 0.76f, 0.29f}, v.legsColor);
    }
    if (v.feetWorn) {
        // The offset is applied inside the leg's turned frame, so the boot stays at the end of the
        // leg at any swing angle.
        box(T(legPlus, 0, -0.7f, 0.04f), {}, {0.28f, 0.16f, 0.32f}, v.feetColor);
        box(T(legMinus, 0, -0.7f, 0.04f), {}, {0.28f, 0.16f, 0.32f}, v.feetColor);
    }
}
}  // namespace

void CreatureRenderer::renderCharacterTextured(const glm::mat4& viewProj, glm::vec3 pos, float yaw, float walkPhase,
                                               bool wings, float wingTime, unsigned skinTexture,
                                               const ArmorVisuals* visuals, int emote, float emoteTime) {
    // Wings, skin and armour all hang from this one pose; computing it separately for each could
    // pull them apart.
    const AvatarPose p = avatarPose(AvatarKind::Skinned, pos, yaw, walkPhase, emote, emoteTime);
    std::vector<float> coloured;
    if (wings) {
        // Two wings of two panels each.
        coloured.reserve(4 * BOX_FLOATS);
        renderPlayerWings(coloured, p.body, wingTime);
        flush(coloured, viewProj);
    }

    std::vector<float> skinned;
    skinned.reserve(6 * SKIN_BOX_FLOATS);
    const glm::mat4& B = p.body;
    pushBoxUV(skinned, {}, glm::vec3(0.5f), T(B, 0, 1.425f, 0), skinPartUV(SKIN_HEAD));
    // The torso spans 0.525 to 1.275 in the body frame, exactly from the hip pivots to the
    // shoulder pivots used below. Moving one of these heights means moving the others.
    pushBoxUV(skinned, {}, {0.5f, 0.75f, 0.25f}, T(B, 0, 0.9f, 0), skinPartUV(SKIN_BODY));
    pushBoxUV(skinned, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, Rx(T(B, 0.375f, 1.275f, 0), p.armPlus), skinPartUV(SKIN_ARM_PLUS));
    pushBoxUV(skinned, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, Rx(T(B, -0.375f, 1.275f, 0), p.armMinus), skinPartUV(SKIN_ARM_MINUS));
    pushBoxUV(skinned, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, Rx(T(B, 0.125f, 0.525f, 0), p.leg), skinPartUV(SKIN_LEG_PLUS));
    pushBoxUV(skinned, HUMANOID_LIMB_CENTRE, HUMANOID_LIMB, Rx(T(B, -0.125f, 0.525f, 0), -p.leg), skinPartUV(SKIN_LEG_MINUS));
    SkinDraw d;
    // Points into the local vector, so a backend that keeps the draw after returning must copy the
    // floats.
    d.data = skinned.data();
    d.floats = skinned.size();
    d.mvp = viewProj;
    d.texture = skinTexture;
    d.shade = 1.0f;
    d.sunDir = sunDir, d.sunColor = sunColor, d.ambient = ambient;
    // Calling an empty std::function would throw, so an unset backend skips just the skinned
    // parts.
    if (g_skinDrawBackend) g_skinDrawBackend(d);

    if (visuals) {
        // The wing boxes may still be in the vector; without this they could be drawn again with
        // the armour.
        coloured.clear();
        // A full set is one head, three chest, two leg and two foot boxes.
        coloured.reserve(8 * BOX_FLOATS);
        pushArmour(coloured, *visuals, p);
        flush(coloured, viewProj);
    }
}
