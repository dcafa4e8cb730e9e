#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/spawn/mob_spawner.h"
#include "support/npc_start.h"
#include "support/world_fixture.h"

// A real World with generation off: the chunks under the local square
// -R..R loaded (all Air) and a player standing at the local origin. Built
// once as given and once mirrored to negative x and z (the test parameter).
struct SpawnWorld : ::testing::TestWithParam<bool> {
    static constexpr int R = 60;
    static constexpr int TOP = 60;           // local height of the ground's top
    static constexpr float EYE = TOP + 2.6f;  // eye over feet at TOP + 1
    World world{WorldThreads::None};
    Scene s{world, {0, 0, 0}, GetParam()};
    NPCManager m;
    const glm::vec3 DOWN{0.0f, -1.0f, 0.0f};

    void SetUp() override {
        startNpcsRepeatably(m);
        s.load(-R, -R, R, R);
        world.sky.timeOfDay = 0.25f;  // noon
    }
    void TearDown() override {
        restoreNpcSteps();
        g_npcHooks = NpcHooks{};
        scriptNpcRand(nullptr);
    }
    // One layer of b over the whole square with its top at local height y.
    void surface(BlockType b, int y = TOP) { s.fill(-R, y, -R, R, y, R, b); }
    glm::vec3 eye() const { return s.pt(0.5f, EYE, 0.5f); }
    // A local horizontal direction as a view vector.
    glm::vec3 look(float x, float z) const { return s.dir(x, z); }
    // Every roll of the manager's roll source gives v.
    static void rollsGive(int v) {
        scriptNpcRand([v] { return v; });
    }
    void clear() {
        m.removeIf([](const NPC&) { return true; });
    }
    NpcId add(MobKind kind, glm::vec3 pos) {
        NPC n;
        n.kind = kind;
        n.pos = pos;
        n.target = pos;
        n.stateTimer = 100.0f;
        return m.admit(n);
    }
    // Runs `passes` natural passes, handing each new NPC to `seen` and
    // clearing the list after each so no cap is reached.
    void naturalRuns(int passes, const glm::vec3& view, const std::function<void(const NPC&)>& seen) {
        for (int i = 0; i < passes; ++i) {
            const size_t before = m.npcs.size();
            MobSpawner::naturalPass(m, world, eye(), view);
            for (size_t k = before; k < m.npcs.size(); ++k) seen(m.npcs[k]);
            clear();
        }
    }
};
