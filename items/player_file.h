#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "guilds/home_data.h"

class Player;
struct Inventory;
class PlayerInventory;
class EquipmentManager;

constexpr int ACHIEVEMENT_COUNT = 44;

// What the player file carries and where it lives in the running game. Any
// target may be null: its values are written as zeros (or left out where the
// file says so) and skipped on reading.
struct PlayerFileTargets {
    Player* player = nullptr;
    Inventory* hotbar = nullptr;
    PlayerInventory* bag = nullptr;
    EquipmentManager* equipment = nullptr;
    // Kills, fish caught, crops harvested, meals cooked, ranged kills, magic kills.
    int* counters[6] = {};
    // Steps taken, blocks placed, blocks broken, chunks traversed.
    int64_t* wideStats[4] = {};
    int32_t* narrowStats = nullptr;  // the 7 counters saved after them, in a row
    std::function<bool(int index)> achievementUnlocked;
    std::function<void(int index, bool unlocked)> setAchievementUnlocked;
    int* vaultCoins = nullptr;
    std::unordered_map<std::string, HomeData>* homes = nullptr;
};

// The text of the player file. Floats keep nine significant digits, so every
// value reads back exactly. After the classic rows a tagged section keeps what
// makes each carried item its own (scroll level, badge, upgrades, imbues,
// enchantments, gems, spell name); a reader that stops before it loses nothing else.
std::string formatPlayerFile(const PlayerFileTargets& t);

// Reads the text into the targets. Counts are bounded (bag 36, equipment 8,
// enchantments 3) and values range-checked; reading stops at the first value
// that does not parse, leaving everything after it as it was.
void parsePlayerFile(const std::string& text, const PlayerFileTargets& t);

// path is the save path + ".player". Written whole through a temporary file
// and a rename; false (and the previous file kept) when that failed.
bool savePlayerFile(const std::string& path, const PlayerFileTargets& t);
// savePath is the world's save path; ".player" is appended. False when the
// path is empty or the file cannot be read; nothing changes then.
bool loadPlayerFile(const std::string& savePath, const PlayerFileTargets& t);
