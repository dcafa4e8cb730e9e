/*
 * Gives a test a manager that acts the same on each run: the rolls are seeded and the clock stands
 * at 0. Roll script and hooks are globals, so they are reset on both sides of the test.
 */
#pragma once
#include <gtest/gtest.h>

#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"

// A fresh manager with repeatable rolls and no hooks.
struct NpcGame : ::testing::Test {
    NPCManager m;

    void SetUp() override {
        seedNpcRand(7);
        reseedRng(11);
        scriptNpcRand(nullptr);
        g_npcHooks = NpcHooks{};
        m.clock = [] { return 0.0; };
    }
    void TearDown() override {
        scriptNpcRand(nullptr);
        g_npcHooks = NpcHooks{};
    }
    // Every roll gives v.
    static void rollsGive(int v) {
        scriptNpcRand([v] { return v; });
    }
    NpcId admitKind(MobKind k, glm::vec3 pos = glm::vec3(0.0f)) {
        NPC n;
        n.kind = k;
        n.pos = pos;
        return m.admit(n);
    }
    // The assertion also ends the loop: it returns from fill once admit gives NO_NPC.
    void fill(size_t count) {
        while (m.npcs.size() < count) ASSERT_NE(admitKind(MobKind::Sheep), NO_NPC);
    }
};
