// Ten minutes of game time at 15 ticks a second around a standing player on
// a generated world: every natural spawn belongs to its ground and stays
// out of sight, and the population keeps to its caps.
#include <gtest/gtest.h>

#include <cmath>

#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/spawn/mob_spawner.h"
#include "support/npc_steps.h"
#include "world/world.h"

namespace {

// Walks the whole rule table, because one block may have rows for several kinds: a row has to
// match both the block and the kind.
bool rowFor(BlockType key, MobKind kind) {
    for (const MobSpawner::Rule& r : MobSpawner::RULES)
        if (r.block == key && r.kind == kind) return true;
    return false;
}

TEST(PopulationRun, TenMinutesAroundAStandingPlayer) {
    World world{WorldThreads::None};
    world.config.seed = 1337;
    for (int cx = -5; cx <= 5; ++cx)
        for (int cz = -5; cz <= 5; ++cz) world.ensureChunkGenerated(cx, cz);
    g_npcHooks = NpcHooks{};
    switchOffNpcSteps();
    seedNpcRand(1337);
    reseedRng(1337);
    NPCManager m;
    m.clock = [] { return 0.0; };
    // Comes after every step is switched off, so spawning runs alone, and before the wrapper
    // below, which copies the step installed here.
    spawningStepsOn();

    int ground = 0;
    world.getSurfaceBlock(8, 8, &ground);
    const glm::vec3 eye(8.5f, static_cast<float>(ground) + 2.6f, 8.5f);
    const glm::vec3 view = glm::normalize(glm::vec3(1.0f, -0.2f, 0.3f));
    const glm::vec2 flat = glm::normalize(glm::vec2(view.x, view.z));

    int natural = 0;
    auto pass = g_npcTickSteps.naturalSpawning;
    // Runs the real step first, then inspects just the entries from the old size onward, the ones
    // this pass appended.
    g_npcTickSteps.naturalSpawning = [&](NPCManager& mm, World& w, const glm::vec3& p, const glm::vec3& v) {
        const size_t before = mm.npcs.size();
        pass(mm, w, p, v);
        for (size_t i = before; i < mm.npcs.size(); ++i) {
            const NPC& n = mm.npcs[i];
            if (npcFromOwner(n.owner) != NO_NPC) continue;  // a villager's animal
            ++natural;
            const int bx = static_cast<int>(std::floor(n.pos.x)), bz = static_cast<int>(std::floor(n.pos.z));
            const int s = static_cast<int>(n.pos.y);
            BlockType key = w.getBlock(bx, s - 1, bz);
            // The key is the block under the feet, but an id up to B_DIRT gives way to the block
            // in the feet's own cell.
            if (key <= B_DIRT) key = w.getBlock(bx, s, bz);
            EXPECT_TRUE(rowFor(key, n.kind)) << "kind " << kindIndex(n.kind) << " on " << key;
            const float dx = n.pos.x - p.x, dz = n.pos.z - p.z;
            // Horizontal distance squared, at least 576, with 0.01 left for float rounding.
            EXPECT_GE(dx * dx + dz * dz, 24.0f * 24.0f - 0.01f);
            EXPECT_TRUE(MobSpawner::hiddenFromView(w, p, flat, n.pos.x, n.pos.y, n.pos.z));
            // The count includes the newcomer itself, so reaching the cap exactly is allowed.
            int same = 0;
            for (const NPC& o : mm.npcs) same += o.kind == n.kind;
            EXPECT_LE(same, mobDesc(n.kind).popCap);
        }
    };

    const float dt = 1.0f / 15.0f;
    for (int tick = 0; tick < 15 * 600; ++tick) {
        // 9000 ticks advance the time by 600 / 800 = 0.75, from 0.2 to just under 0.95, so spawns
        // are tried under changing light.
        world.sky.timeOfDay = std::fmod(0.2f + static_cast<float>(tick) * dt / 800.0f, 1.0f);
        m.update(dt, world, eye, view);
        ASSERT_LE(m.npcs.size(), 70u);
    }
    // Without a minimum the checks in the wrapper could pass by never running.
    EXPECT_GT(natural, 20);
    restoreNpcSteps();
}

}  // namespace
