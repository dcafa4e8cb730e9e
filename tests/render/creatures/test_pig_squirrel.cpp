// The Pig (trotting legs on split hooves, drooping ears, corkscrew tail) and
// the Squirrel (rearing up while idle, a tail rolled over its back).
#include <glm/gtc/matrix_transform.hpp>

#include "builder_check.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

std::vector<DecodedBox> pig(const NPC& n, float swing = 0.0f) { return build(&CreatureRenderer::renderPig, n, swing); }
std::vector<DecodedBox> squirrel(const NPC& n, float swing = 0.0f) {
    return build(&CreatureRenderer::renderSquirrel, n, swing);
}

// Pig boxes: 0 body, 1 belly, 2 head, 3 snout, 4 disc, 5-6 nostrils (+x
// first), 7-8 ears, 9-12 eye and glint per side, 13-16 tail, 17-28 legs
// (leg, +x hoof half, -x hoof half), 29 collar, 30-31 ear tips, 32-35 bands.
TEST(Pig, HoofFrameAtSwingHalf) {
    NPC n;
    n.evolutionStage = 2;
    const auto b = pig(n, 0.5f);
    ASSERT_EQ(b.size(), 36u);
    // The hoof halves sit at (+-0.03, -0.02, 0) of the hoof frame, turned by the hip's 0.5.
    const glm::vec3 mid = (b[18].centre + b[19].centre) * 0.5f;
    const glm::vec3 origin = mid - glm::vec3(0, -0.02f * std::cos(0.5f), -0.02f * std::sin(0.5f));
    expectNear(origin, {0.18f, 0.0669f, 0.0945f}, "hoof frame of leg 0", 1e-4f);
    EXPECT_GT(b[18].centre.x, b[19].centre.x) << "+x hoof half first";
    // Leg 2 (back, +x) swings the other way: its lower end forward.
    expectNear(b[23].centre, {0.18f, 0.26f - 0.1f * std::cos(0.5f), -0.2f + 0.1f * std::sin(0.5f)}, "leg 2");
    // The hoof bands stand still at the standing hooves.
    expectNear(b[32].centre, {0.18f, 0.01f, 0.2f}, "band 0");
    expectNear(b[35].centre, {-0.18f, 0.01f, -0.2f}, "band 3");
    expectNear(b[30].centre, {-0.14f, 0.90f, 0.28f}, "ear tip -x");
}

TEST(Pig, EarsLiftAndKeepTheirSplay) {
    const struct { float lift, pitch; } cases[] = {{0.0f, 0.55f}, {1.0f, 0.25f}};
    for (const auto& c : cases) {
        NPC n;
        n.earLift = c.lift;
        const auto b = pig(n);
        for (int ear : {7, 8}) {
            EXPECT_NEAR(angleBetween(b[ear].ez, b[2].ez), c.pitch, 1e-5f) << "lift " << c.lift;
            EXPECT_NEAR(angleBetween(b[ear].ex, b[2].ex), 0.15f, 1e-5f) << "splay at lift " << c.lift;
        }
    }
}

TEST(Pig, NostrilsTwitchWhileSniffing) {
    const struct {
        float sniff, y, width;
    } cases[] = {{0.0f, -0.08f, 0.03f}, {0.3f, -0.0808f, 0.0292f}, {-0.2f, -0.08f, 0.03f}};
    for (const auto& c : cases) {
        NPC n;
        n.sniffTimer = c.sniff;
        const auto b = pig(n);
        for (int i : {5, 6}) {
            EXPECT_NEAR(pointIn(b[i].centre, b[2]).y, c.y, 1e-4f) << "sniff " << c.sniff;
            EXPECT_NEAR(b[i].size().x, c.width, 1e-4f) << "sniff " << c.sniff;
        }
    }
}

TEST(Pig, TailCurlsFromTailPhase) {
    NPC n;
    n.tailPhase = 0.0f;
    const auto b = pig(n);
    // Segment 0: T(0, 0.48, -0.46) Rx(0.2) Ry(-0.7) Rx(-0.35); each next one T(0, 0, -0.08) Ry(b_i) Rx(-0.35).
    glm::mat4 F = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.48f, -0.46f));
    F = glm::rotate(F, 0.2f, glm::vec3(1, 0, 0));
    for (int i = 0; i < 4; ++i) {
        const float turn = 0.25f * std::sin(0.8f * static_cast<float>(i)) - 0.7f;
        if (i > 0) F = glm::translate(F, glm::vec3(0, 0, -0.08f));
        F = glm::rotate(glm::rotate(F, turn, glm::vec3(0, 1, 0)), -0.35f, glm::vec3(1, 0, 0));
        expectNear(b[13 + i].centre, glm::vec3(F * glm::vec4(0, 0, -0.04f, 1)), "tail segment " + std::to_string(i));
    }
}

TEST(Pig, EyesColoursAndGlints) {
    const struct { float open, height; } cases[] = {{0.19f, 0.006f}, {0.2f, 0.008f}, {0.0f, 0.006f}};
    for (const auto& c : cases) {
        NPC n;
        n.eyeOpen = c.open;
        const auto b = pig(n);
        ASSERT_EQ(b.size(), 29u) << "glints stay drawn";
        EXPECT_NEAR(b[9].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
        EXPECT_NEAR(b[11].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
    }
    const auto b = pig(withTint(0.5f, 0.2f, 0.9f));
    expectNear(b[1].color, {0.53f, 0.4664f, 0.4452f}, "belly from the red channel alone");
    expectNear(b[4].color, {0.53f, 0.17f, 0.765f}, "snout disc");
    expectNear(b[10].color, {0.72f, 0.72f, 0.76f}, "glint");
    expectNear(b[18].color, {0.22f, 0.18f, 0.16f}, "hoof");
    // Glints sit 0.008 nearer the centre line than their eyes.
    EXPECT_NEAR(std::fabs(b[9].centre.x) - std::fabs(b[10].centre.x), 0.008f, 1e-6f);
}

// Squirrel boxes: 0 body, 1 belly, 2 head, 3 muzzle, 4 nose, 5-6 eyes (+x
// first), 7-8 ears, 9-13 tail, 14-21 legs (leg, paw), 22 collar bar, 23 tail
// orb, 24-25 ear tips.
TEST(Squirrel, RearsUpWhileIdleWithItsFeetDown) {
    NPC idle, busy;
    busy.state = Wander;
    const auto a = squirrel(idle), b = squirrel(busy);
    expectNear(axisY(a[0]), {0, std::cos(0.3f), -std::sin(0.3f)}, "idle body pitched -0.3");
    expectNear(axisY(b[0]), {0, 1, 0}, "busy body level");
    // The head frame origin (0, 0.10, 0.14) of the body, turned about the body origin (0, 0.22, 0).
    expectNear(
        a[2].centre,
        {0, 0.22f + 0.10f * std::cos(0.3f) + 0.14f * std::sin(0.3f), -0.10f * std::sin(0.3f) + 0.14f * std::cos(0.3f)},
        "idle head");
    expectNear(b[2].centre, {0, 0.32f, 0.14f}, "busy head");
    for (int i = 14; i < 22; ++i) {
        expectNear(a[i].centre, b[i].centre, "leg box " + std::to_string(i));
        expectNear(a[i].ey, b[i].ey, "leg axis " + std::to_string(i));
    }
}

TEST(Squirrel, HeadShakeNoseAndEyes) {
    NPC n;
    n.state = Wander;
    n.headShakeTimer = 0.3f;
    n.sniffTimer = 0.2f;
    auto b = squirrel(n);
    EXPECT_NEAR(angleBetween(b[2].ex, {1, 0, 0}), 0.11f * std::sin(1.5f), 1e-4f);
    EXPECT_NEAR(pointIn(b[4].centre, b[2]).y, -0.02f + 0.003f * std::sin(3.0f), 1e-6f);
    const struct {
        float open, alert, height, width;
    } eyes[] = {{0.19f, 0.0f, 0.006f, 0.04f}, {0.2f, 0.0f, 0.008f, 0.04f}, {1.0f, 1.0f, 0.04f, 0.056f}};
    for (const auto& c : eyes) {
        NPC e;
        e.eyeOpen = c.open, e.alertness = c.alert;
        b = squirrel(e);
        EXPECT_NEAR(b[5].size().y, c.height, 1e-6f) << "eyeOpen " << c.open;
        EXPECT_NEAR(b[5].size().x, c.width, 1e-6f) << "alertness " << c.alert;
        EXPECT_GT(b[5].centre.x, 0.0f) << "+x eye first";
    }
}

TEST(Squirrel, TailRollsUpOverTheBack) {
    NPC n;
    n.state = Wander;
    n.walkPhase = 0.0f;
    const auto b = squirrel(n);
    expectNear(axisZ(b[9]), {0, -std::sin(0.5f), std::cos(0.5f)}, "segment 0 lifts by 0.5, no sideways turn");
    for (int i = 1; i < 5; ++i) {
        const float k = 0.1f * std::sin(0.6f * static_cast<float>(i));
        const glm::vec3 want(std::sin(0.5f * k), -std::cos(0.5f * k) * std::sin(0.5f + k),
                             std::cos(0.5f * k) * std::cos(0.5f + k));
        expectNear(dirIn(axisZ(b[9 + i]), b[8 + i]), want, "segment " + std::to_string(i) + " from the one before");
        const float w = 0.1f * (1.0f + 0.2f * static_cast<float>(i));
        expectNear(b[9 + i].size(), {w, w, 0.16f}, "segments thicken toward the tip");
    }
}

TEST(Squirrel, AccentsStandInTheModelFrame) {
    NPC n;
    n.evolutionStage = 3;
    const auto b = squirrel(n, 0.4f);
    ASSERT_EQ(b.size(), 26u);
    expectNear(b[22].centre, {0, 0.38f, -0.10f}, "collar bar");
    expectNear(b[22].size(), {0.06f, 0.26f, 0.06f}, "an upright bar");
    expectNear(b[23].centre, {0, 0.78f, -0.14f}, "tail orb");
    expectNear(b[24].centre, {-0.05f, 0.52f, 0.10f}, "ear tip -x");
    expectNear(b[25].centre, {0.05f, 0.52f, 0.10f}, "ear tip +x");
    expectNear(squirrel(withTint(0.5f, 0.4f, 0.2f))[1].color, {0.575f, 0.44f, 0.18f}, "belly");
}

}  // namespace
