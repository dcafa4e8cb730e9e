#pragma once
#include "body_fixture.h"
#include "core/combat_globals.h"
#include "core/game_globals.h"
#include "items/player.h"
#include "support/npc_steps.h"

// The body fixture with a player standing on the ground, the brain's and the
// tick's own rules switched off and the manager's rolls repeatable.
struct BrainWorld : BodyWorld {
    static constexpr float FEET = TOP + 1.0f;
    static constexpr float EYE = 1.6f;  // eye above the feet while walking
    Player player;

    void SetUp() override {
        BodyWorld::SetUp();
        seedNpcRand(7);
        scriptNpcRand(nullptr);
        g_npcTickSteps = NpcTickSteps{};
        switchOffNpcSteps();
        g_npcHitPushX = g_npcHitPushZ = 0.0f;
        g_parryActive = g_parryJustTriggered = false;
        m.player = &player;
        world.sky.timeOfDay = 0.75f;  // night: no undead burn unless a test asks
    }
    void TearDown() override {
        restoreNpcSteps();
        scriptNpcRand(nullptr);
        g_player = nullptr;
        g_npcHitPushX = g_npcHitPushZ = 0.0f;
        g_parryActive = g_parryJustTriggered = false;
        BodyWorld::TearDown();
    }
    // Every roll of the manager's roll source gives v.
    static void rollsGive(int v) {
        scriptNpcRand([v] { return v; });
    }
    // The player's eye over the local ground point (x, z).
    glm::vec3 eye(float x, float z) const { return s.pt(x, FEET + EYE, z); }
    // An NPC of the kind on the ground at local (x, z), with its kind's temper.
    NPC& put(MobKind kind, float x, float z) {
        NPC n = body(kind, x, FEET, z);
        n.disposition = static_cast<uint8_t>(mobDesc(kind).disposition);
        n.onGround = true;
        n.stateTimer = 100.0f;
        return *m.find(m.admit(n));
    }
};
