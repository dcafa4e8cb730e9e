// The Wolf (its calm and aggressive faces, blinking eyes, trot and tail) and
// the Bunny (ears that carry its mood, crouch, twitch and folded legs).
#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

std::vector<DecodedBox> wolf(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderWolf, n, swing); }
std::vector<DecodedBox> bunny(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderBunny, n, swing); }

// Calm Wolf boxes: 0 body, 1 belly, 2 ruff, 3 neck, 4 head, 5-6 cheeks,
// 7 snout, 8 nose, 9-12 ears with inner ears, 13-16 hackles, 17-19 tail,
// 20-31 legs (upper, lower, paw), 32-35 eyes with pupils. Fangs, when drawn,
// come after the nose and move the rest on by two.
TEST(Wolf, FaceByStateAndHurt) {
    const struct {
        int state;
        float hurt, alertness;
        bool aggressive;
    } cases[] = {
        {Idle, 0.0f, 0.5f, false}, {Idle, 0.01f, 0.5f, true}, {Idle, 0.01f, 0.0f, true},   {Chase, 0.0f, 0.5f, true},
        {Fight, 0.0f, 0.5f, true}, {Flee, 0.0f, 0.5f, false}, {Follow, 0.0f, 0.5f, false}, {Wander, 0.0f, 0.5f, false},
    };
    for (const auto& c : cases) {
        NPC n;
        n.state = c.state, n.hurtTimer = c.hurt, n.alertness = c.alertness;
        const auto b = wolf(n);
        const std::string what = "state " + std::to_string(c.state) + " hurt " + std::to_string(c.hurt);
        ASSERT_EQ(b.size(), c.aggressive ? 38u : 36u) << what;
        const int shift = c.aggressive ? 2 : 0;
        // Hackles: 0.08 tall when aggressive, else 0.04 (1 + alertness).
        const float h = c.aggressive ? 0.08f : 0.04f * (1.0f + c.alertness);
        EXPECT_NEAR(b[13 + shift].size().y, h, 1e-6f) << what;
        EXPECT_NEAR(b[13 + shift].centre.y, 0.78f + h, 1e-6f) << what;
        // Ear pitch p between the splays Rz(s 0.22) and Rz(s q), q = 0.22 at rest:
        // the ear's long axis leans toward +z by cos(q) sin(p).
        const float p = c.aggressive ? -0.15f : 0.05f;
        EXPECT_NEAR(axisY(b[9 + shift]).z, std::cos(0.22f) * std::sin(p), 1e-5f) << what;
        EXPECT_NEAR(axisY(b[11 + shift]).z, std::cos(0.22f) * std::sin(p), 1e-5f) << what;
        if (c.aggressive) {
            expectNear(b[9].centre, {-0.06f, 0.76f, 0.90f}, "fang -x");
            expectNear(b[10].centre, {0.06f, 0.76f, 0.90f}, "fang +x");
            expectNear(b[9].color, {0.95f, 0.92f, 0.88f}, "fang colour");
        }
    }
}

TEST(Wolf, EyesBlinkShutIntoLids) {
    const struct {
        float open;
        bool lids;
    } cases[] = {{1.0f, false}, {0.045f, false}, {0.0444f, true}, {0.0f, true}};
    for (const auto& c : cases) {
        NPC n;
        n.eyeOpen = c.open;
        const auto b = wolf(n);
        ASSERT_EQ(b.size(), c.lids ? 34u : 36u) << "eyeOpen " << c.open;
        if (c.lids) {
            EXPECT_NEAR(b[32].size().y, 0.004f, 1e-7f);
            expectNear(b[32].color, {0.20f, 0.14f, 0.10f}, "lid");
            EXPECT_LT(b[32].centre.x, 0.0f) << "the -x lid first";
        } else {
            EXPECT_NEAR(b[32].size().y, 0.045f * c.open, 1e-7f) << "eye";
            EXPECT_NEAR(b[33].size().y, 0.032f * c.open, 1e-7f) << "pupil";
            EXPECT_LT(b[32].centre.x, 0.0f) << "the -x eye first";
        }
    }
    NPC n;
    n.eyeOpen = 0.045f;
    const auto b = wolf(n);
    EXPECT_NEAR(b[32].size().y, 0.002025f, 1e-8f);
    EXPECT_NEAR(b[33].size().y, 0.00144f, 1e-7f);
}

TEST(Wolf, TrotWithKneesBendingHalfAgain) { expectTrot(wolf(NPC{}, 0.5f), 20, 3, 0.5f, 0.5f); }

TEST(Wolf, TailAtPhaseZeroAndItsWag) {
    NPC n;
    n.tailPhase = 0.0f;
    auto b = wolf(n);
    // The tip's frame origin is its box centre less (0, 0.06, 0) turned by the tail's -0.6 pitch.
    const glm::vec3 tipOrigin = b[19].centre - glm::vec3(0, 0.06f * std::cos(0.6f), -0.06f * std::sin(0.6f));
    expectNear(tipOrigin, {0, 1.1327f, -0.7223f}, "tail tip origin", 1e-4f);
    EXPECT_NEAR(b[18].ey.x, 0.0f, 1e-6f) << "no wag at phase 0";
    n.tailPhase = 1.2083f;  // 1.3 phase = pi/2: the middle wags its full 0.18
    b = wolf(n);
    EXPECT_NEAR(angleBetween(b[18].ex, b[17].ex), 0.18f, 1e-4f);
    expectNear(b[19].ex, b[18].ex * (0.08f / 0.12f), "the tip follows the middle rigidly");
}

TEST(Wolf, ColoursAndAccents) {
    NPC n = withTint(0.6f, 0.5f, 0.4f);
    n.evolutionStage = 1;
    auto b = wolf(n);
    ASSERT_EQ(b.size(), 37u);
    expectNear(b[1].color, {0.63f, 0.5985f, 0.5355f}, "belly from red alone");
    expectNear(b[7].color, {0.468f, 0.365f, 0.264f}, "snout");
    expectNear(b[19].color, {0.66f, 0.54f, 0.42f}, "tail tip");
    expectNear(b[32].color, {0.80f, 0.50f, 0.05f}, "amber eye");
    expectNear(b[36].centre, {0, 0.76f, 0.52f}, "collar");
    expectNear(b[36].size(), {0.38f, 0.07f, 0.07f}, "collar size");
    n.evolutionStage = 2;
    b = wolf(n);
    expectNear(b[37].centre, {-0.13f, 1.14f, 0.62f}, "brow spike -x");
    EXPECT_NEAR(angleBetween(b[37].ey, {0, 1, 0}), 0.25f, 1e-5f);
    expectNear(b[39].centre, {0, 0.72f, -0.80f}, "tail orb");
}

// Bunny boxes (eyes open): 0 body, 1 chest, 2 rump, 3 head, 4-5 cheeks,
// 6-11 ears (ear, inner, tip per side), 12 nose, 13-16 eyes with highlights,
// 17-18 whiskers, 19 tail puff, 20-23 hind legs (thigh, foot), 24-25 front legs.
TEST(Bunny, EarPitchAndTwitchRateByMood) {
    const struct {
        const char* what;
        int state, mood, emote;
        float alertness, pitch, rate;
    } cases[] = {
        {"calm", Idle, 0, 0, 0.0f, 0.12f, 4.2f},
        {"alertness 0.5 stays calm", Idle, 0, 0, 0.5f, 0.12f, 4.2f},
        {"alertness 0.51 lays back", Idle, 0, 0, 0.51f, -0.25f, 8.0f},
        {"happy mood perks", Wander, 1, 0, 0.0f, 0.18f, 4.2f},
        {"happy emote perks", Idle, 0, 2, 0.0f, 0.18f, 4.2f},
        {"fleeing beats happy", Flee, 1, 2, 0.0f, -0.25f, 4.2f},
    };
    for (const auto& c : cases) {
        NPC n;
        n.state = c.state, n.mood = c.mood, n.emote = c.emote, n.alertness = c.alertness;
        n.animPhase = 0.3f;
        const auto b = bunny(n);
        // An ear's long axis leans toward +z by its pitch (the splay about z keeps z).
        EXPECT_NEAR(axisY(b[6]).z, std::sin(c.pitch), 1e-5f) << c.what;
        EXPECT_NEAR(axisY(b[9]).z, std::sin(c.pitch), 1e-5f) << c.what;
        const float nose = -0.01f + 0.015f * std::sin(0.3f * c.rate);
        EXPECT_NEAR(pointIn(b[12].centre, b[3]).y, nose, 1e-6f) << c.what;
    }
}

TEST(Bunny, CrouchLowersTheFrontHalf) {
    NPC up, down;
    down.crouch = 1.0f;
    const auto a = bunny(up), b = bunny(down);
    const struct {
        int box;
        float drop;
    } cases[] = {{0, 0.04f},  {1, 0.024f}, {2, 0.0f},  {3, 0.08f}, {6, 0.08f}, {9, 0.08f}, {12, 0.08f},
                 {13, 0.08f}, {17, 0.08f}, {19, 0.0f}, {20, 0.0f}, {21, 0.0f}, {24, 0.0f}};
    for (const auto& c : cases)
        expectNear(b[c.box].centre, a[c.box].centre - glm::vec3(0, c.drop, 0), "box " + std::to_string(c.box));
}

TEST(Bunny, EyesShutAtFiveHundredths) {
    NPC n;
    n.eyeOpen = 0.05f;
    auto b = bunny(n);
    ASSERT_EQ(b.size(), 24u);
    EXPECT_NEAR(b[13].size().y, 0.004f, 1e-7f);
    expectNear(b[13].color, {0.08f, 0.06f, 0.09f}, "lid");
    n.eyeOpen = 0.051f;
    b = bunny(n);
    ASSERT_EQ(b.size(), 26u);
    EXPECT_NEAR(b[13].size().y, 0.00204f, 1e-7f);
    expectNear(b[14].color, {0.85f, 0.85f, 0.88f}, "highlight");
    // Highlights sit 0.012 nearer the centre line than their eyes.
    EXPECT_NEAR(std::fabs(b[13].centre.x) - std::fabs(b[14].centre.x), 0.012f, 1e-6f);
    EXPECT_NEAR(std::fabs(b[15].centre.x) - std::fabs(b[16].centre.x), 0.012f, 1e-6f);
    n.alertness = 1.0f;
    EXPECT_NEAR(bunny(n)[13].size().x, 0.054f, 1e-6f) << "an alarmed bunny's eyes widen";
}

TEST(Bunny, HeadShakeShakesOnlyTheEars) {
    NPC still, shaking;
    shaking.headShakeTimer = 0.5f;
    const auto a = bunny(still), b = bunny(shaking);
    expectNear(b[3].centre, a[3].centre, "head");
    expectNear(b[3].ex, a[3].ex, "head axis");
    const float roll = 0.08f * std::sin(2.0f);  // about 0.0727
    for (int ear : {6, 9}) {
        EXPECT_NEAR(angleBetween(b[ear].ex, a[ear].ex), roll, 1e-5f) << "ear " << ear;
        // The roll is about the ear's own z axis: its z axis stays.
        expectNear(axisZ(b[ear]), axisZ(a[ear]), "ear z axis");
    }
    // -x ear rolls by -0.0727: its x axis turns toward -y in the ear frame; the +x ear toward +y.
    EXPECT_LT(dirIn(b[6].ex, a[6]).y, 0.0f);
    EXPECT_GT(dirIn(b[9].ex, a[9]).y, 0.0f);
}

TEST(Bunny, HindAndFrontLegsSwing) {
    const auto b = bunny(NPC{}, 0.5f);
    auto pitch = [&](int box) { return std::atan2(axisY(b[box]).z, axisY(b[box]).y); };
    EXPECT_GT(b[20].centre.x, 0.0f) << "+x thigh first";
    EXPECT_NEAR(pitch(20), 0.4f, 1e-5f) << "+x thigh";
    EXPECT_NEAR(pitch(21), 0.2f, 1e-5f) << "+x foot folds back by -0.2 from its thigh";
    EXPECT_NEAR(pitch(22), -0.4f, 1e-5f) << "-x thigh";
    EXPECT_NEAR(pitch(23), -0.2f, 1e-5f) << "-x foot";
    EXPECT_NEAR(pitch(24), -0.25f, 1e-5f) << "+x front leg";
    EXPECT_NEAR(pitch(25), 0.25f, 1e-5f) << "-x front leg";
}

TEST(Bunny, FixedColoursAndAccents) {
    NPC n = withTint(0.5f, 0.4f, 0.3f);
    n.evolutionStage = 2;
    const auto b = bunny(n);
    ASSERT_EQ(b.size(), 30u);
    expectNear(b[19].color, {1, 1, 1}, "tail puff");
    expectNear(b[7].color, {0.92f, 0.55f, 0.62f}, "inner ear");
    expectNear(b[8].color, {0.351f, 0.2808f, 0.2106f}, "ear tip");
    expectNear(b[26].centre, {0, 0.54f, 0.14f}, "collar");
    expectNear(b[27].centre, {-0.12f, 0.98f, 0}, "ear gem -x");
    expectNear(b[29].centre, {0, 0.30f, -0.24f}, "tail gem inside the puff");
}

}  // namespace
