/*
 * Converts world settings to a fixed-size block of bytes and back, limits them to accepted ranges,
 * and maps slider positions from 0 to 1 onto setting values. One field list drives both writing
 * and reading, so the two directions stay in step. Taking over a host's settings is a write
 * followed by a read of the same block. Reading only raises rarities to at least 1; the wider
 * limits apply only when clampToCreateRanges is called. Those limits mostly come from the slider
 * functions evaluated at their ends, so changing a slider formula also moves what is accepted.
 */
#include "world/world_config.h"
#include "world/config_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Little-endian field writers for the settings head; padding bytes stay 0.
void put32(uint8_t* out, size_t off, uint32_t v) {
    // The lowest byte goes first whatever the machine's byte order: 0x01020304 is stored as 04 03
    // 02 01.
    for (int i = 0; i < 4; ++i) out[off + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const uint8_t* in, size_t off) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[off + i]) << (8 * i);
    return v;
}
template <class T> void putField(uint8_t* out, size_t off, const T& v) {
    // A listed field that is not four bytes wide stops the build here, which is why the bool
    // settings are written separately.
    static_assert(sizeof(T) == 4);
    uint32_t bits;
    // Copying the bits keeps a float exact, and avoids reading it through a pointer of another
    // type.
    std::memcpy(&bits, &v, 4);
    put32(out, off, bits);
}
template <class T> void getField(const uint8_t* in, size_t off, T& v) {
    static_assert(sizeof(T) == 4);
    uint32_t bits = get32(in, off);
    std::memcpy(&v, &bits, 4);
}
}  // namespace

// Offsets come from the struct itself, so reordering or inserting members in WorldConfig changes
// the byte layout. A four-byte setting left out of this list is neither written nor read back.
#define DM_HEAD_FIELDS(X)                                                                          \
    X(seed) X(terrainScale) X(heightMultiplier) X(waterLevel) X(ridgePeaks) X(ridgeSmoothing)      \
    X(maxHeight) X(plainsFlattening) X(terracing) X(terraceSteps) X(domainWarp) X(spareFloat)      \
    X(biomeSize) X(erosionStrength) X(foothills) X(landOceanRatio) X(pyramidRarity)                \
    X(catacombRarity) X(citadelRarity) X(guardTowerRarity) X(rookKeepRarity) X(lighthouseRarity)   \
    X(sunkenShipRarity) X(pirateShipRarity) X(runeTempleRarity) X(skyCraterChance)                 \
    X(geodeSpireChance) X(skylandGroveRarity) X(blackSanctuaryRarity) X(whiteSanctuaryRarity)      \
    X(villageFrequency) X(treeBias) X(grassRadius) X(grassFade)

void WorldConfig::writeHead(uint8_t out[HEAD_BYTES]) const {
    std::memset(out, 0, HEAD_BYTES);
#define X(f) putField(out, offsetof(WorldConfig, f), f);
    DM_HEAD_FIELDS(X)
#undef X
    out[offsetof(WorldConfig, starterStructures)] = starterStructures ? 1 : 0;
    out[offsetof(WorldConfig, dungeonsAndRuins)] = dungeonsAndRuins ? 1 : 0;
    out[offsetof(WorldConfig, flatWorld)] = flatWorld ? 1 : 0;
}

void WorldConfig::readHead(const uint8_t in[HEAD_BYTES]) {
#define X(f) getField(in, offsetof(WorldConfig, f), f);
    DM_HEAD_FIELDS(X)
#undef X
    // Any non-zero byte is true; a raw copy of other values would be undefined.
    starterStructures = in[offsetof(WorldConfig, starterStructures)] != 0;
    dungeonsAndRuins = in[offsetof(WorldConfig, dungeonsAndRuins)] != 0;
    flatWorld = in[offsetof(WorldConfig, flatWorld)] != 0;
    // Rarities divide: a head from a file or a host never brings a zero.
    int32_t* rarities[] = {&pyramidRarity,      &catacombRarity,       &citadelRarity,
                           &guardTowerRarity,   &rookKeepRarity,       &lighthouseRarity,
                           &sunkenShipRarity,   &pirateShipRarity,     &runeTempleRarity,
                           &skylandGroveRarity, &blackSanctuaryRarity, &whiteSanctuaryRarity};
    // Zero and negative values both become 1; larger values pass unchanged, with no upper limit
    // here.
    for (int32_t* r : rarities) *r = std::max(*r, 1);
}
#undef DM_HEAD_FIELDS

// The grass values must be saved first, because readHead overwrites them. The construct list is
// not part of the head: it ends up empty here, and the host's list is not copied.
void WorldConfig::adoptHostSettings(const WorldConfig& host) {
    const float keepRadius = grassRadius, keepFade = grassFade;
    std::vector<ConstructPlacement> none;
    // Everything in the head except the grass settings, which are per player.
    uint8_t head[HEAD_BYTES];
    host.writeHead(head);
    readHead(head);
    grassRadius = keepRadius;
    grassFade = keepFade;
    constructs.swap(none);
}

namespace {
void clampFloat(float& v, float lo, float hi, float fallback) {
    // The finite test has to come first, since std::clamp would hand a NaN straight back.
    // Infinities also take the fallback instead of the nearest limit.
    v = std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}
}  // namespace

void clampToCreateRanges(WorldConfig& c) {
    const WorldConfig d;
    clampFloat(c.terrainScale, WorldSliders::terrainScale(0.0f), WorldSliders::terrainScale(1.0f), d.terrainScale);
    clampFloat(c.heightMultiplier, WorldSliders::heightMultiplier(0.0f), WorldSliders::heightMultiplier(1.0f),
               d.heightMultiplier);
    c.waterLevel = std::clamp(c.waterLevel, WorldSliders::waterLevel(0.0f), WorldSliders::waterLevel(1.0f));
    // These settings share the range 0 to 1, and a non-finite value becomes 0.5, not the field's
    // default.
    for (float* f : {&c.ridgePeaks, &c.ridgeSmoothing, &c.maxHeight, &c.plainsFlattening, &c.terracing, &c.spareFloat, &c.biomeSize,
                     &c.erosionStrength, &c.foothills, &c.landOceanRatio, &c.villageFrequency})
        clampFloat(*f, 0.0f, 1.0f, 0.5f);
    c.terraceSteps = std::clamp(c.terraceSteps, WorldSliders::terraceSteps(0.0f), WorldSliders::terraceSteps(1.0f));
    clampFloat(c.domainWarp, 0.0f, WorldSliders::domainWarp(1.0f), d.domainWarp);
    // The floor of 1 matters for a slider that starts at 0, such as skylandGroveRarity, whose
    // accepted range becomes 1 to 100.
    auto rarity = [](int32_t& r, int (*slider)(float)) { r = std::clamp(r, std::max(slider(0.0f), 1), slider(1.0f)); };
    rarity(c.pyramidRarity, WorldSliders::pyramidRarity);
    rarity(c.catacombRarity, WorldSliders::catacombRarity);
    rarity(c.citadelRarity, WorldSliders::citadelRarity);
    rarity(c.guardTowerRarity, WorldSliders::guardTowerRarity);
    // This and the next two settings borrow the guard tower's range, 10 to 500.
    rarity(c.rookKeepRarity, WorldSliders::guardTowerRarity);
    rarity(c.lighthouseRarity, WorldSliders::guardTowerRarity);
    rarity(c.runeTempleRarity, WorldSliders::guardTowerRarity);
    rarity(c.sunkenShipRarity, WorldSliders::sunkenShipRarity);
    rarity(c.pirateShipRarity, WorldSliders::pirateShipRarity);
    rarity(c.skylandGroveRarity, WorldSliders::skylandGroveRarity);
    c.skyCraterChance = std::clamp(c.skyCraterChance, 0, WorldSliders::skyCraterChance(1.0f));
    c.geodeSpireChance = std::clamp(c.geodeSpireChance, 0, WorldSliders::geodeSpireChance(1.0f));
    // Fixed on the screen; a host of an older year may differ, never below 1.
    c.blackSanctuaryRarity = std::max(c.blackSanctuaryRarity, 1);
    c.whiteSanctuaryRarity = std::max(c.whiteSanctuaryRarity, 1);
    // Trees grow a step a year: any count a long-lived world reaches.
    c.treeBias = std::clamp(c.treeBias, 0, 1000);
    clampFloat(c.grassRadius, 0.0f, 1000.0f, d.grassRadius);
    clampFloat(c.grassFade, 0.0f, 1000.0f, d.grassFade);
}

namespace WorldSliders {

// Reads a leading decimal number and ignores what follows, so "42abc" gives 42. Text without a
// leading number, empty text included, gives 1337.
int seedFromText(const std::string& text) {
    const char* s = text.c_str();
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (end == s) return 1337;
    if (v > INT32_MAX || v < INT32_MIN) return 1337;
    return static_cast<int>(v);
}

float terrainScale(float s) { return 0.003f + 0.147f * s; }
float heightMultiplier(float s) { return 20.0f + 180.0f * s; }
int waterLevel(float s) { return static_cast<int>(60.0f + 80.0f * s); }
// The cast drops the fraction before 6 is added: 0.58 gives 5 + 6 = 11, and the full range is 6 to
// 16.
int terraceSteps(float s) { return static_cast<int>(10.0f * s) + 6; }
float domainWarp(float s) { return 40.0f * s; }

// Two-piece rarity mapping: a gentle slope up to the midpoint, a steep one after.
static int twoPiece(float s, float lowSlope, int lowBase, float highSlope, int highBase) {
    // For the caller's numbers to join without a jump, highBase must equal the first piece's value
    // at 0.5. With pyramidRarity, 0.5 gives 180 + 20 = 200, 0.75 gives 500 + 200 = 700, and 1
    // gives 1200.
    if (s <= 0.5f) return static_cast<int>(lowSlope * s) + lowBase;
    return static_cast<int>(highSlope * (s - 0.5f)) + highBase;
}

int pyramidRarity(float s) { return twoPiece(s, 360, 20, 2000, 200); }
int catacombRarity(float s) { return twoPiece(s, 160, 10, 1020, 90); }
int citadelRarity(float s) { return twoPiece(s, 1080, 60, 2800, 600); }
int guardTowerRarity(float s) { return twoPiece(s, 180, 10, 800, 100); }
int sunkenShipRarity(float s) { return twoPiece(s, 720, 40, 800, 400); }
// Both slopes are equal, so this one is a straight line from 140 to 2100.
int pirateShipRarity(float s) { return twoPiece(s, 1960, 140, 1960, 1120); }
int skyCraterChance(float s) { return static_cast<int>(30.0f * s); }
int geodeSpireChance(float s) { return static_cast<int>(10.0f * s); }
int skylandGroveRarity(float s) { return static_cast<int>(100.0f * s); }
int constructRarity(float s) { return static_cast<int>(990.0f * s) + 10; }

}  // namespace WorldSliders
