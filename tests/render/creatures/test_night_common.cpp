// What the night and dungeon builders share: box counts, dispatch slots and
// the swim pose of the armed humanoids.
#include <glm/gtc/matrix_transform.hpp>

#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/creature_dispatch.h"

namespace {

// The blob builders take no animation argument. These two wrappers accept and drop it, so that the
// blobs fit the Builder signature used in the table of box counts.
void waterBlob(std::vector<float>& out, const NPC& n, glm::mat4 M, float) { CreatureRenderer::renderWaterBlob(out, n, M); }
void lavaBlob(std::vector<float>& out, const NPC& n, glm::mat4 M, float) { CreatureRenderer::renderLavaBlob(out, n, M); }

// In water the humanoids lose their weapon boxes, for example 2 for the goblin and 6 for the elf.
// Alertness 0.5 gives the skeleton 2 pupils both on land and in water. A held blob draws 8 boxes
// fewer, and the bat's count does not depend on its state.
TEST(NightCreatures, BoxCounts) {
    const struct {
        const char* name;
        Builder build;
        float alertness;
        bool variant;  // in water; held for the blobs; chasing for the bat
        size_t boxes;
    } cases[] = {
        {"goblin on land", &CreatureRenderer::renderGoblin, 0.0f, false, 14},
        {"goblin in water", &CreatureRenderer::renderGoblin, 0.0f, true, 12},
        {"skeleton on land", &CreatureRenderer::renderSkeleton, 0.0f, false, 15},
        {"skeleton on land, pupils", &CreatureRenderer::renderSkeleton, 0.5f, false, 17},
        {"skeleton in water", &CreatureRenderer::renderSkeleton, 0.0f, true, 12},
        {"skeleton in water, pupils", &CreatureRenderer::renderSkeleton, 0.5f, true, 14},
        {"elf on land", &CreatureRenderer::renderElf, 0.0f, false, 23},
        {"elf in water", &CreatureRenderer::renderElf, 0.0f, true, 17},
        {"ranger on land", &CreatureRenderer::renderRanger, 0.0f, false, 19},
        {"ranger in water", &CreatureRenderer::renderRanger, 0.0f, true, 15},
        {"wizard on land", &CreatureRenderer::renderMadWizard, 0.0f, false, 18},
        {"wizard in water", &CreatureRenderer::renderMadWizard, 0.0f, true, 16},
        {"water blob", &waterBlob, 0.0f, false, 13},
        {"water blob held", &waterBlob, 0.0f, true, 5},
        {"lava blob", &lavaBlob, 0.0f, false, 16},
        {"lava blob held", &lavaBlob, 0.0f, true, 8},
        {"cave bat", &CreatureRenderer::renderCaveBat, 0.0f, false, 30},
        {"cave bat chasing, hit", &CreatureRenderer::renderCaveBat, 1.0f, true, 30},
    };
    for (const auto& c : cases) {
        NPC n;
        n.alertness = c.alertness;
        // One flag sets several fields because each builder responds to its own. The variant rows
        // also get Chase and a hurt timer, so the water and held counts hold under those too.
        n.inWater = c.variant;
        n.blobFrozen = c.variant;
        if (c.variant) n.state = Chase, n.hurtTimer = 0.3f;
        n.evolutionStage = 2;  // no accents on these bodies
        EXPECT_EQ(build(c.build, n, 0.4f).size(), c.boxes) << c.name;
    }
}

// The table checks that a builder is present and which argument it takes. Which builder it is gets
// checked below, by address for the bat and the goblin and by output for the blobs.
TEST(NightCreatures, EachKindHasItsSlotInTheDispatch) {
    const struct {
        MobKind kind;
        BuilderAnim anim;
    } cases[] = {{MobKind::Goblin, BuilderAnim::LimbSwing},    {MobKind::Skeleton, BuilderAnim::LimbSwing},
                 {MobKind::Elf, BuilderAnim::LimbSwing},       {MobKind::Ranger, BuilderAnim::LimbSwing},
                 {MobKind::MadWizard, BuilderAnim::LimbSwing}, {MobKind::CaveBat, BuilderAnim::Phase},
                 {MobKind::WaterBlob, BuilderAnim::LimbSwing}, {MobKind::LavaBlob, BuilderAnim::LimbSwing}};
    for (const auto& c : cases) {
        const CreatureBuilderEntry e = creatureBuilder(kindIndex(c.kind));
        ASSERT_NE(e.build, nullptr) << kindIndex(c.kind);
        EXPECT_EQ(e.anim, c.anim) << kindIndex(c.kind);
    }
    EXPECT_EQ(creatureBuilder(kindIndex(MobKind::CaveBat)).build, &CreatureRenderer::renderCaveBat);
    EXPECT_EQ(creatureBuilder(kindIndex(MobKind::Goblin)).build, &CreatureRenderer::renderGoblin);
    // The blob slots ignore their argument and draw the kind's builder.
    NPC n;
    // A wobble and squash other than zero put the blob's own animation fields to use, so equal
    // batches show that the slot passes the NPC through.
    n.blobWobble = 0.8f, n.blobSquash = 0.2f;
    for (float anim : {0.0f, 0.7f}) {
        std::vector<float> slot, direct;
        // The blob builders have three parameters and cannot sit in the table directly, so the
        // slot is compared by its output. Two different arguments must both give the same batch as
        // the direct call.
        creatureBuilder(kindIndex(MobKind::WaterBlob)).build(slot, n, glm::mat4(1.0f), anim);
        CreatureRenderer::renderWaterBlob(direct, n, glm::mat4(1.0f));
        EXPECT_TRUE(sameBatch(slot, direct));
        slot.clear(), direct.clear();
        creatureBuilder(kindIndex(MobKind::LavaBlob)).build(slot, n, glm::mat4(1.0f), anim);
        CreatureRenderer::renderLavaBlob(direct, n, glm::mat4(1.0f));
        EXPECT_TRUE(sameBatch(slot, direct));
    }
}

TEST(NightCreatures, TheNpcPassDrawsEachKindThroughItsSlot) {
    const struct {
        MobKind kind;
        bool phase;
    } cases[] = {{MobKind::Goblin, false},    {MobKind::Skeleton, false},  {MobKind::Elf, false},
                 {MobKind::Ranger, false},    {MobKind::MadWizard, false}, {MobKind::CaveBat, true},
                 {MobKind::WaterBlob, false}, {MobKind::LavaBlob, false}};
    for (const auto& c : cases) {
        NPC n;
        n.kind = c.kind;
        n.animPhase = 0.6f;
        n.blobWobble = 0.4f;
        // The expected builder is read from the dispatch table itself, so this checks how the pass
        // uses a slot: the bat gets the raw phase 0.6, the other kinds 0.55 sin 0.6, about 0.311.
        expectPassDrawsWith(creatureBuilder(kindIndex(c.kind)).build, n, c.phase ? 0.6f : 0.55f * std::sin(0.6f));
    }
}

// In water the humanoids keep head and body upright, drop their weapons and
// hang the limbs from W = T(0, 0.2, 0) Rx(-1.05), stroking with the walk phase
// p: left arm 1.1 sin p, right arm -1.1 sin p, left leg 0.5 sin 2p, right leg
// -0.5 sin 2p, about the land pivots.
TEST(NightCreatures, HumanoidsSwimFromTheTiltedFrame) {
    // The pivot is the land position of the joint, and centreY is the offset from it to the centre
    // of the unrotated limb box, negative because the limb hangs down.
    struct Limb {
        int box;
        glm::vec3 pivot;
        float centreY;
        int stroke;  // 0 left arm, 1 right arm, 2 left leg, 3 right leg
    };
    const struct {
        const char* name;
        Builder build;
        // The limbs follow these boxes directly, so this number is also the index of the left arm:
        // 8 for the goblin, whose limbs are boxes 8 to 11 of its 12 in water.
        int upright;  // boxes before the limbs, the same as on land
        Limb limbs[4];
    } cases[] = {
        {"goblin",
         &CreatureRenderer::renderGoblin,
         8,
         {{8, {0.34f, 1.05f, 0}, -0.28f, 0},
          {9, {-0.34f, 1.05f, 0}, -0.28f, 1},
          {10, {0.12f, 0.38f, 0}, -0.19f, 2},
          {11, {-0.12f, 0.38f, 0}, -0.19f, 3}}},
        {"skeleton (with pupils)",
         &CreatureRenderer::renderSkeleton,
         10,
         {{10, {0.3f, 1.26f, 0}, -0.32f, 0},
          {11, {-0.3f, 1.26f, 0}, -0.32f, 1},
          {12, {0.1f, 0.55f, 0}, -0.28f, 2},
          {13, {-0.1f, 0.55f, 0}, -0.28f, 3}}},
        {"elf",
         &CreatureRenderer::renderElf,
         13,
         {{13, {0.32f, 1.275f, 0}, -0.375f, 0},
          {14, {-0.32f, 1.275f, 0}, -0.375f, 1},
          {15, {0.1f, 0.525f, 0}, -0.375f, 2},
          {16, {-0.1f, 0.525f, 0}, -0.375f, 3}}},
        {"ranger",
         &CreatureRenderer::renderRanger,
         11,
         {{11, {0.375f, 1.275f, 0}, -0.375f, 0},
          {12, {-0.375f, 1.275f, 0}, -0.375f, 1},
          {13, {0.125f, 0.525f, 0}, -0.375f, 2},
          {14, {-0.125f, 0.525f, 0}, -0.375f, 3}}},
        {"wizard",
         &CreatureRenderer::renderMadWizard,
         12,
         {{12, {0.375f, 1.275f, 0}, -0.375f, 0},
          {13, {-0.375f, 1.275f, 0}, -0.375f, 1},
          {14, {0.125f, 0.525f, 0}, -0.375f, 2},
          {15, {-0.125f, 0.525f, 0}, -0.375f, 3}}},
    };
    const float p = 3.1415927f / 6.0f;  // sin p = 0.5, sin 2p = 0.866
    const float strokes[4] = {0.55f, -0.55f, 0.5f * std::sin(2.0f * p), -0.5f * std::sin(2.0f * p)};
    // The rotation about x is written out here so that the expected positions do not come from the
    // matrix code the builders use.
    auto rx = [](float a, glm::vec3 v) {
        return glm::vec3(v.x, v.y * std::cos(a) - v.z * std::sin(a), v.y * std::sin(a) + v.z * std::cos(a));
    };
    for (const auto& c : cases) {
        NPC land, swim;
        land.walkPhase = swim.walkPhase = p;
        // Alertness must be above zero in both poses: the skeleton's pupils are drawn before its
        // limbs, and without them its limb boxes would start at 8 instead of 10.
        land.alertness = swim.alertness = 0.5f;
        swim.inWater = true;
        const auto a = build(c.build, land, 0.3f), b = build(c.build, swim, 0.3f);
        // Land and swim share the same order up to the first limb, so equal indices mean the same
        // part. Comparing the axis as well as the centre catches a tilt that happens to leave the
        // centre in place.
        for (int i = 0; i < c.upright; ++i) {
            expectNear(b[i].centre, a[i].centre, std::string(c.name) + " upright box " + std::to_string(i));
            expectNear(b[i].ey, a[i].ey, std::string(c.name) + " upright axis " + std::to_string(i));
        }
        for (const Limb& l : c.limbs) {
            // Tilt and stroke turn about the same axis, so their angles add; the left arm gets
            // -1.05 + 0.55 = -0.5. The pivot is turned by the tilt alone, the hanging offset by
            // the sum. For the goblin's left arm the pivot lands at y 0.722, z -0.911, and the
            // centre at about (0.34, 0.477, -0.777).
            const float angle = -1.05f + strokes[l.stroke];
            const glm::vec3 want = glm::vec3(0, 0.2f, 0) + rx(-1.05f, l.pivot) + rx(angle, {0, l.centreY, 0});
            const std::string what = std::string(c.name) + " limb box " + std::to_string(l.box);
            expectNear(b[l.box].centre, want, what);
            expectNear(axisY(b[l.box]), {0, std::cos(angle), std::sin(angle)}, what);
        }
    }
}

}  // namespace
