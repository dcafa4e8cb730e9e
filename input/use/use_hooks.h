#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/hook_flags.h"
#include "world/block_type.h"

class PlayerInventory;

// Seams through which the use keys reach the subsystems that own what is
// used (the other players come through the combat's list): the circuitry's smart blocks and devices, guilds,
// the party and leaderboard, books, the oracle and the action blocks' model.
// Each slot is set once by its owner. The questions start with the answer of
// a game without their owner (no record, no cabinet, no post, no guild, no
// wallet, a party of one, no leaderboard rows) and the actions do nothing;
// where a missing owner must also keep the branch silent (the coin slot, the
// wireless devices, the display case, the tube, the relay, the uplink), the
// slot stays empty until filled and its reader skips the branch.
// A cell that names nothing: no cartridge beside it, no trade post on it.
inline std::string noCellName(glm::ivec3) { return std::string(); }
// A block nothing answers: no smart block took the press.
inline bool noBlockTaken(glm::ivec3, BlockType) { return false; }
// An action on a cell nobody carries out.
inline void noCellAction(glm::ivec3) {}

struct UseHooks {
    // Smart blocks.
    std::function<bool(BlockType b)> isCircuitryBlock = [](BlockType) { return false; };
    std::function<bool(glm::ivec3 cell, BlockType b)> tryInteract = noBlockTaken, tryOpenPeriphUI = noBlockTaken;
    // The arcade-start flag of the last peripheral opening, cleared on reading.
    std::function<bool(glm::ivec3& cabinet)> takeArcadeStart = [](glm::ivec3&) { return false; };
    // The handycam: held in hand; E with (cell, block) or with no block (block 0).
    std::function<bool()> handycamHeld = answerNo;
    std::function<bool(glm::ivec3 cell, BlockType b, glm::vec3 eye, glm::vec3 front, float gameTime)> eKeyHandycam =
        [](auto&&...) { return false; };
    // The camera drone: flying, and its launch from a Cinema Camera block.
    std::function<bool()> droneActive = answerNo;
    std::function<void(glm::ivec3 cell)> launchDrone = noCellAction;

    // Shop chests: the record's owner (nullopt: no record), the wallet
    // address the player uses, and filling the open shop screen from the record.
    std::function<std::optional<std::string>(glm::ivec3 cell)> shopChestOwner = [](glm::ivec3) {
        return std::optional<std::string>();
    };
    std::function<std::string()> activeWallet = [] { return std::string(); };  // empty: no wallet
    std::function<void(glm::ivec3 cell, PlayerInventory& bag)> fillShopScreen = [](auto&&...) {};

    // Devices of the E key.
    struct ArcadeView {
        bool playing = false;
        std::string cartridge;
        int score = 0, best = 0;  // the running game's score and the cabinet's best
    };
    std::function<std::optional<ArcadeView>(glm::ivec3 cell)> arcade = [](glm::ivec3) {
        return std::optional<ArcadeView>();
    };
    std::function<std::string(glm::ivec3 cell)> adjacentCartridge = noCellName;  // empty: none
    std::function<std::string(glm::ivec3 cell)> arcadeInsertCoin;   // error text, empty on success
    std::function<std::string(glm::ivec3 cell)> cycleCartridge = noCellName;  // the new name, empty: none
    std::function<bool(glm::ivec3 cell)> tubePowered;
    std::function<void(glm::ivec3 cell)> toggleRelay;
    std::function<bool(glm::ivec3 cell)> relayOn;
    std::function<void(glm::ivec3 cell, const std::string& message)> wirelessBroadcast;
    std::function<void(glm::ivec3 cell)> wirelessCycleChannel;
    std::function<int(glm::ivec3 cell)> wirelessChannel;
    struct DisplayCaseView {
        std::string label;
        BlockType block = B_AIR;
        uint8_t item = 0;
        int count = 0;
    };
    std::function<std::optional<DisplayCaseView>(glm::ivec3 cell)> displayCase;
    std::function<void(glm::ivec3 cell)> guildAutoFillExhibits = noCellAction;

    // Guilds and claims.
    struct Guild {
        std::string id, name;
    };
    std::function<std::optional<Guild>(const std::string& id)> guildById = [](const std::string&) {
        return std::optional<Guild>();  // no guilds in the game
    };
    std::function<std::string(glm::ivec3 cell)> tradePostGuild = noCellName;  // empty: no registered post
    std::function<void(glm::ivec3 cell)> claimCell = noCellAction;

    // The action blocks' model: prompt, model text, NPC name, reply handler.
    std::function<void(const std::string& prompt, const std::string& model, const std::string& npcName,
                       std::function<void(const std::string& reply)> onReply)>
        fireActionBlockPrompt = [](const std::string&, const std::string&, const std::string&,
                                   std::function<void(const std::string&)>) {};

    // The right press's devices.
    std::function<int()> partySize = [] { return 1; };  // the roster with the local player; 1 alone
    struct FishRecord {
        std::string player, species;
        float sizeCm = 0.0f;
    };
    struct ExplorerRecord {
        std::string player;
        float distance = 0.0f;
    };
    std::function<std::vector<FishRecord>()> fishRecords = [] { return std::vector<FishRecord>(); };  // best first
    std::function<std::vector<ExplorerRecord>()> explorerRecords = [] {  // best first
        return std::vector<ExplorerRecord>();
    };
    std::function<void(glm::ivec3 shelf)> openLoreBook = noCellAction;
    std::function<float(glm::ivec3 cell)> oracleSignal;           // 0..1
};

extern UseHooks g_useHooks;
