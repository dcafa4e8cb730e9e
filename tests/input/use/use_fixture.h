#pragma once
#include <GLFW/glfw3.h>

#include "input/interact/interact_fixture.h"
#include "npc/combat/combat_state.h"
#include "core/input_hooks.h"
#include "body/input_seam.h"
#include "input/screen_hotkey_steps.h"
#include "input/use/use_hooks.h"
#include "input/use/use_state.h"
#include "net/network.h"
#include "net/trade/trade_state.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"

// The click game with the use keys installed, an NPC list, a 1280 x 720
// framebuffer, and every panel and device state cleared.
struct UseGame : InteractGame {
    NPCManager npcs;

    void SetUp() override {
        InteractGame::SetUp();
        g_useHooks = UseHooks{};
        g_combatHooks.remotePlayers = CombatHooks{}.remotePlayers;
        g_inputHooks = InputHooks{};
        inputSeam().framebufferSize = [](int& w, int& h) {
            w = 1280;
            h = 720;
        };
        g_npcs = &npcs;
        g_mount = MountState{};
        g_hoverBlocks.clear();
        g_siegeManned = false;
        g_arrowSlitCooldown = 0.0f;
        g_fishContest = FishContest{};
        g_obeliskCapture = ObeliskCapture{};
        g_projectiles.clear();
        g_npcMenuOpen = g_companionPanelOpen = g_builderPanelOpen = g_playerActionOpen = false;
        g_bankOpen = g_billboardOpen = g_oracleOpen = g_tradeOpen = g_nbtOpen = false;
        g_npcMenuTarget = g_companionPanelTarget = g_playerActionPeer = 0;
    }
    void TearDown() override {
        g_useHooks = UseHooks{};
        g_combatHooks.remotePlayers = CombatHooks{}.remotePlayers;
        g_inputHooks = InputHooks{};
        resetInputSeam();
        g_npcs = nullptr;
        g_hoverBlocks.clear();
        InteractGame::TearDown();
    }

    void pressE() { g_screenHotkeySteps.interact(); }  // what the E key runs
    NPC& addNpc(MobKind kind, glm::vec3 pos) {
        NPC n;
        n.kind = kind;
        n.pos = pos;
        return *npcs.find(npcs.admit(n));
    }
    void put(glm::ivec3 c, BlockType b) { world.setBlock(c.x, c.y, c.z, b); }
    // Looks level along +z from the eye (the player stands at x = z = 0.5).
    void lookAhead() { camera.front = glm::vec3(0.0f, 0.0f, 1.0f); }
};

// A multiplayer game for the players' rays (the network's hosts are only
// ever tested for null).
struct FakeHosting {
    int fakeHost = 0;
    FakeHosting() { Network::get().serverHost = reinterpret_cast<ENetHost*>(&fakeHost); }
    ~FakeHosting() { Network::get().serverHost = nullptr; }
};
