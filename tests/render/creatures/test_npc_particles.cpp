// Combat particles: spawn counts and colours, the step, expiry, order, the cap and the draw.
#include <gtest/gtest.h>

#include <cmath>

#include "box_decoder.h"
#include "capture_draws.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "npc/npc_random.h"

namespace {

using P = NPCManager::NPCParticle;

// The expected counts fit one puff at speed 3 and one more for each further 2 units, rounded down:
// 9.75 gives 1 + floor(6.75 / 2) = 4. The pairs 2.99/3.0 and 4.99/5.0 pin the steps to their exact
// thresholds.
TEST(NpcParticles, FootDustCountBySpeed) {
    const struct {
        float speed;
        size_t count;
    } cases[] = {{0.0f, 0}, {2.99f, 0}, {3.0f, 1}, {4.99f, 1}, {5.0f, 2}, {7.0f, 3}, {9.75f, 4}};
    for (const auto& c : cases) {
        // A fresh manager per case, because particles from an earlier speed would add to the
        // count.
        NPCManager m;
        m.spawnFootDust({1, 2, 3}, c.speed);
        EXPECT_EQ(m.particles.size(), c.count) << "speed " << c.speed;
        for (const P& p : m.particles) {
            EXPECT_EQ(p.kind, 2);
            EXPECT_EQ(p.pos, glm::vec3(1, 2, 3));
            // Lifetimes are random, so only the range can be checked: 0.2 is allowed, 0.4 is not.
            EXPECT_GE(p.life, 0.2f);
            EXPECT_LT(p.life, 0.4f);
        }
    }
}

TEST(NpcParticles, SparksTurnTowardsOrange) {
    NPCManager m;
    m.spawnHitSparks({0, 10, 0}, 1.0f, 0.9f, 0.3f, 1);
    ASSERT_EQ(m.particles.size(), 1u);
    const P& p = m.particles[0];
    EXPECT_FLOAT_EQ(p.r, 1.0f);
    // Red keeps its full value while green is cut to 0.4 of the input (0.9 to 0.36) and blue to
    // 0.2 (0.3 to 0.06).
    EXPECT_FLOAT_EQ(p.g, 0.36f);
    EXPECT_FLOAT_EQ(p.b, 0.06f);
    EXPECT_EQ(p.pos, glm::vec3(0, 10.5f, 0));
    const float h = std::hypot(p.vel.x, p.vel.z);
    // The lower bound has a little slack because rebuilding the speed from its x and z parts can
    // round to just under 2.
    EXPECT_GE(h, 2.0f - 1e-5f);
    EXPECT_LT(h, 6.0f);
}

TEST(NpcParticles, SwooshFansAcrossTheSwing) {
    NPCManager m;
    m.spawnAttackSwoosh({0, 0, 0}, {0, 0, 1}, 1, 1, 1);
    ASSERT_EQ(m.particles.size(), 5u);
    // Facing +z the perpendicular is -x: offsets -0.35 .. 0.35 give x 0.35 .. -0.35.
    const float want[5] = {0.35f, 0.175f, 0.0f, -0.175f, -0.35f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(m.particles[i].pos.x, want[i], 1e-6f);
        EXPECT_NEAR(m.particles[i].pos.y, 0.6f, 1e-6f);
        EXPECT_NEAR(m.particles[i].pos.z, 0.3f, 1e-6f);
    }
}

TEST(NpcParticles, RingsGrowToTheirLastRadius) {
    const struct {
        int ring;
        float life, radius;
    } cases[] = {{0, 0.7f, 1.59f}, {2, 1.0f, 2.25f}};
    for (const auto& c : cases) {
        NPCManager m;
        m.spawnHowlRing({0, 0, 0});
        ASSERT_EQ(m.particles.size(), 3u);
        // Stop just short of the end so the ring is still there to read.
        const float dt = c.life - 1e-4f;
        // Read before the step, which both moves the rings and removes the expired ones.
        const float y0 = m.particles[c.ring].pos.y;
        m.stepParticles(dt);
        // Rings that expire earlier are erased from the front, so the wanted one moves down by the
        // number removed. If only ring 2 is left, its index is 2 - (3 - 1) = 0; with all three
        // alive, ring 0 stays at 0.
        const P& p = m.particles[c.ring - (3 - static_cast<int>(m.particles.size()))];
        EXPECT_NEAR(p.ringRadius, c.radius, 1e-3f);
        EXPECT_NEAR(p.pos.y, y0 + 0.4f * dt, 1e-5f) << "no gravity on rings";
    }
}

TEST(NpcParticles, StepFallsSemiImplicitlyAndRemovesAtZeroInOrder) {
    NPCManager m;
    const float lives[5] = {0.25f, 0.5f, 0.1f, 0.3f, 0.6f};
    for (int i = 0; i < 5; ++i) {
        P p;
        p.life = p.maxLife = lives[i];
        p.size = 0.1f;
        // Red carries the particle's starting index, so the survivors can be identified after the
        // removal.
        p.r = static_cast<float>(i);
        p.vel = {1, 2, 0};
        m.particles.push_back(p);
    }
    m.stepParticles(0.25f);  // the first reaches exactly 0, the third goes below
    ASSERT_EQ(m.particles.size(), 3u);
    // Survivors must keep their relative order. Filling a gap with the last particle would put 4
    // ahead of the others and fail here.
    const float order[3] = {1, 3, 4};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.particles[i].r, order[i]);
    // The new vertical speed moves it: 2 - 9.8 * 0.25 = -0.45, times 0.25.
    EXPECT_FLOAT_EQ(m.particles[0].vel.y, 2.0f - 9.8f * 0.25f);
    // Moving by the old speed would give 2 * 0.25 = 0.5 instead of about -0.1125.
    EXPECT_FLOAT_EQ(m.particles[0].pos.y, (2.0f - 9.8f * 0.25f) * 0.25f);
    EXPECT_FLOAT_EQ(m.particles[0].pos.x, 0.25f);
    std::vector<float> batch;
    CreatureRenderer(m).buildParticleBatch(batch);
    EXPECT_EQ(batch.size(), 3u * BOX_FLOATS);
}

TEST(NpcParticles, CapDropsTheOldest) {
    NPCManager m;
    const int total = static_cast<int>(NPCManager::MAX_PARTICLES) + 5;
    // Red serves as a serial number, since sparks keep it unchanged. With five more spawns than
    // the cap, numbers 0 to 4 must go and 5 becomes the front.
    for (int i = 0; i < total; ++i) m.spawnHitSparks({0, 0, 0}, static_cast<float>(i), 0, 0, 1);
    ASSERT_EQ(m.particles.size(), NPCManager::MAX_PARTICLES);
    EXPECT_EQ(m.particles.front().r, 5.0f);
    EXPECT_EQ(m.particles.back().r, static_cast<float>(total - 1));
}

TEST(NpcParticles, DrawFadesAndShrinksInOneFlush) {
    CaptureDraws cap;
    NPCManager m;
    CreatureRenderer r{m};
    r.drawParticles(glm::mat4(1.0f));
    EXPECT_TRUE(cap.draws.empty()) << "nothing to draw, no draw";
    P dust;
    dust.pos = {1, 2, 3};
    // A quarter of the life is left (0.1 / 0.4), so size and colour are both drawn at a quarter:
    // 0.08 becomes 0.02 and red 0.8 becomes 0.2.
    dust.life = 0.1f, dust.maxLife = 0.4f, dust.size = 0.08f;
    dust.r = 0.8f, dust.g = 0.4f, dust.b = 0.2f, dust.kind = 2;
    P ring;
    ring.life = ring.maxLife = 1.0f, ring.kind = 3, ring.ringRadius = 2.0f, ring.r = ring.g = ring.b = 1.0f;
    m.particles = {dust, ring};
    r.drawParticles(glm::mat4(1.0f));
    ASSERT_EQ(cap.draws.size(), 1u);
    const auto b = decodeBoxes(cap.draws[0].floats);
    // One box for the dust and twelve for the ring, all in the same draw.
    ASSERT_EQ(b.size(), 13u);
    EXPECT_NEAR(b[0].size().x, 0.02f, 1e-6f);
    EXPECT_NEAR(b[0].color.r, 0.2f, 1e-6f);
    EXPECT_NEAR(b[0].color.g, 0.1f, 1e-6f);
    EXPECT_EQ(b[0].centre, glm::vec3(1, 2, 3));
    for (int j = 0; j < 12; ++j) {
        EXPECT_NEAR(b[1 + j].size().x, 0.07f, 1e-6f);
        // The ring's boxes stand 0.5236 rad (30 degrees) apart, starting on +x and turning towards
        // +z: box 3 lies near (0, 2) in x and z.
        EXPECT_NEAR(b[1 + j].centre.x, 2.0f * std::cos(0.5236f * j), 1e-5f);
        EXPECT_NEAR(b[1 + j].centre.z, 2.0f * std::sin(0.5236f * j), 1e-5f);
    }
}

}  // namespace
