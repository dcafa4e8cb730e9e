#pragma once
#include <initializer_list>

#include <gtest/gtest.h>

#include "circuitry/circuitry.h"
#include "ui/circuitry/circuitry_screen_state.h"

// A fresh circuitry object per test, with its screens scrolled as a fresh
// game has them, and a fixed wall clock; blocks are reported placed through
// the same entry point the game uses.
struct CircuitryTest : ::testing::Test {
    Circuitry c;
    CircuitryTest() {
        c.nowMs = [] { return int64_t{1234}; };
        g_circuitryScreenState = CircuitryScreenState{};
    }
    ~CircuitryTest() override { g_circuitryScreenState = CircuitryScreenState{}; }
    void place(glm::ivec3 p, BlockType b) { c.notifyBlockPlaced(p, b); }
    // A straight run of `n` blocks of kind b from `from` along `step`.
    void line(glm::ivec3 from, glm::ivec3 step, int n, BlockType b) {
        for (int i = 0; i < n; ++i) place(from + step * i, b);
    }
    BlockType kind(glm::ivec3 p) const {
        auto it = c.blockTypes.find(p);
        return it == c.blockTypes.end() ? B_AIR : it->second;
    }
    bool hasTimer(glm::ivec3 p) const { return c.activationTimers.count(p) > 0; }
    float timer(glm::ivec3 p) const { return c.activationTimers.at(p); }
};
