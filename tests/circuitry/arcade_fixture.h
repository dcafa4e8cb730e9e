#pragma once
#include <GLFW/glfw3.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "circuitry/circuitry.h"
#include "circuitry/circuitry_rules.h"
#include "core/notices.h"
#include "body/input_seam.h"
#include "items/vault_coins.h"

// A fresh circuitry object whose placement rules are the arcade's and the
// exhibits' own, on this object; keys come from `held` through the input
// seam, and the vault and the notices start empty.
struct ArcadeTest : ::testing::Test {
    Circuitry c;
    std::set<int> held;
    ArcadeTest() {
        g_circuitryRules = CircuitryRules{};
        inputSeam().keyDown = [this](GLFWwindow*, int key) { return held.count(key) > 0; };
        g_vaultCoins = 0;
        g_questNotifs.clear();
    }
    ~ArcadeTest() override {
        g_circuitryRules = CircuitryRules{};
        resetInputSeam();
        g_vaultCoins = 0;
        g_questNotifs.clear();
    }
    void place(glm::ivec3 p, BlockType b) { c.notifyBlockPlaced(p, b); }
    void remove(glm::ivec3 p) { c.notifyBlockBroken(p); }
    int notices(const std::string& prefix) const {
        int n = 0;
        for (const QuestNotif& q : g_questNotifs) n += q.text.rfind(prefix, 0) == 0;
        return n;
    }
};
