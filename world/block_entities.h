#pragma once
// State kept per block position beside the chunks (so it survives unloading):
// chests, furnaces, cauldrons, billboards, action blocks, guild blocks,
// territory obelisks and exhibit dioramas.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "world/block_type.h"
#include "world/item_type.h"

// One storage slot: a block slot (item 0), an item slot (block Air), or empty (count 0).
struct ChestSlot {
    BlockType block = B_AIR;
    int32_t count = 0;
    ItemType item = IT_NONE;
};

constexpr int CHEST_SLOTS = 27;
using ChestContents = std::array<ChestSlot, CHEST_SLOTS>;

struct FurnaceContents {
    ChestSlot input;
    ChestSlot fuel;
    ChestSlot output;
    float progress = 0.0f;  // seconds of work on the current input
    float fuelLeft = 0.0f;  // seconds of burn left
};

struct CauldronContents {
    int32_t herb1 = 0;  // ItemType values, 0 empty
    int32_t herb2 = 0;
    float brewTime = 0.0f;  // a brew finishes at 5 s
    bool brewing = false;
    int32_t stationData = 0;  // kept by the cauldron station
};

struct BillboardData {
    std::string owner;
    std::string text;
};

struct ActionBlockData {
    std::string owner;
    std::string promptTemplate;
    std::string lastResponse;
    float cooldown = 10.0f;
    float cooldownLeft = 0.0f;
    bool enabled = true;
};

struct GuildBlockData {
    std::string owner;
    std::string guildId;
    std::string guildName;
};

struct ObeliskData {
    std::string ownerGuildId;  // empty: neutral
    std::string guildName;
    glm::vec3 color{0.6f, 0.6f, 0.6f};
};

// A creature captured by a diorama, replayed around the block.
struct DioramaGhost {
    glm::vec3 offset{0.0f};  // from the diorama block's centre
    float yaw = 0.0f;
    uint8_t kind = 0;
    uint8_t emote = 0;
};

struct DioramaData {
    std::string owner;
    std::string caption;
    std::vector<DioramaGhost> ghosts;
    float replayTime = 0.0f;  // loops 0..8 s
};

// The text of the ".guildblocks" side-car: one guild block a line.
struct GuildBlockEntry {
    glm::ivec3 pos{0};
    GuildBlockData data;
};
std::string formatGuildBlocks(const std::vector<GuildBlockEntry>& entries);
// Reads every well-formed line; malformed lines are skipped.
std::vector<GuildBlockEntry> parseGuildBlocks(const std::string& text);
