#pragma once
#include <gtest/gtest.h>

#include <mutex>

#include "app/spawn_queues.h"
#include "core/notices.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "support/npc_start.h"
#include "support/world_fixture.h"

// A World with generation off and the chunks around the origin loaded (all
// Air), an NPC manager, empty queues and notices, repeatable rolls.
struct StepsWorld : ::testing::Test {
    World world{WorldThreads::None};
    NPCManager m;

    void SetUp() override {
        startNpcsRepeatably(m);
        for (int cx = -6; cx <= 6; ++cx)
            for (int cz = -6; cz <= 6; ++cz) addChunk(world, cx, cz);
        clearQueues();
        g_questNotifs.clear();
    }
    void TearDown() override {
        clearQueues();
        g_questNotifs.clear();
        restoreNpcSteps();
        g_npcHooks = NpcHooks{};
        scriptNpcRand(nullptr);
    }
    static void clearQueues() {
        std::lock_guard<std::mutex> lk(g_pendingSpawnMtx);
        g_pendingSpawns.clear();
        g_pendingDungeonSpawns.clear();
        g_pendingFortressSpawns.clear();
        g_pendingGolemSpawns.clear();
        g_pendingCavernSpawns.clear();
        g_pendingPirateSpawns.clear();
    }
    // A flat floor of Stone with its top at y.
    void floor(int y, int r = 90) {
        for (int x = -r; x <= r; ++x)
            for (int z = -r; z <= r; ++z) poke(world, x, y, z, B_STONE);
    }
    NPC& only(NpcId id) {
        NPC* n = m.find(id);
        EXPECT_NE(n, nullptr);
        return *n;
    }
    bool noticeShown(const std::string& text) const {
        for (const QuestNotif& q : g_questNotifs)
            if (q.text == text) return true;
        return false;
    }
};
