#pragma once
#include "combat_fixture.h"
#include "core/chat_log.h"
#include "npc/combat/ability_timers.h"

// The fighting fixture with the ability clocks and the chat log at rest.
struct AbilityGame : CombatGame {
    static void rest() {
        g_alignAbilityCooldown = g_fortifyTimer = g_chaosSurgeTimer = g_chaosSurgeTickAccum = 0.0f;
        g_chatLog.clear();
    }
    void SetUp() override {
        CombatGame::SetUp();
        rest();
    }
    void TearDown() override {
        rest();
        CombatGame::TearDown();
    }
};
