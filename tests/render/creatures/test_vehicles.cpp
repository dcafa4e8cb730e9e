// The five vehicle models: box counts, moving parts and the surfboard's gauge.
#include <gtest/gtest.h>

#include <cmath>

#include "box_decoder.h"
#include "capture_draws.h"
#include "figure_checks.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"

namespace {

// Runs a static vehicle builder on a fresh batch and decodes the result, so most tests here
// examine geometry without issuing a draw. The first test goes through the render calls instead
// and captures what they submit, checking for one draw, the matrix and the box count. The
// remaining tests pick moving parts by box index and compare them at chosen clock values. Decoded
// axes are full edge vectors, not unit ones, so an axis check covers length as well as direction.
template <typename Build>
std::vector<DecodedBox> buildVehicle(Build b) {
    std::vector<float> batch;
    b(batch);
    return decodeBoxes(batch);
}

TEST(Vehicles, EachDrawsOnceWithItsBoxCount) {
    NPCManager m;
    CreatureRenderer draw{m};
    // Any matrix other than identity will do. The captured mvp has to equal it exactly even with a
    // position and yaw given, which means placement goes into the vertices and not into the
    // matrix.
    const glm::mat4 vp(2.0f);
    const struct {
        const char* name;
        std::function<void()> draw;
        size_t boxes;
    } cases[] = {
        {"drone", [&] { draw.renderQuadcopter(vp, {1, 2, 3}, 0.3f, 1.0f); }, 19},
        {"surfboard", [&] { draw.renderSurfboard(vp, {1, 2, 3}, 0.3f, 1.0f, 0.5f); }, 9},
        {"empty surfboard", [&] { draw.renderSurfboard(vp, {1, 2, 3}, 0.3f, 1.0f, 0.01f); }, 8},
        {"rowboat", [&] { draw.renderRowboat(vp, {1, 2, 3}, 0.3f, 1.0f); }, 12},
        {"minecart", [&] { draw.renderMinecart(vp, {1, 2, 3}, 0.3f, 1.0f); }, 39},
        {"balloon", [&] { draw.renderHotAirBalloon(vp, {1, 2, 3}, 0.3f, 1.0f); }, 21},
    };
    for (const auto& c : cases) {
        // A new capture for each case, set up before the render call, keeps the draw count from
        // including earlier vehicles.
        CaptureDraws cap;
        c.draw();
        ASSERT_EQ(cap.draws.size(), 1u) << c.name;
        EXPECT_EQ(cap.draws[0].draw.mvp, vp) << c.name;
        EXPECT_EQ(decodeBoxes(cap.draws[0].floats).size(), c.boxes) << c.name;
    }
}

TEST(Vehicles, DroneRotorsAreOffsetByQuarterTurns) {
    const auto b = buildVehicle([](auto& o) { CreatureRenderer::buildQuadcopter(o, {}, 0.0f, 0.0f); });
    ASSERT_EQ(b.size(), 19u);
    // Rotor i's first blade is box 3 + 4i + 1, 0.16 long on its own x.
    const DecodedBox& first = b[4];
    const DecodedBox& second = b[8];
    expectFigureNear(first.ex, {0.16f, 0, 0}, "first rotor, axis-aligned");
    // A quarter turn about the vertical takes +x to -z, so the 0.16 edge now points along -z.
    expectFigureNear(second.ex, {0, 0, -0.16f}, "second rotor, a quarter turn");
    // Its crossing blade now lies along x: the same cross, blades swapped.
    expectFigureNear(b[9].size(), {0.02f, 0.01f, 0.16f}, "crossing blade size");
    // The crossing blade's thin 0.02 edge lies along z, which leaves its long edge along x. Its
    // sign does not matter for the cross.
    EXPECT_NEAR(std::fabs(b[9].ex.z), 0.02f, 1e-6f);
}

TEST(Vehicles, SurfboardGaugeLengthAndColour) {
    const glm::vec3 green(0.1f, 0.7f, 0.1f), red(0.9f, 0.1f, 0.1f);
    const struct {
        float charge;
        bool drawn;
        glm::vec3 colour;
    } cases[] = {{0.5f, true, green}, {0.3f, true, green}, {0.1f, true, red}, {0.0126f, true, red},
                 {0.0125f, false, {}}, {0.01f, false, {}}};
    for (const auto& c : cases) {
        const auto b = buildVehicle([&](auto& o) { CreatureRenderer::buildSurfboard(o, {}, 0.0f, 0.0f, c.charge); });
        ASSERT_EQ(b.size(), c.drawn ? 9u : 8u) << "charge " << c.charge;
        // With no gauge, index 7 holds a different part, so the checks below would read the wrong
        // box.
        if (!c.drawn) continue;
        const DecodedBox& g = b[7];
        expectFigureNear(g.color, c.colour, "gauge colour at " + std::to_string(c.charge));
        EXPECT_NEAR(g.size().z, 0.8f * c.charge, 1e-5f);
        // The rear end stays at -0.4 for each charge. At 0.5 the bar is 0.4 long with its centre
        // at -0.2, so it reaches z 0.
        EXPECT_NEAR(g.centre.z, 0.4f * c.charge - 0.4f, 1e-5f);  // grows forward from z = -0.4
    }
}

TEST(Vehicles, RowboatOarsMirrorEachOther) {
    for (float clock : {0.0f, 1.0f}) {
        const auto b = buildVehicle([&](auto& o) { CreatureRenderer::buildRowboat(o, {4, 60, 4}, 0.5f, clock); });
        ASSERT_EQ(b.size(), 12u);
        // In the hull's own frame (the bottom plank's axes).
        const glm::vec3 hx = glm::normalize(b[0].ex), hy = glm::normalize(b[0].ey);
        const float o = 0.25f * std::sin(1.3f * clock);
        for (int i = 8; i < 12; ++i) {
            // Boxes 8 and 9 form one oar and 10 and 11 the other, turned by equal and opposite
            // angles. At clock 0 both are level.
            const float want = i < 10 ? o : -o;
            EXPECT_NEAR(std::atan2(glm::dot(b[i].ex, hy), glm::dot(b[i].ex, hx)), want, 1e-5f) << "box " << i;
        }
        if (clock == 1.0f) {
            EXPECT_NEAR(o, 0.2409f, 1e-4f);
        }
    }
}

TEST(Vehicles, MinecartDiscsTurnStudsStay) {
    const auto still = buildVehicle([](auto& o) { CreatureRenderer::buildMinecart(o, {}, 0.0f, 0.0f); });
    const auto turned = buildVehicle([](auto& o) { CreatureRenderer::buildMinecart(o, {}, 0.0f, 1.5707963f); });
    ASSERT_EQ(turned.size(), 39u);
    for (int wheel = 0; wheel < 4; ++wheel) {
        // Eleven boxes come before the wheels and each wheel has seven, so they start at 11, 18,
        // 25 and 32, and the last ends at box 38.
        const int at = 11 + 7 * wheel;
        // The tall spoke now lies along z.
        expectFigureNear(still[at + 1].ey, {0, 0.22f, 0}, "spoke at rest");
        expectFigureNear(turned[at + 1].ey, {0, 0, 0.22f}, "spoke a quarter turned");
        // Studs are the last four boxes of a wheel. Both centre and axis are compared, since a
        // stud could spin in place without moving.
        for (int stud = 3; stud < 7; ++stud) {
            expectFigureNear(turned[at + stud].centre, still[at + stud].centre, "stud centre");
            expectFigureNear(turned[at + stud].ey, still[at + stud].ey, "stud axis");
        }
    }
}

TEST(Vehicles, BalloonFlameAtClockZero) {
    const auto b = buildVehicle([](auto& o) { CreatureRenderer::buildHotAirBalloon(o, {}, 0.0f, 0.0f); });
    ASSERT_EQ(b.size(), 21u);
    const DecodedBox& flame = b[7];
    EXPECT_NEAR(flame.size().y, 0.12f, 1e-5f);
    // Tilting about the origin keeps distances, so the length gives the height along the axis
    // without undoing the tilt.
    EXPECT_NEAR(glm::length(flame.centre), 0.56f, 1e-5f);  // on the tilted axis, 0.56 from the origin
    // The sway has a phase of 0.5 and is not upright at clock 0: the tilt is already about 0.0096.
    const float tilt = 0.02f * std::sin(0.5f);
    EXPECT_NEAR(pitchOf(flame.ey), tilt, 1e-5f);
    expectFigureNear(flame.color, {1.0f, 0.55f, 0.05f}, "flame colour");
    // The middle envelope layer sits at 3.35 on the same axis.
    EXPECT_NEAR(glm::length(b[14].centre), 3.35f, 1e-4f);
}

}  // namespace
