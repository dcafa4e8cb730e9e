#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "guilds/home_data.h"
#include "items/item_stack.h"
#include "items/player_counters.h"

class Player;
struct Inventory;
class PlayerInventory;
class EquipmentManager;
struct Camera;

constexpr int ACHIEVEMENT_COUNT = 44;

// What the player file carries and where it lives in the running game. Any
// target may be null: its values are written as zeros (or left out where the
// file says so) and skipped on reading.
struct PlayerFileTargets {
    Player* player = nullptr;
    Inventory* hotbar = nullptr;
    PlayerInventory* bag = nullptr;
    EquipmentManager* equipment = nullptr;
    // The character screen's hand: written where closing the screen would put
    // it, or as the hand when neither its slot nor the bag has room.
    ItemStack* hand = nullptr;
    // Where each counter row lives, by key (see items/player_counters.h);
    // null: every counter is carried.
    const CounterTable* counters = nullptr;
    // Values of counters no row keeps, and rows this build does not know;
    // null: they are written as 0 and dropped on reading.
    CarriedCounters* carried = nullptr;
    std::unordered_map<std::string, HomeData>* homes = nullptr;
    // The player's quest log, kept by the quest code above this file, as one
    // line of text in the QUESTS section after the tiers. writeQuests gives
    // that line; readQuests is called once at the end of every read with the
    // section's line, or "" when the file has none or reading stopped before
    // it. writeQuests null: no section written; readQuests left as it is:
    // the line is dropped.
    std::function<std::string()> writeQuests;
    std::function<void(const std::string&)> readQuests = [](const std::string&) {};
    // The quest turn-in counters, kept by the same code, as one line in the
    // QUEST-COUNTS section after the quest log; read like the log: once at
    // the end of every read, "" when the file has none.
    std::function<std::string()> writeQuestCounts;
    std::function<void(const std::string&)> readQuestCounts = [](const std::string&) {};
    // The way the player looks (yaw and pitch), kept in a VIEW section
    // after the quests; null: none written, none read.
    Camera* view = nullptr;
};

// The quest code's side of the player file, filled at start-up; the running
// game's targets (items/player_file_hooks.h) carry them.
struct PlayerFileHooks {
    std::function<std::string()> writeQuests;
    std::function<void(const std::string&)> readQuests = [](const std::string&) {};
    std::function<std::string()> writeQuestCounts;
    std::function<void(const std::string&)> readQuestCounts = [](const std::string&) {};
};
extern PlayerFileHooks g_playerFileHooks;

// The text of the player file. Floats keep nine significant digits, so every
// value reads back exactly. After the classic rows a tagged section keeps what
// makes each carried item its own (scroll level, badge, upgrades, imbues,
// enchantments, gems, spell name), then a COUNTERS section with every
// counter row that has no place among the classic rows, one "key count
// values..." line each; a reader that stops before them loses nothing else.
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
