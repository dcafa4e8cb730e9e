#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The settings a world is generated from, plus two world-bound grass settings.
// The first 144 bytes are stored verbatim as the world file's settings head,
// so the layout of the plain fields is a file format (checked below).
struct WorldConfig {
    struct ConstructPlacement {
        std::string name;   // construct file path; generation hashes the whole string
        bool enabled = true;
        int32_t rarity = 100; // 1 in N chunks
        int32_t biome = 0;    // 0 any biome, k only biome k - 1
    };

    int32_t seed = 1337;
    float terrainScale = 0.025f;
    float heightMultiplier = 55.0f;
    int32_t waterLevel = 96;
    float ridgePeaks = 0.35f;
    float ridgeSmoothing = 0.5f;
    float maxHeight = 1.0f;
    float plainsFlattening = 0.5f;
    float terracing = 0.0f;
    int32_t terraceSteps = 8;
    float domainWarp = 0.0f;
    float spareFloat = 0.5f;
    float biomeSize = 0.5f;
    float erosionStrength = 0.5f;
    float foothills = 0.5f;
    float landOceanRatio = 0.5f;
    int32_t pyramidRarity = 4000;
    int32_t catacombRarity = 900;
    int32_t citadelRarity = 6000;
    int32_t guardTowerRarity = 2000;
    int32_t rookKeepRarity = 2000;
    int32_t lighthouseRarity = 2000;
    int32_t sunkenShipRarity = 4000;
    int32_t pirateShipRarity = 11200;
    int32_t runeTempleRarity = 1000;
    int32_t skyCraterChance = 1;
    int32_t geodeSpireChance = 1;
    int32_t skylandGroveRarity = 5;
    int32_t blackSanctuaryRarity = 15625;
    int32_t whiteSanctuaryRarity = 15625;
    float villageFrequency = 0.5f;
    bool starterStructures = true;
    bool dungeonsAndRuins = true;
    int32_t treeBias = 1;
    float grassRadius = 80.0f;
    float grassFade = 40.0f;
    bool flatWorld = false;
    std::vector<ConstructPlacement> constructs;

    // What a joining player takes over from the host: every field that
    // generation reads (so both generate the same terrain and structures),
    // plus the few display fields the host announces. The joiner's own
    // construct placements are dropped; its grass settings stay its own.
    void adoptHostSettings(const WorldConfig& host);

    // Size of the plain head copied to and from the world file.
    static constexpr size_t HEAD_BYTES = 144;
    // Raw bytes of the settings head, and its replacement (the construct list is
    // kept; structure rarities, 1-in-N chances, are read as at least 1).
    void writeHead(uint8_t out[HEAD_BYTES]) const;
    void readHead(const uint8_t in[HEAD_BYTES]);
};

static_assert(offsetof(WorldConfig, seed) == 0);
static_assert(offsetof(WorldConfig, terrainScale) == 4);
static_assert(offsetof(WorldConfig, waterLevel) == 12);
static_assert(offsetof(WorldConfig, terraceSteps) == 36);
static_assert(offsetof(WorldConfig, biomeSize) == 48);
static_assert(offsetof(WorldConfig, landOceanRatio) == 60);
static_assert(offsetof(WorldConfig, pyramidRarity) == 64);
static_assert(offsetof(WorldConfig, runeTempleRarity) == 96);
static_assert(offsetof(WorldConfig, skyCraterChance) == 100);
static_assert(offsetof(WorldConfig, whiteSanctuaryRarity) == 116);
static_assert(offsetof(WorldConfig, villageFrequency) == 120);
static_assert(offsetof(WorldConfig, starterStructures) == 124);
static_assert(offsetof(WorldConfig, dungeonsAndRuins) == 125);
static_assert(offsetof(WorldConfig, treeBias) == 128);
static_assert(offsetof(WorldConfig, grassRadius) == 132);
static_assert(offsetof(WorldConfig, grassFade) == 136);
static_assert(offsetof(WorldConfig, flatWorld) == 140);
static_assert(offsetof(WorldConfig, constructs) == WorldConfig::HEAD_BYTES);

// Create-world slider mappings; s is the slider position 0..1.
namespace WorldSliders {
int seedFromText(const std::string& text);           // leading integer, else 1337
float terrainScale(float s);
float heightMultiplier(float s);
int waterLevel(float s);
int terraceSteps(float s);
float domainWarp(float s);
int pyramidRarity(float s);
int catacombRarity(float s);
int citadelRarity(float s);
int guardTowerRarity(float s);  // also Rook Keep, Lighthouse and Rune Temple
int sunkenShipRarity(float s);
int pirateShipRarity(float s);
int skyCraterChance(float s);
int geodeSpireChance(float s);
int skylandGroveRarity(float s);
int constructRarity(float s);
}
