#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/hook_flags.h"

// The fifteen skills a player trains, in their fixed order.
enum SkillID : uint8_t {
    COMBAT = 0,
    RANGED,
    MAGIC,
    WOODCUTTING,
    MINING,
    FORGING,
    CRAFTING,
    CHEMISTRY,
    COOKING,
    FIREMAKING,
    AGILITY,
    FISHING,
    HORTICULTURE,
    THIEVING,
    TRADING,
};
constexpr int SKILL_COUNT = 15;
extern const char* const SKILL_NAMES[SKILL_COUNT];
// The two branches of each skill chosen at level 20: entry 2 * skill + branch (0 or 1).
extern const char* const SKILL_BRANCH_NAMES[2 * SKILL_COUNT];

constexpr int MAX_SKILL_LEVEL = 10000;

// Total experience each level needs; index L is level L (index 0 unused).
extern double s_xpTable[MAX_SKILL_LEVEL + 1];
extern bool s_xpTableBuilt;
void buildXPTable();
// The level an amount of experience gives, 1..10000.
int levelForXP(double xp);

// What a level change tells the world beyond the player record. Each is
// called only when set (the local name answers "" until set); the running
// game points them at the network, the mods and the mod scripts.
struct LevelUpHooks {
    // Multiplayer only: the "[Level Up] ..." text for the other players.
    std::function<bool()> inMultiplayer = answerNo;
    std::function<std::string()> localName = [] { return std::string(); };  // "Player" when empty
    std::function<void(const std::string& text)> broadcastGameEvent = [](const std::string&) {};
    // Every loaded mod's level hook, with {skill, new level}.
    std::function<void(int skill, int level)> modLevelHook = [](auto&&...) {};
    // The mod script event "levelUp" with "ev_skill" and "ev_level".
    std::function<void(int skill, int level)> scriptLevelUp = [](auto&&...) {};
};
extern LevelUpHooks g_levelUpHooks;
