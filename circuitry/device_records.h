#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "script/vm.h"
#include "world/block_entities.h"
#include "world/block_type.h"

// The records the circuitry's devices keep, one per placed block (or per
// launch, miner, payment, proposal or lottery). The devices that fill and
// read them arrive with their own code; the tables live in Circuitry.

struct ShopChestData {
    glm::ivec3 pos{0};
    std::string name;   // "Shop-" + x + "_" + z when placed
    std::string owner;  // the wallet address paid
    std::array<ChestSlot, 27> slots{};
    std::array<int32_t, 27> prices{};
    bool open = false;
};

struct CameraData {
    glm::ivec3 pos{0};
    std::string name;  // "CAM-%03d"
    float fov = 75.0f;
    bool enabled = true;
    glm::vec3 worldPos{0.0f};
    glm::vec3 lookDir{0.0f, 0.0f, 1.0f};
    std::vector<glm::vec2> motionPoints;
};

struct HandycamFrame {
    std::vector<uint8_t> image;
    int64_t elapsedMs = 0;
};

struct HandycamData {
    glm::ivec3 pos{0};
    std::string name;  // "HC-%03d"
    float fov = 75.0f;
    bool recording = false;
    int64_t recordStartMs = 0;
    std::vector<HandycamFrame> frames;  // at most 600
    glm::vec3 worldPos{0.0f};
    glm::vec3 lookDir{0.0f, 0.0f, 1.0f};
};

struct TelevisionData {
    glm::ivec3 pos{0};
    std::string text;
    std::string feedName;
    glm::ivec3 gridSize{1};
    glm::ivec3 gridOrigin{0};
    glm::ivec3 arcadePos{0};
    bool arcadeFeed = false;
    glm::ivec3 computerPos{0};  // (0, 0, 0): none
};

struct GhostFrame {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float yaw = 0.0f;  // radians
    float phase = 0.0f;
};

struct GhostReplay {
    glm::ivec3 pos{0};
    std::vector<GhostFrame> frames;  // at most 600
    int32_t frameIndex = 0;
    bool recording = false;
    bool playing = false;
    float stepTimer = 0.0f;
};

struct DisplayCaseData {
    glm::ivec3 pos{0};
    uint16_t block = 0;
    uint8_t item = 0;
    std::string label;
    int32_t count = 1;
};

struct PortalEntry {
    glm::ivec3 pos{0};
    bool warp = false;
    std::string partnerKey;  // "" while unpaired
    uint32_t placeOrder = 0;
};

struct PlayerZone {
    bool generated = false;
    glm::ivec3 returnGate{0};
    glm::vec3 spawn{0.0f};
    glm::vec3 returnPos{0.0f};
};

// The look of a gateway's camps, 0-7: grassland, desert, snow, jungle,
// volcanic, tropical shore, crystal, moss.
using BiomeTheme = uint8_t;

struct GatewayData {
    glm::ivec3 pos{0};
    BiomeTheme theme = 0;
    int32_t zoneCounter = 0;
    bool frameTested = false;
    std::unordered_map<std::string, PlayerZone> zones;
};

struct ArcadeData {
    static constexpr int SCREEN_W = 80, SCREEN_H = 45;
    ArcadeData() { screen.fill(0xFF000000u); }
    glm::ivec3 pos{0};
    std::string cartridge = "snake";
    std::array<uint32_t, SCREEN_W * SCREEN_H> screen{};  // pixel (x, y) at y * 80 + x, 0xAARRGGBB
    int32_t bestScore = 0;
    int32_t score = 0;
    bool playing = false;
    bool refundPending = false;
    float playTime = 0.0f;
    Script::VM vm;
    std::string romSource;
    std::vector<uint8_t> romCode;
    bool romLoaded = false;
    std::string lastError;
    int32_t frameCounter = 0;
    std::array<int32_t, 32> state{};  // the program's integers between frames
};

struct CartridgeData {
    glm::ivec3 pos{0};
    int32_t romIndex = 0;  // 0..4
};

struct SatelliteData {
    std::string name;   // "SAT-%d"
    std::string owner;  // the launching computer's IP, or "anonymous"
    float orbitHeight = 1000.0f;
    float orbitRadius = 3000.0f;
    float angularSpeed = 0.1f;
    float angle = 0.0f;
    bool inOrbit = false;
    float altitude = 0.0f;
    std::unordered_set<std::string> pendingRelays;
};

struct MinerRecord {
    std::string wallet;
    double realized = 0.0;
    uint64_t hashes = 0;
    int64_t startMs = 0;
    double hashRate = 0.0;
};

// One payment already applied to the balances.
struct PendingTx {
    std::string from;
    std::string to;
    double amount = 0.0;
    int64_t timeMs = 0;
};

struct TreasuryEntry {
    std::string from;
    double amount = 0.0;
    std::string reason;
    int64_t timeMs = 0;
};

struct Proposal {
    int32_t id = 0;
    std::string title;
    std::string category;
    std::string proposer;
    int64_t createdMs = 0;
    double cost = 0.0;
    int32_t yesVotes = 0, noVotes = 0;
    bool funded = false;
    std::unordered_set<std::string> voters;
};

struct LotteryEntry {
    int32_t id = 0;
    std::string creator;
    std::string creatorIp;
    int32_t minNumber = 0, maxNumber = 0;
    int32_t winningNumber = 0;
    double ticketPrice = 0.0;
    std::string prizeKind;  // "btc" or "item"
    double prizeBtc = 0.0;
    std::string prizeItem;
    double pot = 0.0;
    int32_t ticketsSold = 0;
    bool won = false;
    std::string winner;
    std::unordered_map<std::string, std::vector<int32_t>> guesses;
};
