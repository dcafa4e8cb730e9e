#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "core/mob_kind.h"
#include "npc/combat/siege_state.h"
#include "core/npc_types.h"

struct NPC;

// The fighting state of the running game, main thread only.

// One blow on a creature: who struck (player id, 0 the host) and when.
struct ComboHitRecord {
    uint32_t attacker = 0;
    double time = 0.0;
};

// Melee combo: strikes in a row, seconds left to extend it, seconds left to
// show the counter on the HUD.
extern int g_comboCount;
extern float g_comboTimer;
extern float g_comboDisplay;
// The damage factor of a blow that makes a combo of n strikes: +0.1 a
// strike after the first, counted up to 8 strikes (the HUD shows the same).
float comboDamageFactor(int n);
// The two latest blows on each creature (by NPC id), older first. The party
// combo reads them; entries of NPCs that are gone are forgotten.
extern std::unordered_map<NpcId, std::array<ComboHitRecord, 2>> g_comboHits;
// Seconds until a blow on another player may land.
extern float g_pvpAttackCooldown;

// Bow: drawn flag, draw strength 0..1, seconds until the next shot.
extern bool g_bowDrawn;
extern float g_bowCharge;
extern float g_bowCooldown;
// The right button as the parry gate last saw it: a parry needs a fresh press.
extern bool g_parryButtonWas;

// Multiplayer state the blows read: the player stands in a PvP zone, the
// party's other members, and the red flash of a struck player (seconds).
extern bool g_pvpTerritory;
extern std::unordered_set<uint32_t> g_partyPeerIDs;
extern std::unordered_map<uint32_t, float> g_pvpHitFlash;

// Another player as the PvP pick sees it.
struct RemotePlayerRef {
    uint32_t id = 0;
    glm::vec3 pos{0.0f};  // the reported position (the eye)
};

// Seams to subsystems that build on the blows: each slot is set once by the
// code that owns it; an empty slot does nothing (as if that subsystem had
// nothing to say). The questions the press roads and the hits ask start with
// the answer of a game without their owner (no other players, no handycam
// carried, no bark stripped) and the press on a creature does nothing.
// The game's own answers of the two test seams below: the right mouse button
// on g_window (false without a window), and glfwGetTime.
bool rightButtonOnWindow();
double glfwCombatSeconds();

struct CombatHooks {
    // Multiplayer: the damage a creature (by its stable id) or a player took
    // from the local player, and the others to strike at.
    std::function<void(NpcId npc, float damage)> sendNpcDamage = [](auto&&...) {};
    std::function<void(uint32_t player, float damage)> sendPlayerDamage = [](auto&&...) {};
    std::function<std::vector<RemotePlayerRef>()> remotePlayers = [] { return std::vector<RemotePlayerRef>(); };
    // Quests: the one kill counter (kill steps, their notices, the sync).
    std::function<void(MobKind kind)> questKill = [](MobKind) {};
    // Notoriety: the local player murdered a Human.
    std::function<void()> murder = [] {};
    // Guild wars: a guard of this guild fell to the local player.
    std::function<void(const std::string& guardGuild)> guardKilled = [](const std::string&) {};
    // Mods: an NPC (index in the list, -1 when not found) took damage.
    std::function<void(int index, float* hp)> modNpcDamage = [](auto&&...) {};
    // Narrator: an achievement the player earned.
    std::function<void(const char* name, const char* description)> narratorAchievement;
    // Circuitry: a carried handycam is thrown; true when one was carried.
    std::function<bool(glm::vec3 eye, glm::vec3 front)> throwHandycam = [](auto&&...) { return false; };
    // What a right press does to the picked creature (companion, taming,
    // trading uses). The press ends at the creature either way.
    std::function<void(NPC& npc, size_t index)> pressOnCreature = [](auto&&...) {};
    // World bosses: whether the Ancient Treant at this NPC index is named by
    // a boss record whose bark has been stripped.
    std::function<bool(size_t npcIndex)> treantBarkStripped = [](size_t) { return false; };
    // The frame clock: time runs at `factor` for `seconds` of real time.
    std::function<void(float factor, float seconds)> slowMotion = [](auto&&...) {};
    // Test seam: whether the right mouse button is held now (the game's own:
    // GLFW on g_window).
    std::function<bool()> rightButtonHeld = rightButtonOnWindow;
    // Test seam: seconds on the game's clock (the game's own: glfwGetTime).
    std::function<double()> clock = glfwCombatSeconds;
};
extern CombatHooks g_combatHooks;

double combatClock();
bool rightButtonHeld();
// The local player's id in a multiplayer game (0 the host, and offline).
uint32_t localPlayerId();

// Everything above back to its start (a new game; tests).
void resetCombatState();
