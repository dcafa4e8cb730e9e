// Confetti and muzzle bursts, their fall, and the glow squares they are drawn with.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "fx_fixture.h"
#include "render/fx/glow_batch.h"

namespace {

using Confetti = FxTest;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Sparks are exactly white, so equality is enough to tell them from cone particles. This works
// only while the burst's own colour, after its jitter, cannot reach 1 in all three channels.
bool white(const ConfettiParticle& c) { return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f; }

// The third is rounded down: 40 gives 13 sparks and 20 gives 6. Cone particles fill the front of
// the list and sparks follow, which is what lets the loop choose its checks by index.
TEST_F(Confetti, MuzzleCountsConesThenAThirdAsSparks) {
    const struct {
        int count;
        size_t cones, sparks;
    } cases[] = {{12, 12, 4}, {40, 40, 13}, {20, 20, 6}};
    for (const auto& c : cases) {
        g_confetti.clear();
        spawnWandMuzzle({1, 2, 3}, {0, 0, 1}, 0.2f, 0.5f, 0.9f, c.count, 1.0f);
        ASSERT_EQ(g_confetti.size(), c.cones + c.sparks) << c.count;
        for (size_t i = 0; i < g_confetti.size(); ++i) {
            const ConfettiParticle& p = g_confetti[i];
            EXPECT_EQ(p.pos, glm::vec3(1, 2, 3));
            // Brightness follows life over maxLife, so equal values mean that a new particle
            // starts at full glow.
            EXPECT_EQ(p.life, p.maxLife);
            if (i < c.cones) {
                EXPECT_FALSE(white(p)) << i;
                EXPECT_GE(p.life, 0.25f);
                EXPECT_LE(p.life, 0.43f + 1e-6f);
                EXPECT_GE(glm::length(p.vel), 4.0f - 1e-4f);
                EXPECT_LE(glm::length(p.vel), 12.85f + 1e-4f);
            } else {
                EXPECT_TRUE(white(p)) << i;
                // The burst points along +z, so a spark's z speed is its forward speed of at least
                // 8 less a jitter of up to 1.2.
                EXPECT_GE(p.vel.z, 8.0f - 1.2f);
                EXPECT_LE(p.life, 0.23f + 1e-6f);
            }
        }
    }
}

TEST_F(Confetti, ZeroSpreadSendsEveryConeParticleAlongDir) {
    const glm::vec3 dir = glm::normalize(glm::vec3(1, 0.5f, -2));
    spawnWandMuzzle({0, 0, 0}, dir, 1, 1, 1, 12, 0.0f);
    // Only the 12 cone particles are looked at. The sparks behind them carry a jitter of their own
    // and need not follow dir.
    for (size_t i = 0; i < 12; ++i) {
        const glm::vec3 d = glm::normalize(g_confetti[i].vel);
        EXPECT_NEAR(glm::distance(d, dir), 0.0f, 1e-5f) << i;
    }
}

// A direction along the y axis gives a zero cross product with that axis, and normalising it would
// fill the velocities with NaN. Both signs are tried.
TEST_F(Confetti, StraightUpGetsAFiniteFrameAndJitterStaysInRange) {
    spawnWandMuzzle({0, 0, 0}, {0, 1, 0}, 1, 0, 0, 40, 1.8f);
    spawnWandMuzzle({0, 0, 0}, {0, -1, 0}, 1, 0, 0, 40, 1.8f);
    // Two bursts of 40 cone particles and 13 sparks.
    ASSERT_EQ(g_confetti.size(), 106u);
    for (size_t i = 0; i < g_confetti.size(); ++i) {
        const ConfettiParticle& p = g_confetti[i];
        EXPECT_TRUE(finite(p.vel)) << i;
        if (white(p)) continue;
        // The burst colour is (1, 0, 0). Jitter can only pull red down and push green and blue up,
        // because the results are clamped to 0 and 1.
        EXPECT_GE(p.r, 0.85f - 1e-6f);
        EXPECT_LE(p.r, 1.0f);
        EXPECT_GE(p.g, 0.0f);
        EXPECT_LE(p.g, 0.14f + 1e-6f);
        EXPECT_GE(p.b, 0.0f);
        EXPECT_LE(p.b, 0.14f + 1e-6f);
    }
}

// Each call has a single fault: a zero direction, a NaN colour, a NaN position, a zero count, then
// a zero count and an infinite position for plain confetti. The list is checked once at the end,
// so a particle from any of them fails the test.
TEST_F(Confetti, BadBurstsMakeNothing) {
    spawnWandMuzzle({0, 0, 0}, {0, 0, 0}, 1, 1, 1, 12, 1.0f);
    spawnWandMuzzle({0, 0, 0}, {0, 1, 0}, NAN, 1, 1, 12, 1.0f);
    spawnWandMuzzle({0, NAN, 0}, {0, 1, 0}, 1, 1, 1, 12, 1.0f);
    spawnWandMuzzle({0, 0, 0}, {0, 1, 0}, 1, 1, 1, 0, 1.0f);
    spawnConfetti({0, 0, 0}, 0);
    spawnConfetti({INFINITY, 0, 0}, 10);
    EXPECT_TRUE(g_confetti.empty());
}

TEST_F(Confetti, BurstsRespectTheCapOldestFirst) {
    spawnConfetti({1, 0, 0}, 8000);
    spawnConfetti({2, 0, 0}, 300);
    ASSERT_EQ(g_confetti.size(), MAX_CONFETTI);
    EXPECT_EQ(g_confetti.front().pos.x, 1.0f);
    // The newest 300 sit at the back, so the last survivor of the first burst is just before them.
    // Trimming takes from the front and keeps the order.
    EXPECT_EQ(g_confetti[MAX_CONFETTI - 301].pos.x, 1.0f);
    EXPECT_EQ(g_confetti[MAX_CONFETTI - 300].pos.x, 2.0f);
    // This adds 40 + 13 particles to a full list, so the muzzle burst has to make room as well.
    spawnWandMuzzle({3, 0, 0}, {0, 1, 0}, 1, 1, 1, 40, 1.0f);
    EXPECT_EQ(g_confetti.size(), MAX_CONFETTI);
    EXPECT_EQ(g_confetti.back().pos.x, 3.0f);
    // About a billion particles are asked for, so the count has to be cut before they are made,
    // not after. The front then shows that nothing older is left.
    spawnConfetti({4, 0, 0}, 1 << 30);  // a burst larger than the cap fills it, no more
    EXPECT_EQ(g_confetti.size(), MAX_CONFETTI);
    EXPECT_EQ(g_confetti.front().pos.x, 4.0f);
}

TEST_F(Confetti, ConfettiRangesAndColours) {
    spawnConfetti({0, 0, 0}, 200);
    for (const ConfettiParticle& c : g_confetti) {
        const float h = std::hypot(c.vel.x, c.vel.z);
        EXPECT_GE(h, 3.0f - 1e-4f);
        EXPECT_LE(h, 7.9f + 1e-4f);
        EXPECT_GE(c.vel.y, 4.0f);
        EXPECT_LE(c.vel.y, 9.8f + 1e-5f);
        EXPECT_GE(c.life, 0.8f - 1e-6f);
        EXPECT_LE(c.life, 1.3f + 1e-6f);
        // Turns a size into its step number, so 0.10 gives 2. A size between the steps fails the
        // rounding check, and one outside them fails the bounds.
        const float step = (c.size - 0.06f) / 0.02f;  // 0.06, 0.08, 0.10 or 0.12
        EXPECT_NEAR(step, std::round(step), 1e-4f) << c.size;
        EXPECT_GE(step, -1e-4f);
        EXPECT_LE(step, 3.0001f);
    }
}

TEST_F(Confetti, LaunchedUpAtGravityItStopsRisingAfterOneSecondAndFades) {
    ConfettiParticle c;
    c.vel = {0, 9.8f, 0};
    c.life = c.maxLife = 1.3f;
    std::vector<ConfettiParticle> list{c};
    const glm::mat4 view(1.0f);
    // Brightness starts at 1.4 at most, so 2 lets the first frame pass the falling check.
    float lastBright = 2.0f, peak = -1.0f;
    int peakFrame = -1;
    for (int frame = 1; frame <= 200 && !list.empty(); ++frame) {
        stepConfetti(list, 0.01f);
        if (list.empty()) {
            // A life of 1.3 at 0.01 a step ends near frame 130. One frame either way allows for
            // rounding in the repeated subtraction.
            EXPECT_GE(frame, 129);
            EXPECT_LE(frame, 131);
            break;
        }
        if (list[0].pos.y > peak) peak = list[0].pos.y, peakFrame = frame;
        std::vector<float> batch;
        buildProjectileBatch(batch, {}, list, view);
        // One particle makes one quad, so float 6 of the batch is the brightness of its first
        // vertex.
        ASSERT_EQ(batch.size(), static_cast<size_t>(GLOW_QUAD_FLOATS));
        EXPECT_LT(batch[6], lastBright);  // brightness 1.4 x life / max life
        lastBright = batch[6];
    }
    EXPECT_TRUE(list.empty());
    EXPECT_NEAR(peakFrame, 100, 1);
    // The height is v * v / 2g = 4.9. Stepping by 0.01 lands about 0.05 above or below, depending
    // on whether speed or position is updated first, and the tolerance covers both.
    EXPECT_NEAR(peak, 4.9f, 0.1f);
}

TEST_F(Confetti, BillboardSpansTwiceItsSizeFacingTheCamera) {
    const glm::mat4 views[] = {
        glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0)),
        glm::lookAt(glm::vec3(7, 4, -3), glm::vec3(1, 2, 3), glm::vec3(0, 1, 0)),
    };
    for (const glm::mat4& view : views) {
        std::vector<float> v;
        pushProjBillboard(v, {1, 2, 3}, 0.5f, 0.1f, 0.2f, 0.3f, 1.6f, view);
        // Six vertices of seven floats: position, colour, brightness.
        ASSERT_EQ(v.size(), 42u);
        auto corner = [&](int i) { return glm::vec3(v[i * 7], v[i * 7 + 1], v[i * 7 + 2]); };
        // The triangles are ABC and ACD, so vertices 3 and 4 repeat A and C, and D is vertex 5.
        const glm::vec3 A = corner(0), B = corner(1), C = corner(2), D = corner(5);
        EXPECT_EQ(corner(3), A);
        EXPECT_EQ(corner(4), C);
        EXPECT_NEAR(glm::distance(A, B), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(A, D), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance((A + C) * 0.5f, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
        // Its face is square to the line of sight: the normal is the view's z axis.
        const glm::vec3 normal = glm::normalize(glm::cross(B - A, D - A));
        // glm stores columns first, so this picks the third row of the view's rotation: the
        // camera's backward axis in world space. A dot product of +1 also fixes the winding, since
        // a reversed square would give -1.
        const glm::vec3 back(view[0][2], view[1][2], view[2][2]);
        EXPECT_NEAR(glm::dot(normal, back), 1.0f, 1e-5f);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(v[i * 7 + 3], 0.1f);
            EXPECT_EQ(v[i * 7 + 6], 1.6f);
        }
    }
}

TEST_F(Confetti, BatchHoldsTrailsThenGlowBodyAndCoreThenConfetti) {
    Projectile p;
    p.type = 57;  // no such type: white, body 0.1, glow 0.16
    p.pos = {0, 0, 0};
    TrailPoint t;
    t.life = 0.175f;
    t.size = 0.1f;
    t.r = 0.5f;
    p.trail.push_back(t);
    // The copy has the same trail, so the total of five quads shows that a dead projectile draws
    // neither its body nor its trail.
    Projectile gone = p;
    gone.alive = false;
    ConfettiParticle c;
    c.life = 0.5f;
    c.maxLife = 1.0f;
    c.size = 0.07f;
    std::vector<float> batch;
    buildProjectileBatch(batch, {gone, p}, {c}, glm::mat4(1.0f));
    ASSERT_EQ(batch.size(), 5u * GLOW_QUAD_FLOATS);
    auto quad = [&](int q) { return batch.data() + q * GLOW_QUAD_FLOATS; };
    // With an identity view the first edge runs along x, so the x of vertex 1 less that of vertex
    // 0 is the full width.
    auto halfWidth = [&](int q) { return (quad(q)[7] - quad(q)[0]) / 2.0f; };
    EXPECT_FLOAT_EQ(quad(0)[6], 0.6f);  // a trail point at half its life
    EXPECT_FLOAT_EQ(halfWidth(1), 0.16f);
    EXPECT_FLOAT_EQ(quad(1)[3], 0.6f);
    EXPECT_FLOAT_EQ(quad(1)[6], 0.7f);
    EXPECT_FLOAT_EQ(halfWidth(2), 0.1f);
    EXPECT_FLOAT_EQ(quad(2)[6], 1.6f);
    // The core is 0.45 of the body's 0.1.
    EXPECT_FLOAT_EQ(halfWidth(3), 0.045f);
    EXPECT_FLOAT_EQ(quad(3)[6], 2.2f);
    EXPECT_FLOAT_EQ(quad(4)[6], 0.7f);  // confetti at half its life
}

}  // namespace
