// One 15 Hz NPC tick of bodies and fights on a scene world: 200 NPCs
// (walkers, swimmers in a pond, flyers) of which 50 hostile wolves fight
// the player. CPU time per tick on one thread.
#include <benchmark/benchmark.h>

#include "core/combat_globals.h"
#include "items/player.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "tests/support/world_fixture.h"

namespace {

constexpr float DT = 1.0f / 15.0f;
constexpr int TOP = 60;

struct Crowd {
    World world{WorldThreads::None};
    Scene s{world, {-24, 0, -24}, false};
    NPCManager m;
    Player player;
    glm::vec3 playerPos{0.5f, TOP + 1.0f, 0.5f};

    Crowd() {
        reseedRng(3);
        s.load(0, 0, 47, 47);
        s.ground(0, 0, 47, 47, TOP, B_STONE, 4);
        s.pond(30, 30, 45, 45, TOP, 8);
        s.tree(10, TOP, 40);
        m.player = &player;
        m.clock = [] { return 0.0; };
        const MobKind walkers[] = {MobKind::Human, MobKind::Sheep, MobKind::Pig, MobKind::Bunny, MobKind::Horse};
        const MobKind swimmers[] = {MobKind::Fish, MobKind::Shark, MobKind::Goldfish};
        const MobKind flyers[] = {MobKind::Bird, MobKind::Crow, MobKind::Bee};
        for (int i = 0; i < 200; ++i) {
            NPC n;
            const float a = static_cast<float>(i);
            if (i < 50) {  // the fight, around the player
                n.kind = MobKind::Wolf;
                n.disposition = Hostile;
                n.state = Fight;
                n.pos = playerPos + glm::vec3(3.0f * std::cos(a), 0.0f, 3.0f * std::sin(a));
            } else if (i < 125) {
                n.kind = walkers[i % 5];
                n.state = Wander;
                n.pos = s.pt(2.5f + static_cast<float>(i % 25), TOP + 1.0f, 2.5f + static_cast<float>(i % 3) * 8.0f);
            } else if (i < 165) {
                n.kind = swimmers[i % 3];
                n.pos = s.pt(31.5f + static_cast<float>(i % 13), TOP - 4.0f, 31.5f + static_cast<float>(i % 11));
            } else {
                n.kind = flyers[i % 3];
                n.state = Wander;
                n.pos = s.pt(2.5f + static_cast<float>(i % 40), TOP + 6.0f, 40.5f);
            }
            n.target = n.pos;
            m.admit(n);
        }
    }

    // One tick as the brain would run it.
    void tick() {
        player.hp = player.maxHp;  // the player outlasts the run
        for (NPC& n : m.npcs) {
            if (n.disposition == Hostile) {
                if (n.dead) {  // back on its feet for the next round
                    n.dead = false;
                    n.hp = n.maxHp;
                }
                m.updateCombat(n, DT, world, playerPos);
                NPCManager::applyPhysics(n, DT, world);
                continue;
            }
            if (n.state == Wander) {
                const glm::vec3 d = n.target - n.pos;
                if (d.x * d.x + d.z * d.z <= 0.16f) {  // a new spot within the walkers' field
                    n.target = n.pos + glm::vec3(6.0f * (frand01() - 0.5f), 0.0f, 6.0f * (frand01() - 0.5f));
                    n.target = glm::clamp(n.target, s.pt(2, 0, 2), s.pt(28, 255, 28));
                }
            }
            NPCManager::moveBody(n, NPCManager::moveSpeed(n), DT, world, playerPos);
        }
        g_npcHitPushX = g_npcHitPushZ = 0.0f;
        m.particles.clear();
        m.genePool(MobKind::Wolf).members.clear();
    }
};

void BM_NpcBodyAndCombatTick(benchmark::State& state) {
    Crowd c;
    for (int i = 0; i < 30; ++i) c.tick();  // settle onto the ground
    for (auto _ : state) c.tick();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_NpcBodyAndCombatTick)->Unit(benchmark::kMicrosecond);

// Only the two calls the goal names: applyPhysics for all 200 and
// updateCombat for the 50 fighters.
void BM_ApplyPhysicsAndCombatTick(benchmark::State& state) {
    Crowd c;
    for (int i = 0; i < 30; ++i) c.tick();
    for (auto _ : state) {
        c.player.hp = c.player.maxHp;
        for (NPC& n : c.m.npcs) {
            if (n.disposition == Hostile) {
                n.dead = false;
                c.m.updateCombat(n, DT, c.world, c.playerPos);
            }
            NPCManager::applyPhysics(n, DT, c.world);
        }
        g_npcHitPushX = g_npcHitPushZ = 0.0f;
        c.m.particles.clear();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ApplyPhysicsAndCombatTick)->Unit(benchmark::kMicrosecond);

}  // namespace
