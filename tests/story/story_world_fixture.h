#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/game_globals.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "story/quest_chains.h"
#include "story/quest_log.h"
#include "world/world.h"

// A world without workers (chunks are generated on this thread when asked
// for), its NPCs as the game's, an empty quest log and a fresh quest chain.
struct StoryWorld : testing::Test {
    World world{WorldThreads::None};
    NPCManager npcs;

    void SetUp() override {
        g_world = &world;
        g_npcs = &npcs;
        g_playerQuestLog.clear();
        g_questChainIndex = 0;
        seedNpcRand(125);
    }
    void TearDown() override {
        g_playerQuestLog.clear();
        g_questChainIndex = 0;
        g_npcs = nullptr;
        g_world = nullptr;
    }
    // A quest giver of no quest: a plain Human, or a scholarly one.
    NpcId giver(const std::string& title, glm::vec3 pos = {0.5f, 80.0f, 0.5f}, bool scholarly = false) {
        NPC n;
        n.kind = MobKind::Human;
        n.name = title;
        n.pos = pos;
        n.trait = scholarly ? 6 : 0;
        return npcs.admit(std::move(n));
    }
    int countTitled(const std::string& title) const {
        int c = 0;
        for (const NPC& n : npcs.npcs) c += n.name == title;
        return c;
    }
    const NPC* titled(const std::string& title) const {
        for (const NPC& n : npcs.npcs)
            if (n.name == title) return &n;
        return nullptr;
    }
};
