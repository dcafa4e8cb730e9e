// CPU time of one frame of the short-lived effects with every list at its
// cap and 200 NPCs about: the projectile, confetti and NPC particle steps,
// the glow batch and the popup layout, alone and together, on one thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>

#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "render/fx/glow_batch.h"
#include "render/fx/popups.h"
#include "world/world.h"

namespace {

// Times the CPU side of one effects frame at 60 steps a second, first piece by piece and then as a
// whole. A shared scene fills the projectile, confetti, particle and popup lists once and keeps a
// copy of each. The step benchmarks copy those back with timing paused before every pass, since a
// step moves and ages what it is given. The two build benchmarks leave the lists unstepped, so
// they restore them once before their loop.
constexpr float DT = 1.0f / 60.0f;

struct Scene {
    World world{WorldThreads::None};
    NPCManager npcs;
    std::vector<Projectile> projectiles;
    std::vector<ConfettiParticle> confetti;
    std::vector<NPCManager::NPCParticle> particles;
    std::vector<DmgNumber> numbers;
    std::vector<Hologram> labels;
    glm::mat4 view, proj;

    Scene() {
        std::srand(7);
        // 200 creatures 20 to 28 blocks out: every homing bolt has one in reach.
        for (int i = 0; i < 200; ++i) {
            NPC n;
            n.kind = MobKind::Sheep;
            // 200 steps of 0.0314 rad make 6.28, one full turn, while the radius grows from 20 to
            // 27.96 blocks, so the creatures stand in a ring around the bolts.
            const float a = 0.0314f * i, r = 20.0f + 0.04f * i;
            n.pos = {r * std::cos(a), 60.0f, r * std::sin(a)};
            npcs.admit(n);
        }
        // Homing bolts (the dearest kind) with full trails, in the open air.
        g_projectiles.clear();
        for (size_t i = 0; i < MAX_PROJECTILES; ++i) {
            const float a = 0.01f * static_cast<float>(i);
            spawnProjectile({std::cos(a), 62.0f + 0.001f * i, std::sin(a)}, {std::cos(a), 0.1f, std::sin(a)}, 3,
                            20.0f, 5.0f, 1.0f);
        }
        // Twenty steps, a third of a second of flight, must come before the copy below so that the
        // saved bolts already carry their trails. Null world and creatures keep this warm-up apart
        // from both.
        for (int f = 0; f < 20; ++f) stepProjectiles(g_projectiles, DT, nullptr, nullptr);
        projectiles = g_projectiles;
        g_confetti.clear();
        for (int b = 0; b < 256; ++b) {
            spawnConfetti({0.1f * b, 62, 0}, 16);
            spawnWandMuzzle({0, 62, 0.1f * b}, {0, 1, 0}, 0.3f, 0.6f, 1.0f, 12, 1.5f);
        }
        confetti = g_confetti;
        // The loop has no bound on b: it ends only because the sparks keep adding up to
        // MAX_PARTICLES, so a lower limit inside the spawner would hang it.
        for (int b = 0; npcs.particles.size() < NPCManager::MAX_PARTICLES; ++b)
            npcs.spawnHitSparks({0.1f * b, 62, 0}, 1.0f, 0.5f, 0.2f, 16);
        particles = npcs.particles;
        // Every popup on screen, in front of the camera.
        view = glm::lookAt(glm::vec3(0, 62, 0), glm::vec3(0, 62, -1), glm::vec3(0, 1, 0));
        proj = glm::perspective(glm::radians(80.0f), 1280.0f / 720.0f, 0.1f, 1200.0f);
        // At 12 blocks' depth the view reaches about 17.9 blocks to each side, so x = -8 + 0.06 *
        // i stays on screen up to i of about 430; a larger cap needs a tighter spacing.
        for (size_t i = 0; i < NPCManager::MAX_DMG_NUMBERS; ++i)
            npcs.spawnDmgNumber({-8.0f + 0.06f * i, 58.0f + 0.03f * i, -12.0f}, 12.0f + i % 40);
        for (size_t i = 0; i < NPCManager::MAX_HOLOGRAMS; ++i)
            npcs.spawnHologram({-6.0f + 0.05f * i, 60.0f + 0.03f * i, -14.0f}, "Merchant Caravan approaching!", 1.0f,
                               0.8f, 0.2f);
        numbers = npcs.dmgNumbers;
        labels = npcs.holograms;
    }
    // Back to the capped lists (not timed).
    void refill() {
        // Only these five lists are put back, not the creatures or the world. A further list that
        // a benchmark steps needs its own copy here.
        g_projectiles = projectiles;
        g_confetti = confetti;
        npcs.particles = particles;
        npcs.dmgNumbers = numbers;
        npcs.holograms = labels;
    }
};

Scene& scene() {
    // Built on the first call and shared by all the benchmarks here, so each must refill before
    // relying on full lists.
    static Scene s;
    return s;
}

void BM_ProjectileStep(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.refill();
        state.ResumeTiming();
        stepProjectiles(g_projectiles, DT, &s.world, &s.npcs);
    }
}

void BM_ConfettiAndParticleSteps(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.refill();
        state.ResumeTiming();
        stepConfetti(g_confetti, DT);
        s.npcs.stepParticles(DT);
    }
}

void BM_GlowBatch(benchmark::State& state) {
    Scene& s = scene();
    s.refill();
    std::vector<float> batch;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later passes measure the building rather than the
        // vector's growth.
        batch.clear();
        buildProjectileBatch(batch, g_projectiles, g_confetti, s.view);
        benchmark::DoNotOptimize(batch.data());
    }
    state.counters["floats"] = static_cast<double>(batch.size());
}

void BM_PopupLayout(benchmark::State& state) {
    Scene& s = scene();
    s.refill();
    std::vector<float> list;
    for (auto _ : state) {
        list.clear();
        buildPopupList(list, s.npcs, s.proj * s.view, 1280, 720);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["floats"] = static_cast<double>(list.size());
}

// Everything one frame does with these lists, GL aside.
void BM_EffectsFrameAtCaps(benchmark::State& state) {
    Scene& s = scene();
    std::vector<float> batch, list;
    for (auto _ : state) {
        state.PauseTiming();
        s.refill();
        state.ResumeTiming();
        stepProjectiles(g_projectiles, DT, &s.world, &s.npcs);
        stepConfetti(g_confetti, DT);
        s.npcs.stepParticles(DT);
        batch.clear();
        buildProjectileBatch(batch, g_projectiles, g_confetti, s.view);
        s.npcs.ageDmgNumbers(DT);
        s.npcs.ageHolograms(DT);
        list.clear();
        // Room for 200 floats a popup, counted after ageing; once the capacity is there, this does
        // nothing on later passes.
        list.reserve(200 * (s.npcs.dmgNumbers.size() + s.npcs.holograms.size()));
        buildPopupList(list, s.npcs, s.proj * s.view, 1280, 720);
        benchmark::DoNotOptimize(batch.data());
        benchmark::DoNotOptimize(list.data());
    }
}

}  // namespace

BENCHMARK(BM_ProjectileStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfettiAndParticleSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlowBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopupLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsFrameAtCaps)->Unit(benchmark::kMicrosecond);
