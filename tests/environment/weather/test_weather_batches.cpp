/*
 * Checks the functions that turn the weather's particles into vertex lists, without drawing
 * anything. A test fills the pools in ws by hand, sets the intensity where one applies, and calls
 * a build function on a vector of floats. A vertex is seven floats, x, y, z, r, g, b, a, and the
 * small readers below pick positions and colours out by that stride. Triangle order is tested
 * through cross products, fades through alpha.
 */
#include <gtest/gtest.h>

#include "environment/weather/weather_batches.h"
#include "environment/weather/weather_system.h"

namespace {

// The camera looks down -z: right is +x, up is +y.
const CameraAxes CAM{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};

size_t vertices(const std::vector<float>& b) { return b.size() / PRECIP_FLOATS; }

// The stride 7 must stay equal to PRECIP_FLOATS, which vertices() divides by.
glm::vec3 posAt(const std::vector<float>& b, size_t v) { return {b[v * 7], b[v * 7 + 1], b[v * 7 + 2]}; }
glm::vec4 colourAt(const std::vector<float>& b, size_t v) {
    return {b[v * 7 + 3], b[v * 7 + 4], b[v * 7 + 5], b[v * 7 + 6]};
}

WeatherSystem::Particle particle(glm::vec3 pos, float life, bool respawn = false) {
    WeatherSystem::Particle p;
    p.pos = pos;
    p.life = p.maxLife = life;
    p.respawn = respawn;
    return p;
}

struct Batches : ::testing::Test {
    WeatherSystem ws;
    void SetUp() override {
        ws.rainParticles = {particle({1, 70, 2}, 2.0f), particle({3, 71, 4}, 2.0f)};
        // The pool and its active count are separate and have to be set together; the rain builder
        // draws no more drops than the smaller of the two.
        ws.activeRainCount = 2;
        ws.rainRipples = {RainRipple{{0, 64, 0}, 0.0f, 1.0f, 0.5f}};
        ws.rainSplashes = {RainSplash{{0, 64, 0}, {0, 0, 0}, 0.0f, 1.0f}};
        ws.snowParticles = {particle({5, 70, 5}, 1.0f)};
        ws.activeSnowCount = 1;
        ws.snowPiles = {SnowPile{{0, 64, 0}, 0.5f, 1.0f, 0.3f, 0.1f}};
    }
};

TEST_F(Batches, IntensityGatesEachBatch) {
    struct Case {
        float rain, snow;
        bool rainDrawn, flakes, tufts;
    };
    // The flake gate works on 0.82 x snow: 0.025 gives 0.0205 and draws, 0.02 gives 0.0164 and
    // does not.
    const Case cases[] = {
        {0.01f, 0.01f, false, false, false},
        {0.05f, 0.0f, true, false, false},
        {0.0f, 0.02f, false, false, true},  // 0.82 x 0.02 under 0.02: tufts only
        {0.0f, 0.025f, false, true, true},
    };
    for (const Case& c : cases) {
        ws.rain = c.rain;
        ws.snow = c.snow;
        std::vector<float> rain, splash, flakes, tufts;
        buildRainBatch(ws, CAM, rain);
        buildSplashBatch(ws, CAM, splash);
        buildFlakeBatch(ws, CAM, flakes);
        buildTuftBatch(ws, tufts);
        EXPECT_EQ(!rain.empty(), c.rainDrawn) << c.rain;
        EXPECT_EQ(!splash.empty(), c.rainDrawn) << c.rain;
        EXPECT_EQ(!flakes.empty(), c.flakes) << c.snow;
        EXPECT_EQ(!tufts.empty(), c.tufts) << c.snow;
    }
}

TEST_F(Batches, ActiveCountsStopAtThePoolAndSkipRespawningParticles) {
    ws.rain = 1.0f;
    // Ripples go into the same batch as the streaks, so they are removed to leave 6 vertices per
    // drop.
    ws.rainRipples.clear();
    struct Case {
        int active;
        std::vector<bool> respawn;
        size_t streaks;
    };
    const Case cases[] = {
        {2, {false, false, false}, 2},
        {100, {false, false, false}, 3},  // the whole pool, no more
        {100, {false, true, false}, 2},
        {0, {false, false, false}, 0},
    };
    for (const Case& c : cases) {
        ws.rainParticles.clear();
        // Drops stand 10 apart in x, so a vertex within 1 of 10 x i can be told to belong to drop
        // i.
        for (size_t i = 0; i < c.respawn.size(); ++i)
            ws.rainParticles.push_back(particle({10.0f * i, 70, 0}, 2.0f, c.respawn[i]));
        ws.activeRainCount = c.active;
        std::vector<float> out;
        buildRainBatch(ws, CAM, out);
        EXPECT_EQ(vertices(out), 6 * c.streaks) << c.active;
        for (size_t v = 0; v < vertices(out); ++v)
            for (size_t i = 0; i < c.respawn.size(); ++i)
                if (c.respawn[i]) EXPECT_GT(std::abs(posAt(out, v).x - 10.0f * i), 1.0f) << "respawning drop drawn";
    }
}

TEST_F(Batches, AStreakLeansWithTheWindAndFadesUpward) {
    ws.rain = 1.0f;
    // Wind 1 moves the top 0.9 to the right over a streak height of 2.6. The bottom edge runs from
    // 1 - 0.06 to 1 + 0.06, the top edge from 1.9 - 0.06 = 1.84 to 1.9 + 0.06 = 1.96.
    ws.wind = 1.0f;
    ws.rainRipples.clear();
    ws.rainParticles = {particle({1, 70, 2}, 2.0f)};
    ws.activeRainCount = 1;
    std::vector<float> out;
    buildRainBatch(ws, CAM, out);
    ASSERT_EQ(vertices(out), 6u);
    // a = (0.5 + 0.45 x 1) x 1 at the bottom, 0.15 a at the top.
    const glm::vec3 expected[6] = {{0.94f, 70, 2}, {1.06f, 70, 2}, {1.96f, 72.6f, 2},
                                   {0.94f, 70, 2}, {1.96f, 72.6f, 2}, {1.84f, 72.6f, 2}};
    const float alpha[6] = {0.95f, 0.95f, 0.1425f, 0.95f, 0.1425f, 0.1425f};
    for (size_t v = 0; v < 6; ++v) {
        EXPECT_NEAR(glm::distance(posAt(out, v), expected[v]), 0.0f, 1e-4f) << v;
        EXPECT_NEAR(colourAt(out, v).a, alpha[v], 1e-5f) << v;
        EXPECT_NEAR(colourAt(out, v).r, 0.72f, 1e-6f);
    }
}

TEST_F(Batches, EachRippleSectorWindsCounterClockwiseSeenFromAbove) {
    ws.rain = 1.0f;
    // With the drops gone the batch holds one ripple: 8 sectors of two triangles.
    ws.rainParticles.clear();
    std::vector<float> out;
    buildRainBatch(ws, CAM, out);
    ASSERT_EQ(vertices(out), 8u * 6u);
    for (size_t t = 0; t < vertices(out); t += 3) {
        const glm::vec3 a = posAt(out, t), b = posAt(out, t + 1), c = posAt(out, t + 2);
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
        EXPECT_EQ(a.y, 64.0f);
    }
    // Inner edge at 0.55 x radius, alpha 0.65; outer at the radius, 0.4 of that.
    for (size_t v = 0; v < vertices(out); ++v) {
        // The ripple is centred on the origin, so the distance from it tells inner vertices (0.55
        // x 0.5 = 0.275) from outer ones (0.5), whose alpha is 0.4 x 0.65 = 0.26.
        const float d = glm::length(glm::vec2(posAt(out, v).x, posAt(out, v).z));
        const bool inner = std::abs(d - 0.275f) < 1e-5f;
        EXPECT_TRUE(inner || std::abs(d - 0.5f) < 1e-5f) << d;
        EXPECT_NEAR(colourAt(out, v).a, inner ? 0.65f : 0.26f, 1e-5f);
    }
}

TEST_F(Batches, EachFlakeHas18Vertices) {
    ws.snow = 1.0f;
    ws.snowParticles = {particle({5, 70, 5}, 1.0f), particle({6, 71, 5}, 3.0f), particle({7, 72, 5}, 0.5f, true)};
    ws.activeSnowCount = 3;
    std::vector<float> out;
    buildFlakeBatch(ws, CAM, out);
    EXPECT_EQ(vertices(out), 36u);
    // The centre of the first flake carries the full alpha 0.82.
    EXPECT_EQ(posAt(out, 0), glm::vec3(5, 70, 5));
    EXPECT_NEAR(colourAt(out, 0).a, 0.82f, 1e-6f);
    // The vertex after the centre is weaker: 0.45 x 0.82 = 0.369.
    EXPECT_NEAR(colourAt(out, 1).a, 0.369f, 1e-6f);
}

TEST_F(Batches, TuftsAreOpenBoxesWoundOutward) {
    ws.snow = 1.0f;
    std::vector<float> out;
    buildTuftBatch(ws, out);
    ASSERT_EQ(vertices(out), 30u);
    const glm::vec3 mid(0.0f, 64.05f, 0.0f);
    for (size_t t = 0; t < 30; t += 3) {
        const glm::vec3 a = posAt(out, t), b = posAt(out, t + 1), c = posAt(out, t + 2);
        // mid is the centre of the box, half its 0.1 height above 64. A positive product means the
        // triangle's normal points away from it.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - mid), 0.0f) << t / 3;
        EXPECT_GE(a.y, 64.0f);  // no bottom face
    }
    // f = 0.5: fully grown, alpha 0.88 on top, 0.55 of that on the sides.
    EXPECT_NEAR(colourAt(out, 0).a, 0.88f, 1e-6f);
    // The top face takes vertices 0 to 5, so 6 is the first on a side: 0.55 x 0.88 = 0.484.
    EXPECT_NEAR(colourAt(out, 6).a, 0.484f, 1e-6f);
    // A tuft near the end of its life fades out: f = 0.99 gives 0.88 x 0.05 = 0.044.
    ws.snowPiles[0].age = 0.99f;
    buildTuftBatch(ws, out);
    EXPECT_NEAR(colourAt(out, 0).a, 0.044f, 1e-5f);
    ws.snowPiles[0].age = 1.0f;  // fade 0: skipped
    buildTuftBatch(ws, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(Batches, EmbersByAge) {
    struct Case {
        float t, size;
        glm::vec4 colour;
    };
    // With t as life over maxLife, the rows fit size 0.30 - 0.12t, green 0.6t, blue 0.05t and
    // alpha 0.85t: an ember grows, reddens and fades. At t = 0 it is still emitted, with alpha 0.
    const Case cases[] = {
        {1.0f, 0.18f, {1.0f, 0.6f, 0.05f, 0.85f}},
        {0.5f, 0.24f, {1.0f, 0.3f, 0.025f, 0.425f}},
        {0.0f, 0.30f, {1.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        WeatherSystem::Particle e = particle({2, 80, 3}, 1.0f);
        // maxLife stays 1, so life itself is the ratio t.
        e.life = c.t;
        ws.embers = {e};
        std::vector<float> out;
        buildEmberBatch(ws, out);
        ASSERT_EQ(vertices(out), 6u);
        EXPECT_NEAR(posAt(out, 1).x - posAt(out, 0).x, c.size, 1e-5f);
        EXPECT_NEAR(posAt(out, 2).y - posAt(out, 1).y, c.size, 1e-5f);
        EXPECT_EQ(posAt(out, 0).z, 3.0f);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(colourAt(out, 0)[i], c.colour[i], 1e-6f) << c.t;
        // Counter-clockwise seen from +z.
        EXPECT_GT(glm::cross(posAt(out, 1) - posAt(out, 0), posAt(out, 2) - posAt(out, 0)).z, 0.0f);
    }
}

TEST_F(Batches, BoltsAreLinesWithAGlow) {
    LightningBolt empty;
    empty.life = 0.5f;
    LightningBolt bolt;
    bolt.life = 0.5f;
    bolt.segments = {BoltSegment{{0, 200, 0}, {1, 150, 0}}, BoltSegment{{1, 150, 0}, {0, 100, 1}}};
    ws.bolts = {empty};
    std::vector<float> out;
    buildBoltBatch(ws, out);
    EXPECT_TRUE(out.empty()) << "a bolt without segments adds no line";
    ws.bolts = {empty, bolt};
    buildBoltBatch(ws, out);
    // Two segments of two vertices, once as the core and once as the glow: 2 x 2 x 2 = 8. The glow
    // starts at vertex 4, moved by 0.06 in x and z.
    ASSERT_EQ(vertices(out), 8u);
    EXPECT_NEAR(colourAt(out, 0).a, 0.95f, 1e-6f);
    // Alpha drops along a line: 0.4 x 0.95 = 0.38 at its end. The glow goes from 0.38 down to 0.15
    // x 0.95 = 0.1425.
    EXPECT_NEAR(colourAt(out, 1).a, 0.38f, 1e-6f);
    EXPECT_EQ(posAt(out, 4), glm::vec3(0.06f, 200.0f, 0.06f));
    EXPECT_NEAR(colourAt(out, 4).a, 0.38f, 1e-6f);
    EXPECT_NEAR(colourAt(out, 5).a, 0.1425f, 1e-6f);
    // Halfway through its life: alpha 0.95 x 0.25, green 0.95.
    ws.bolts[1].age = 0.25f;
    buildBoltBatch(ws, out);
    EXPECT_NEAR(colourAt(out, 0).a, 0.2375f, 1e-6f);
    EXPECT_NEAR(colourAt(out, 0).g, 0.95f, 1e-6f);
}

TEST(CameraAxesTest, RightAndUpAreTheViewMatrixRows) {
    // A camera turned 90 degrees about y, looking down -x: right is -z.
    glm::mat4 view(1.0f);
    // glm indexes by column, so view[0] is the first column. The first row reads view[0][0],
    // view[1][0], view[2][0] = (0, 0, -1), the right vector; the second row is still that of the
    // identity and gives up.
    view[0] = {0, 0, 1, 0};
    view[2] = {-1, 0, 0, 0};
    const CameraAxes c = cameraAxes(view);
    EXPECT_NEAR(glm::distance(c.right, glm::vec3(0, 0, -1)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(c.up, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
}

}  // namespace
