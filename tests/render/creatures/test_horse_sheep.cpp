// The Horse and the Sheep: the grazing pair on the Wolf's leg scheme.
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// As with the sheep helper below, the default swing of 0 leaves the legs untrotted, so face and
// colour tests need not mention it.
std::vector<DecodedBox> horse(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderHorse, n, swing); }
std::vector<DecodedBox> sheep(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderSheep, n, swing); }

// Horse boxes: 0 body, 1 neck, 2-5 mane, 6 head, 7 muzzle, 8-9 nostrils,
// 10-11 ears, 12-13 eyes, 14-29 legs (upper, lower, hoof, sock), 30-33 tail.
TEST(Horse, EyesOpenAndSlit) {
    // Height is 0.06 times eyeOpen from 0.2 upward and a fixed 0.008 below. The step lies just
    // under 0.2: that value gives 0.012, while 0.19 gives 0.008 instead of 0.0114. Fully shut eyes
    // keep the same slit and do not vanish.
    const struct { float open, height; } cases[] = {{0.19f, 0.008f}, {0.2f, 0.012f}, {1.0f, 0.06f}, {0.0f, 0.008f}};
    for (const auto& c : cases) {
        NPC n;
        n.eyeOpen = c.open;
        const auto b = horse(n);
        EXPECT_NEAR(b[12].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
        EXPECT_NEAR(b[13].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
        EXPECT_LT(b[12].centre.x, 0.0f) << "the -x eye comes first";
    }
    NPC wide;
    wide.alertness = 1.0f;
    EXPECT_NEAR(horse(wide)[12].size().x, 0.0625f, 1e-6f);
}

TEST(Horse, HeadRollFollowsTiltAndShake) {
    // The roll is about the head's own forward axis: its x axis leaves world x by the roll.
    const struct {
        // A set tilt is taken directly, and a negative shake timer adds nothing to it. Without a
        // tilt, a positive timer t gives 0.06 sin(3 t), close to 0.06 at 0.5.
        float tilt, shake, roll;
    } cases[] = {{0.3f, 0.0f, 0.3f}, {0.3f, -0.4f, 0.3f}, {0.0f, 0.5f, 0.06f * std::sin(1.5f)}, {0.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        NPC n;
        n.headTilt = c.tilt, n.headShakeTimer = c.shake;
        const auto b = horse(n);
        EXPECT_NEAR(angleBetween(b[6].ex, {1, 0, 0}), c.roll, 2e-4f) << "tilt " << c.tilt << " shake " << c.shake;
    }
}

// Sniffing scales the nostril width by 1 + 0.12 sin(10 t), so it narrows as well as widens. A
// timer at or below zero leaves the plain 0.06.
TEST(Horse, NostrilsFlareWhileSniffing) {
    const struct {
        float sniff, width;
    } cases[] = {{0.0f, 0.06f}, {-1.0f, 0.06f}, {0.5f, 0.06f * (1.0f + 0.12f * std::sin(5.0f))}};
    for (const auto& c : cases) {
        NPC n;
        n.sniffTimer = c.sniff;
        const auto b = horse(n);
        EXPECT_NEAR(b[8].size().x, c.width, 1e-6f) << "sniff " << c.sniff;
        EXPECT_NEAR(b[9].size().x, c.width, 1e-6f) << "sniff " << c.sniff;
    }
    NPC n;
    n.sniffTimer = 0.5f;
    // sin(5) is about -0.959, so at this moment the nostril is narrower than at rest: 0.06 *
    // 0.885.
    EXPECT_NEAR(horse(n)[8].size().x, 0.0531f, 1e-4f);
}

TEST(Horse, ManeAndTailAreBrownFromTheRedChannel) {
    const NPC n = withTint(0.6f, 0.1f, 0.9f);
    const auto b = horse(n);
    const glm::vec3 D(0.27f, 0.189f, 0.135f);
    for (int i : {2, 3, 4, 5, 30, 31, 32, 33}) expectNear(b[i].color, D, "mane/tail box " + std::to_string(i));
    expectNear(b[7].color, {0.51f, 0.08f, 0.675f}, "muzzle");
    expectNear(b[16].color, {0.2f, 0.15f, 0.12f}, "hoof");
    expectNear(b[17].color, {0.9f, 0.88f, 0.85f}, "sock");
}

TEST(Horse, LegsTrotAndTheHoofRingsStandStill) {
    NPC n;
    n.evolutionStage = 2;
    const auto b = horse(n, 0.5f);
    // Stage 2 adds six boxes to the plain 34: collar, crest and four hoof rings. The assertion
    // ends the test on a wrong count, before the indices up to 39 are read.
    ASSERT_EQ(b.size(), 40u);
    // Upper legs at 14, 18, 22, 26; knees bend half as far again.
    expectTrot(b, 14, 4, 0.5f, 0.5f);
    // The rings stay at these ground points although the legs are swinging by 0.5, so they belong
    // to the model and not to the hooves. Front comes before back, and +x before -x.
    const glm::vec3 rings[4] = {
        {0.18f, 0.01f, 0.34f}, {-0.18f, 0.01f, 0.34f}, {0.18f, 0.01f, -0.34f}, {-0.18f, 0.01f, -0.34f}};
    for (int k = 0; k < 4; ++k) {
        expectNear(b[36 + k].centre, rings[k], "hoof ring " + std::to_string(k));
        expectNear(b[36 + k].size(), {0.19f, 0.04f, 0.19f}, "hoof ring size");
    }
    expectNear(b[34].centre, {0, 1.30f, 0.40f}, "collar");
    expectNear(b[35].centre, {0, 1.80f, 0.44f}, "crest");
}

// The tail turns as one rigid piece about (0, 0.95, -0.56), with its boxes 0.10, 0.22, 0.34 and
// 0.46 along it. Its pitch is 0.45 at phase 0 and 0.65 a quarter turn later.
TEST(Horse, TailPitchFollowsTailPhase) {
    NPC n;
    n.tailPhase = 0.0f;
    auto b = horse(n);
    for (int i = 0; i < 4; ++i) {
        const float up = 0.10f + 0.12f * static_cast<float>(i);
        expectNear(b[30 + i].centre, {0, 0.95f + up * std::cos(0.45f), -0.56f + up * std::sin(0.45f)},
                   "tail box " + std::to_string(i));
    }
    n.tailPhase = 1.5707964f;
    b = horse(n);
    expectNear(axisY(b[30]), {0, std::cos(0.65f), std::sin(0.65f)}, "tail at its highest pitch", 2e-5f);
}

// Sheep boxes: 0 wool, 1-2 flanks, 3 rump, 4 face, 5 cap, 6-7 nostrils,
// 8-9 eyes, 10-11 ears, 12-23 legs (upper, lower, hoof), 24 tail puff.
TEST(Sheep, FlanksBreatheByShadeAlone) {
    NPC n = withTint(0.8f, 0.7f, 0.6f);
    n.animPhase = 0.0f;
    auto b = sheep(n);
    // Exactly tint x 0.94 at phase 0.
    for (int i : {1, 2}) {
        // Exact equality works because the breathing term is zero at phase 0, leaving a single
        // product per channel. Changing how the builder multiplies the shade could break this by
        // one rounding step.
        EXPECT_EQ(b[i].color.r, 0.8f * 0.94f);
        EXPECT_EQ(b[i].color.g, 0.7f * 0.94f);
        EXPECT_EQ(b[i].color.b, 0.6f * 0.94f);
        expectNear(b[i].size(), {0.12f, 0.42f, 0.60f}, "flank size");
    }
    EXPECT_GT(b[1].centre.x, 0.0f) << "+x flank first";
    // The shade factor rises from 0.94 to 0.97 when the sine reaches 1, so red 0.8 gives 0.776.
    n.animPhase = 3.1415927f / 1.4f;  // sin(0.7 phase) = 1
    b = sheep(n);
    expectNear(b[1].color, {0.776f, 0.679f, 0.582f}, "flank at its palest");
    expectNear(b[1].size(), {0.12f, 0.42f, 0.60f}, "flank size does not breathe");
}

// Face, ears, nostrils and legs derive from the fixed colour F and must show nothing of the
// strongly green tint: nostril 0.7 F, ear 1.1 F, lower leg 0.85 F. The wool follows the tint, with
// the cap at 0.92, the rump at 0.96 and the tail puff at full strength.
TEST(Sheep, ARecolouredSheepKeepsItsDarkFace) {
    const NPC n = withTint(0.2f, 0.9f, 0.3f);
    const auto b = sheep(n);
    const glm::vec3 F(0.32f, 0.26f, 0.20f);
    expectNear(b[4].color, F, "face");
    expectNear(b[6].color, {0.224f, 0.182f, 0.14f}, "nostril");
    expectNear(b[10].color, {0.352f, 0.286f, 0.22f}, "ear");
    expectNear(b[12].color, F, "upper leg");
    expectNear(b[13].color, {0.272f, 0.221f, 0.17f}, "lower leg");
    expectNear(b[14].color, {0.18f, 0.14f, 0.10f}, "hoof");
    expectNear(b[5].color, {0.184f, 0.828f, 0.276f}, "wool cap");
    expectNear(b[3].color, {0.192f, 0.864f, 0.288f}, "rump");
    expectNear(b[24].color, {0.2f, 0.9f, 0.3f}, "tail puff");
}

TEST(Sheep, EyesNostrilsAndEars) {
    // The height is 0.05 times the openness from 0.2 up, and a slit of 0.006 below it.
    const struct { float open, height; } eyes[] = {{0.19f, 0.006f}, {0.2f, 0.01f}, {1.0f, 0.05f}};
    for (const auto& c : eyes) {
        NPC n;
        n.eyeOpen = c.open;
        EXPECT_NEAR(sheep(n)[8].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
    }
    // Nostrils twitch up and down: y in the face frame.
    const struct {
        float sniff, y;
    } nose[] = {{0.0f, -0.10f}, {-0.3f, -0.10f}, {0.5f, -0.10f + 0.004f * std::sin(6.0f)}};
    for (const auto& c : nose) {
        NPC n;
        n.sniffTimer = c.sniff;
        const auto b = sheep(n);
        // Reading the nostril in the frame of the face box keeps the check independent of how the
        // head is posed. The twitch is 0.004 sin(12 t), about -0.0011 at t = 0.5.
        EXPECT_NEAR(pointIn(b[6].centre, b[4]).y, c.y, 1e-6f) << "sniff " << c.sniff;
        EXPECT_NEAR(b[6].size().x, 0.04f, 1e-6f) << "the nostrils do not flare";
    }
    NPC n;
    n.sniffTimer = 0.5f;
    EXPECT_NEAR(pointIn(sheep(n)[6].centre, sheep(n)[4]).y, -0.1011f, 1e-4f);
    // The ears hang from M: a tilted head leaves them in place.
    NPC tilted;
    tilted.headTilt = 0.5f;
    const auto level = sheep(NPC{}), tip = sheep(tilted);
    for (int i : {10, 11}) {
        expectNear(tip[i].centre, level[i].centre, "ear " + std::to_string(i));
        expectNear(tip[i].ey, level[i].ey, "ear axis " + std::to_string(i));
    }
    // This shows that the tilt took effect; without it, the ear checks above would also pass for a
    // sheep that ignored headTilt.
    EXPECT_GT(angleBetween(tip[4].ex, level[4].ex), 0.49f) << "while the face rolls";
}

// The trot check starts at box 12 with three boxes a leg, and its last argument is 0.4 where the
// horse has 0.5. The 35 boxes are 25 plain ones, three from stage 1 and seven from stage 2.
TEST(Sheep, KneesBendLessThanTheWolfsAndAccentsStandStill) {
    NPC n;
    n.evolutionStage = 2;
    const auto b = sheep(n, 0.5f);
    ASSERT_EQ(b.size(), 35u);
    expectTrot(b, 12, 3, 0.5f, 0.4f);
    // Stage 1 brings the back gems around the collar; stage 2 crest, horns and hoof rings.
    expectNear(b[25].centre, {-0.28f, 0.88f, 0}, "back gem -x");
    expectNear(b[26].centre, {0, 0.92f, 0}, "collar");
    expectNear(b[27].centre, {0.28f, 0.88f, 0}, "back gem +x");
    expectNear(b[28].centre, {0, 1.06f, 0.50f}, "crest");
    expectNear(b[29].centre, {-0.10f, 1.02f, 0.48f}, "horn -x");
    expectNear(b[29].color, {0.8f, 0.8f, 0.8f}, "horn colour");
    const glm::vec3 rings[4] = {
        {0.18f, 0.04f, 0.28f}, {-0.18f, 0.04f, 0.28f}, {0.18f, 0.04f, -0.28f}, {-0.18f, 0.04f, -0.28f}};
    // As on the horse, the rings keep their ground points while the legs swing, in the order +x
    // front, -x front, +x back, -x back.
    for (int k = 0; k < 4; ++k) expectNear(b[31 + k].centre, rings[k], "hoof ring " + std::to_string(k));
}

}  // namespace
