// The Raccoon, reference member of the creature family.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "box_decoder.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Checks the raccoon's geometry without a GL context: the builder appends its vertices to a plain
// float list under an identity model matrix, and decodeBoxes turns that list back into boxes. The
// tests address boxes by emission order, so reordering the builder breaks them even if the picture
// stays the same. The leg swing is an argument, while the tail reads the walk phase stored in the
// NPC.
std::vector<DecodedBox> raccoon(const NPC& n, float swing = 0.0f) {
    std::vector<float> batch;
    CreatureRenderer::renderRaccoon(batch, n, glm::mat4(1.0f), swing);
    return decodeBoxes(batch);
}

void near(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(Raccoon, BoxCountByStage) {
    // Stage 1 adds one box to the basic 23 and stage 2 adds six more; stage 3 has no more than
    // stage 2.
    const struct {
        int stage;
        size_t boxes;
    } cases[] = {{0, 23}, {1, 24}, {2, 30}, {3, 30}};
    for (const auto& c : cases) {
        NPC n;
        n.evolutionStage = c.stage;
        EXPECT_EQ(raccoon(n).size(), c.boxes) << "stage " << c.stage;
    }
}

TEST(Raccoon, CollarAtStageOneInGemColour) {
    NPC n;
    n.evolutionStage = 1;
    n.gemColor[0] = 0.2f, n.gemColor[1] = 0.9f, n.gemColor[2] = 0.4f;
    const auto b = raccoon(n);
    // Fatal, because b[23] is read next and would be out of range in a shorter list.
    ASSERT_EQ(b.size(), 24u);
    near(b[23].centre, {0, 0.56f, 0.26f}, "collar centre");
    near(b[23].size(), {0.20f, 0.06f, 0.06f}, "collar size");
    near(b[23].color, {0.2f, 0.9f, 0.4f}, "collar colour");
}

TEST(Raccoon, LegZeroSwingsBackward) {
    NPC n;
    // By zero-based index the upper box of leg k is b[15 + 2k]. It hangs 0.08 below a hip at y
    // 0.16, so a swing of 0.5 puts leg 0 at y 0.0898 and z 0.1216.
    const auto b = raccoon(n, 0.5f);
    // Boxes 16-23 are the legs, upper then paw; leg 0 is first.
    near(b[15].centre, {0.14f, 0.16f - 0.08f * std::cos(0.5f), 0.16f - 0.08f * std::sin(0.5f)}, "leg 0 upper");
    // Leg 1, on the other side, swings the other way.
    near(b[17].centre, {-0.14f, 0.16f - 0.08f * std::cos(0.5f), 0.16f + 0.08f * std::sin(0.5f)}, "leg 1 upper");
}

TEST(Raccoon, EyeHeightFollowsEyeOpen) {
    // From 0.2 upwards the height is 0.04 * eyeOpen. Just below, 0.19 gives 0.006 and not 0.0076,
    // which pins the threshold.
    const struct {
        float open, height;
    } cases[] = {{0.19f, 0.006f}, {0.2f, 0.008f}, {0.5f, 0.02f}, {1.0f, 0.04f}};
    for (const auto& c : cases) {
        NPC n;
        n.eyeOpen = c.open;
        const auto b = raccoon(n);
        EXPECT_NEAR(b[6].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
        EXPECT_NEAR(b[7].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
        EXPECT_GT(b[6].centre.x, 0.0f) << "the +x eye comes first";
    }
}

TEST(Raccoon, TailDroopsAndSwaysAtWalkPhaseZero) {
    NPC n;
    n.walkPhase = 0.0f;
    const auto b = raccoon(n);
    // Segment 0 pitched down by 0.2 and not turned.
    near(b[10].centre, {0, 0.32f - 0.08f * std::sin(0.2f), -0.22f - 0.08f * std::cos(0.2f)}, "tail segment 0");
    // Segment 1 turns sideways by 0.12 sin(0.6); segment 0 did not turn, so
    // its backward axis leans to +x by exactly that angle.
    const glm::vec3 back = b[11].ez / glm::length(b[11].ez);
    // 0.12 * sin(0.6) is about 0.0678, so the tail is bent even at walk phase 0.
    EXPECT_NEAR(back.x, std::sin(0.12f * std::sin(0.6f)), 1e-6f);
    EXPECT_NEAR(b[10].ez.x, 0.0f, 1e-6f);
    for (int i = 2; i < 5; ++i) EXPECT_GT(b[10 + i].ez.x, 0.0f) << "segment " << i << " sways to +x";
    // Rings alternate tint and dark.
    near(b[11].color, {0.15f, 0.15f, 0.15f}, "odd ring");
    // The tint is the one a default-constructed NPC carries.
    near(b[12].color, {0.4f, 0.6f, 1.0f}, "even ring");
}

TEST(Raccoon, KindStateGenderAndWaterChangeNothing) {
    NPC base;
    // A stage with accents and non-zero phases, so that accents and moving parts are compared too.
    base.evolutionStage = 2;
    base.walkPhase = 0.7f;
    std::vector<float> ref;
    CreatureRenderer::renderRaccoon(ref, base, glm::mat4(1.0f), 0.3f);
    for (int variant = 0; variant < 4; ++variant) {
        NPC n = base;
        if (variant == 0) n.kind = MobKind::Wolf;
        if (variant == 1) n.state = 4;
        if (variant == 2) n.gender = 1;
        if (variant == 3) n.inWater = true;
        std::vector<float> got;
        CreatureRenderer::renderRaccoon(got, n, glm::mat4(1.0f), 0.3f);
        // Must hold before memcmp, which reads ref.size() floats from both lists.
        ASSERT_EQ(got.size(), ref.size());
        EXPECT_EQ(std::memcmp(got.data(), ref.data(), ref.size() * sizeof(float)), 0) << "variant " << variant;
    }
}

}  // namespace
