// The Seal and the Penguin, read back box by box.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Builds a seal or penguin from a hand-set NPC, decodes the batch into boxes and checks single
// boxes by index. The index order is therefore a contract: moving a part in a builder breaks these
// tests even if the picture stays the same. Seal motion comes from fields of the NPC, while the
// penguin's feet follow the passed swing and its flippers follow walkPhase. Tests with a non-zero
// phase also check that accents stay on the still model frame while the parts near them move.
TEST(Seal, RestPoseIsUnrotatedExceptTheFrontFlippers) {
    NPC n;
    const auto b = build(&CreatureRenderer::renderSeal, n);
    for (size_t i : {0u, 1u, 2u, 13u, 14u}) expectNear(axisY(b[i]), {0, 1, 0}, "box " + std::to_string(i));
    expectNear(b[2].centre, {0, 0.34f, 0.35f}, "head");
    // Flippers: Rz(+-0.8) then Rx(0.4); the -x one first.
    for (size_t i : {11u, 12u}) {
        const float s = i == 11 ? -1.0f : 1.0f;
        // The box's x axis is turned by the roll alone. For box 11, s is -1 and the axis is about
        // (0.697, -0.717, 0).
        const glm::vec3 x(std::cos(0.8f), s * std::sin(0.8f), 0);  // Rx does not move the x axis
        expectNear(axisX(b[i]), x, "flipper " + std::to_string(i));
        // The twist is applied first and the roll after it, so y becomes (0, cos 0.4, sin 0.4) and
        // is then rolled. Box 11 ends near (0.661, 0.642, 0.389); the opposite order would give
        // other values.
        const glm::vec3 y(-s * std::sin(0.8f) * std::cos(0.4f), std::cos(0.8f) * std::cos(0.4f), std::sin(0.4f));
        expectNear(axisY(b[i]), y, "flipper twist " + std::to_string(i));
    }
}

TEST(Seal, WalkPhaseRocksTheBodyButNotTheCollar) {
    NPC n;
    n.walkPhase = 1.0f;
    n.evolutionStage = 2;
    const auto b = build(&CreatureRenderer::renderSeal, n);
    EXPECT_NEAR(pitchOf(b[0]), 0.12f * std::sin(1.5f), 1e-5f);  // about 0.1197
    // The numbers fit a pitch about a pivot at height 0.22, not about the ground. The resting head
    // is 0.12 above and 0.35 ahead of it, so y is 0.22 + 0.12 cos - 0.35 sin, or 0.2973, and z is
    // 0.12 sin + 0.35 cos, or 0.3618.
    expectNear(b[2].centre, {0, 0.2973f, 0.3618f}, "head frame origin", 1e-4f);
    expectNear(b[15].centre, {0, 0.70f, 0.32f}, "collar");
    for (size_t i : {18u, 19u}) expectNear(axisY(b[i]), {0, 1, 0}, "brow bar stands still");
    // The hind flippers and their tips fan together by 0.3 sin 3.
    const float fan = 0.3f * std::sin(3.0f);
    // Taking the direction in the body's frame removes the rocking and leaves only the fan, about
    // 0.042. The measured angle has no sign, hence the fabs.
    for (size_t i : {13u, 14u, 16u, 17u})
        EXPECT_NEAR(angleBetween(dirIn(axisZ(b[i]), b[0]), {0, 0, 1}), std::fabs(fan), 1e-4f) << i;
}

TEST(Seal, FaceTimersAndEyes) {
    // The second row shows a lower limit on eye height: 0.05 times 0.1 would be 0.005, but 0.007
    // is expected. In the third, 0.05 times 0.2 gives 0.01 unchanged, while alertness 0.5 widens
    // the eye by 15 percent without making it taller.
    const struct {
        float sniff, eyeOpen, alertness;
        float noseY, eyeH, eyeW;
    } cases[] = {
        {0.0f, 1.0f, 0.0f, -0.02f, 0.05f, 0.05f},
        {0.01f, 0.1f, 0.0f, -0.02f + 0.005f * std::sin(0.13f), 0.007f, 0.05f},
        {0.0f, 0.2f, 0.5f, -0.02f, 0.01f, 0.0575f},
    };
    for (const auto& c : cases) {
        NPC n;
        n.sniffTimer = c.sniff, n.eyeOpen = c.eyeOpen, n.alertness = c.alertness;
        const auto b = build(&CreatureRenderer::renderSeal, n);
        // Head at (0, 0.34, 0.35), unrotated.
        EXPECT_NEAR(b[4].centre.y - 0.34f, c.noseY, 1e-6f);
        for (size_t i : {5u, 6u}) {
            EXPECT_NEAR(b[i].size().y, c.eyeH, 1e-6f);
            EXPECT_NEAR(b[i].size().x, c.eyeW, 1e-6f);
        }
        EXPECT_GT(b[5].centre.x, 0.0f) << "the +x eye comes first";
    }
}

TEST(Seal, HurtFlashesTheBodyButNotTheFace) {
    NPC n = withTint(0.4f, 0.6f, 1.0f);
    n.hurtTimer = 0.3f;
    const auto b = build(&CreatureRenderer::renderSeal, n);
    // The flash sets red to 1 and scales the tint's green and blue by 0.3: 0.6 becomes 0.18 and
    // 1.0 becomes 0.3. Part shades multiply the result, 0.85 for the hind body and 1.1 for the
    // muzzle, whose red goes above 1 unclamped.
    expectNear(b[0].color, {1, 0.18f, 0.3f}, "body");
    expectNear(b[1].color, {0.85f, 0.153f, 0.255f}, "hind body");
    expectNear(b[3].color, {1.1f, 0.198f, 0.33f}, "muzzle");
    expectNear(b[4].color, {0.15f, 0.12f, 0.12f}, "nose");
    expectNear(b[5].color, {0.05f, 0.05f, 0.05f}, "eye");
    expectNear(b[7].color, {0.1f, 0.1f, 0.1f}, "whisker dot");
}

TEST(Seal, IgnoresItsArgument) {
    NPC n;
    n.walkPhase = 0.8f;
    EXPECT_TRUE(sameBatch(rawBatch(&CreatureRenderer::renderSeal, n, 0.0f), rawBatch(&CreatureRenderer::renderSeal, n, 0.9f)));
}

TEST(Penguin, FeetPaddleOnTheLiteralPhaseOffset) {
    // The -x foot runs 3.14 ahead of the other instead of exactly pi. At swing 1 the feet pitch by
    // about -0.3362 and 0.3366, and the 1e-6 tolerance is tight enough to tell the literal from
    // true pi.
    const struct {
        float swing, minus, plus;
    } cases[] = {
        {0.0f, 0.4f * std::sin(3.14f), 0.0f},  // about 0.00064: not level
        {1.0f, 0.4f * std::sin(4.14f), 0.4f * std::sin(1.0f)},
    };
    for (const auto& c : cases) {
        NPC n;
        const auto b = build(&CreatureRenderer::renderPenguin, n, c.swing);
        EXPECT_NEAR(pitchOf(b[8]), c.minus, 1e-6f) << "swing " << c.swing;
        EXPECT_NEAR(pitchOf(b[9]), c.plus, 1e-6f) << "swing " << c.swing;
        EXPECT_LT(b[8].centre.x, 0.0f) << "the -x foot comes first";
    }
    NPC n;
    const auto still = build(&CreatureRenderer::renderPenguin, n, 0.0f), moved = build(&CreatureRenderer::renderPenguin, n, 1.0f);
    for (size_t i = 0; i < 8; ++i) expectNear(moved[i].centre, still[i].centre, "only the feet move");
    EXPECT_NEAR(0.4f * std::sin(3.14f), 0.00064f, 1e-5f);
}

TEST(Penguin, FlippersSpreadWithWalkPhase) {
    NPC n;
    n.walkPhase = 1.0f;
    const auto b = build(&CreatureRenderer::renderPenguin, n);
    const float f = 0.4f + 0.2f * std::sin(2.0f);  // about 0.582
    EXPECT_NEAR(rollOf(b[6]), -f, 1e-5f);
    EXPECT_NEAR(rollOf(b[7]), f, 1e-5f);
    EXPECT_LT(b[6].centre.x, -0.15f);
}

TEST(Penguin, EyesAndHurtFlash) {
    // The eye never shuts fully: at 0.1 open its height is 0.006, more than the proportional
    // 0.004. Its width stays at 0.03 in both cases.
    for (const auto& [open, h] : {std::pair{0.1f, 0.006f}, std::pair{1.0f, 0.04f}}) {
        NPC n;
        n.eyeOpen = open;
        const auto b = build(&CreatureRenderer::renderPenguin, n);
        EXPECT_NEAR(b[4].size().y, h, 1e-6f);
        EXPECT_NEAR(b[4].size().x, 0.03f, 1e-6f);
    }
    NPC n = withTint(0.4f, 0.6f, 1.0f);
    n.hurtTimer = 0.1f;
    const auto b = build(&CreatureRenderer::renderPenguin, n);
    expectNear(b[0].color, {1, 0.18f, 0.3f}, "body");
    expectNear(b[6].color, {1, 0.18f, 0.3f}, "flipper");
    expectNear(b[1].color, {0.95f, 0.95f, 0.98f}, "belly plate");
    expectNear(b[3].color, {0.95f, 0.6f, 0.1f}, "beak");
    expectNear(b[9].color, {0.95f, 0.6f, 0.1f}, "foot");
}

TEST(Penguin, StageTwoAccentsStandStill) {
    NPC n;
    n.evolutionStage = 2;
    n.walkPhase = 1.0f;
    // Both drivers are active, walkPhase for the flippers and swing for the feet, so a band
    // attached to its flipper would be rolled and fail the axis check.
    const auto b = build(&CreatureRenderer::renderPenguin, n, 0.6f);
    expectNear(b[11].centre, {0, 0.88f, 0.05f}, "crown");
    expectNear(b[12].centre, {-0.15f, 0.42f, 0}, "-x flipper band");
    expectNear(b[13].centre, {0.15f, 0.42f, 0}, "+x flipper band");
    expectNear(axisX(b[12]), {1, 0, 0}, "band does not flap");
}

}  // namespace
