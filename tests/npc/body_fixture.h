#pragma once
#include <gtest/gtest.h>

#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "npc/npc_hooks.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "support/world_fixture.h"

// A real World with generation off and a stone ground whose top is local
// height 60, built once as given and once mirrored to negative x and z
// (the test parameter). Sent block packets are recorded.
struct BodyWorld : ::testing::TestWithParam<bool> {
    static constexpr int TOP = 60;
    static constexpr float DT = 1.0f / 15.0f;
    World world{WorldThreads::None};
    Scene s{world, {0, 0, 0}, GetParam()};
    NPCManager m;
    std::vector<std::vector<uint8_t>> sent;

    void SetUp() override {
        reseedRng(5);
        g_npcHooks = NpcHooks{};
        g_interactHooks = InteractHooks{};
        g_blockEditHooks = BlockEditHooks{};
        g_interactHooks.sendToPeers = [this](const uint8_t* d, size_t n) { sent.emplace_back(d, d + n); };
        m.clock = [] { return 0.0; };
        s.load(-2, -2, 33, 33);
        s.ground(-2, -2, 33, 33, TOP, B_STONE, 4);
    }
    void TearDown() override {
        g_interactHooks = InteractHooks{};
        g_blockEditHooks = BlockEditHooks{};
        g_npcHooks = NpcHooks{};
    }
    // An NPC of the kind standing at the local point.
    NPC body(MobKind kind, float x, float y, float z) const {
        NPC n;
        n.kind = kind;
        n.pos = s.pt(x, y, z);
        n.target = n.pos;
        return n;
    }
    glm::vec3 local(const NPC& n) const { return s.local(n.pos); }
    bool embedded(const NPC& n) {
        const MobDesc& d = mobDesc(n.kind);
        return NPCManager::collidesWithWorld(n.pos, d.width * 0.5f, d.height, world);
    }
};
