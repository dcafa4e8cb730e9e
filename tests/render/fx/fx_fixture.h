#pragma once
// Fresh effect lists and hook slots around every case, and a repeatable
// C library generator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/projectile_hooks.h"
#include "npc/projectiles/projectile.h"

struct FxTest : ::testing::Test {
    void SetUp() override {
        std::srand(1234);
        g_projectiles.clear();
        g_confetti.clear();
        g_projectileHooks = ProjectileHooks{};
    }
    void TearDown() override {
        g_projectiles.clear();
        g_confetti.clear();
        g_projectileHooks = ProjectileHooks{};
    }
};
