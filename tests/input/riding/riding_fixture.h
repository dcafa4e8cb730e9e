#pragma once
#include <cmath>
#include <set>

#include <GLFW/glfw3.h>

#include "core/panel_flags.h"
#include "body/input_seam.h"
#include "input/riding/install_riding.h"
#include "input/interact/interact_fixture.h"
#include "npc/npc_manager.h"

// The click game with a 12 x 12 pool (water at y = FLOOR_Y, x and z 0..11)
// in the stone floor, an NPC list, the riding step installed and held keys
// faked.
struct RidingGame : InteractGame {
    static constexpr int POOL = 12;
    std::set<int> keys;
    NPCManager npcs;

    void SetUp() override {
        InteractGame::SetUp();
        for (int x = 0; x < POOL; ++x)
            for (int z = 0; z < POOL; ++z) world.setBlock(x, FLOOR_Y, z, B_WATER);
        g_pauseMenuOpen = false;
        g_npcs = &npcs;
        g_mount = MountState{};
        inputSeam().keyDown = [this](GLFWwindow*, int key) { return keys.count(key) > 0; };
    }
    void TearDown() override {
        resetInputSeam();
        g_npcs = nullptr;
        g_mount = MountState{};
        InteractGame::TearDown();
    }

    // The two riding steps of a frame.
    void step(float dt) {
        rideStep(dt);
        cartsAndBlobsStep(dt);
    }
    void run(float seconds, float dt = 0.05f) {
        for (long i = std::lround(seconds / dt); i > 0; --i) step(dt);
    }
    void fillHotbar() {
        for (HotbarSlot& s : hotbar.slots) s = HotbarSlot{B_STONE, 64};
    }
    void fillBag() {
        for (BagSlot& s : bag.bag) {
            s = BagSlot{};
            s.block = B_DIRT;
            s.count = 64;
        }
    }
};
