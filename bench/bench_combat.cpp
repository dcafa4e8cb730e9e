// CPU time of one frame of projectile flight with the creature-hit handler
// of the running game: 100 projectiles (half of them homing bolts, half
// arrows) among 1000 NPCs, with the hit tests, homing and the hits they make.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/game_globals.h"
#include "core/projectile_hooks.h"
#include "environment/combat/projectile_hits.h"
#include "items/player.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "world/world.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

struct Field {
    World world{WorldThreads::None};
    NPCManager npcs;
    Player player;
    std::vector<Projectile> shots;
    std::vector<glm::vec3> places;

    Field() {
        std::srand(11);
        // A 40 x 25 grid, 2.5 blocks apart: 100 x 62 blocks of creatures
        // that outlast every hit.
        for (int i = 0; i < 1000; ++i) {
            NPC n;
            n.kind = i % 3 == 0 ? MobKind::Goblin : MobKind::Sheep;
            n.pos = {2.5f * static_cast<float>(i % 40), 60.0f, 2.5f * static_cast<float>(i / 40)};
            n.hp = n.maxHp = 1.0e9f;
            npcs.admit(n);
            places.push_back(n.pos);
        }
        // A quarter start right at a creature's chest and hit this frame; the
        // rest fly between the rows and meet nothing, so their scans cover
        // the whole list. Every other one is a homing bolt.
        g_projectiles.clear();
        for (int i = 0; i < 100; ++i) {
            const glm::vec3 chest = places[static_cast<size_t>(i) * 10] + glm::vec3(0.0f, 1.0f, 0.0f);
            const glm::vec3 dir(1.0f, 0.0f, 0.0f);
            const glm::vec3 from = i % 4 == 0 ? chest - dir : chest + glm::vec3(0.3f, 0.0f, 1.25f);
            spawnProjectile(from, dir, i % 2 ? 3 : 0, 30.0f, 1.0f, 1.0f);
        }
        shots = g_projectiles;
        g_npcs = &npcs;
        g_player = &player;
        g_projectileHooks.hitCreature = projectileHitCreature;
    }
    void refill() {
        g_projectiles = shots;
        for (size_t i = 0; i < npcs.npcs.size(); ++i) npcs.npcs[i].pos = places[i];
    }
};

void BM_ProjectileStepWithHits(benchmark::State& state) {
    static Field f;
    size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.refill();
        state.ResumeTiming();
        stepProjectiles(g_projectiles, DT, &f.world, &f.npcs);
        state.PauseTiming();
        hits += 100 - g_projectiles.size();
        state.ResumeTiming();
    }
    state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_ProjectileStepWithHits)->Unit(benchmark::kMicrosecond);
