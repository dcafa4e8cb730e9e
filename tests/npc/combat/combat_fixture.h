#pragma once
#include "app/network_wiring.h"
#include <deque>
#include <string>
#include <vector>

#include "core/combat_globals.h"
#include "core/projectile_hooks.h"
#include "npc/combat/bow_parry.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/kills.h"
#include "npc/combat/melee.h"
#include "input/combat/press_roads.h"
#include "environment/combat/projectile_hits.h"
#include "npc/combat/siege.h"
#include "input/combat/view_pick.h"
#include "input/interact/interact_fixture.h"
#include "items/kill_counters.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"

// The click fixture with creatures and the fighting wired as the running
// game wires it: a scripted random source (99 when the script runs out: no
// critical, no sidestep), a settable clock and hooks that record what the
// blows tell the other subsystems.
struct CombatGame : InteractGame {
    NPCManager npcs;
    std::deque<int> rolls;
    double now = 100.0;
    bool rightHeld = false;
    std::vector<std::pair<NpcId, float>> npcDamage;
    std::vector<std::pair<uint32_t, float>> playerDamage;
    std::vector<MobKind> questKills;
    std::vector<int> achievementsSent;
    int murders = 0;

    void SetUp() override {
        InteractGame::SetUp();
        g_npcs = &npcs;
        resetCombatState();
        resetKillCounters();
        g_projectiles.clear();
        g_confetti.clear();
        g_parryActive = g_parryJustTriggered = false;
        g_parryTimer = g_parryCooldown = 0.0f;
        g_interactHooks.rand = [this] {
            if (rolls.empty()) return 99;
            const int r = rolls.front();
            rolls.pop_front();
            return r;
        };
        g_interactHooks.leftAttack = leftAttackRoad;
        g_interactHooks.creatureUnderCrosshair = rightPressCreature;
        g_interactHooks.fireSiege = fireSiege;
        g_projectileHooks = ProjectileHooks{};
        g_projectileHooks.hitCreature = projectileHitCreature;
        CombatHooks& c = g_combatHooks;
        c = CombatHooks{};
        c.clock = [this] { return now; };
        c.rightButtonHeld = [this] { return rightHeld; };
        c.sendNpcDamage = [this](NpcId id, float d) { npcDamage.emplace_back(id, d); };
        c.sendPlayerDamage = [this](uint32_t id, float d) { playerDamage.emplace_back(id, d); };
        c.questKill = [this](MobKind k) { questKills.push_back(k); };
        c.murder = [this] { ++murders; };
        g_sendAchievementUnlock = [this](int i) { achievementsSent.push_back(i); };
    }

    void TearDown() override {
        Network::get().serverHost = nullptr;
        Network::get().sendSeam = Network::get().enetRoad();
        Network::get().hooks.hologramHandler = NetworkHooks{}.hologramHandler;
        g_combatHooks = CombatHooks{};
        g_projectileHooks = ProjectileHooks{};
        g_sendAchievementUnlock = nullptr;
        g_projectiles.clear();
        g_npcs = nullptr;
        InteractGame::TearDown();
    }

    // A multiplayer game as the unlocks and messages see it.
    void hosting() {
        static int fakeHost;
        Network::get().serverHost = reinterpret_cast<ENetHost*>(&fakeHost);
        // What the endpoint sends lands with the click's packets.
        Network::get().sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool) { packets.emplace_back(d, d + n); };
        installNetworkHandlers(Network::get());
    }

    // A creature of the kind standing at pos with a plain genome (defence 0).
    NPC& add(MobKind kind, glm::vec3 pos, float hp = 20.0f) {
        NPC n;
        n.kind = kind;
        n.pos = pos;
        n.hp = n.maxHp = hp;
        n.disposition = static_cast<uint8_t>(mobDesc(kind).disposition);
        n.genome.genes[6] = 0.0f;
        const NpcId id = npcs.admit(n);
        EXPECT_NE(id, NO_NPC);
        return *npcs.find(id);
    }
    // The creature three blocks ahead of the player, looked at.
    NPC& ahead(MobKind kind, float hp = 20.0f) {
        NPC& n = add(kind, glm::vec3(0.5f, FLOOR_Y + 1.0f, 3.5f), hp);
        lookAt(glm::vec3(0.5f, FLOOR_Y + 1.5f, 3.5f));
        return n;
    }
    NPC& byId(NpcId id) { return *npcs.find(id); }
    int coins() const { return static_cast<int>(bag.countItem(IT_COIN)); }
};
