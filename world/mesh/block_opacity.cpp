#include "world/mesh/block_opacity.h"

#include <array>

std::function<bool(BlockType)> g_modBlockIsCube = noModBlockIsCube;

namespace {

constexpr uint16_t NON_OPAQUE[] = {
    0, 4, 7, 8, 9, 10, 12, 17, 19, 27, 28, 29, 46, 48, 50, 52, 54, 56, 58, 60, 62, 80, 85, 86,
    101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118,
    142, 143, 144, 145, 146, 147, 148, 149, 150, 195, 196, 206, 207, 209, 210, 211, 215, 216, 217,
    255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 270, 271, 272, 273, 277, 281,
    288, 290, 300, 301, 302, 377, 378, 380};

constexpr uint16_t LEAVES[] = {7, 17, 19, 46, 48, 50, 52, 54, 56, 58, 60, 62, 101, 102, 103, 104};

struct LightEntry {
    uint16_t kind;
    LightColor c;
};
constexpr LightEntry LIGHTS[] = {
    {B_RUNITE_ORE, {0.30f, 0.80f, 0.60f}},
    {B_LAVA, {1.00f, 0.38f, 0.05f}},
    {145, {0.05f, 0.125f, 0.25f}},   // Crystal Blue
    {146, {0.25f, 0.21f, 0.025f}},   // Crystal Gold
    {147, {0.025f, 0.25f, 0.075f}},  // Crystal Green
    {148, {0.175f, 0.025f, 0.25f}},  // Crystal Purple
    {149, {0.25f, 0.025f, 0.037f}},  // Crystal Red
    {150, {0.15f, 0.225f, 0.25f}},   // Crystal Wall
    {189, {1.00f, 0.72f, 0.28f}},    // Copper Lamp Lit
    {190, {1.00f, 0.82f, 0.35f}},    // Copper Torch
    {210, {1.00f, 0.82f, 0.35f}},    // Torch
    {290, {1.00f, 0.82f, 0.35f}},    // Torch Unique
    {202, {1.00f, 0.90f, 0.70f}},    // Lamp
    {279, {1.00f, 0.45f, 0.10f}},    // Furnace Front Lit
    {300, {1.00f, 0.60f, 0.10f}},    // Fire
    {339, {1.00f, 0.50f, 0.10f}},    // Campfire
    {341, {0.50f, 0.15f, 0.90f}},    // Spell Forge
    {342, {0.85f, 1.00f, 0.75f}},    // Strontium Aluminate
    {363, {0.55f, 0.10f, 0.80f}},    // Amethyst Cluster
    {366, {0.05f, 0.50f, 0.15f}},    // Bio Moss
    {380, {1.00f, 0.55f, 0.20f}},    // Hydrothermal Vent
    {381, {0.15f, 1.00f, 0.70f}},    // Runite Ore Glowing
    {382, {1.00f, 0.40f, 0.08f}},    // Fireplace
};

struct Tables {
    std::array<uint8_t, BUILTIN_BLOCK_KINDS> flags{};
    std::array<int8_t, BUILTIN_BLOCK_KINDS> light{};
};

constexpr Tables makeTables() {
    Tables t{};
    for (int k = 0; k < BUILTIN_BLOCK_KINDS; ++k) {
        t.flags[k] = KF_OPAQUE;
        t.light[k] = -1;
    }
    for (uint16_t k : NON_OPAQUE) t.flags[k] = 0;
    for (uint16_t k : LEAVES) t.flags[k] |= KF_LEAF;
    for (int i = 0; i < static_cast<int>(sizeof(LIGHTS) / sizeof(LIGHTS[0])); ++i) {
        t.flags[LIGHTS[i].kind] |= KF_LIGHT;
        t.light[LIGHTS[i].kind] = static_cast<int8_t>(i);
    }
    for (int k = 0; k < BUILTIN_BLOCK_KINDS; ++k) {
        const bool opaque = t.flags[k] & KF_OPAQUE;
        if (opaque && k != B_LAVA) t.flags[k] |= KF_CUBE;
        if (k != B_AIR && k != B_WATER) t.flags[k] |= KF_OCCLUDER;
        if (k == B_WATER || k == B_SWAMP_WATER) t.flags[k] |= KF_WATER;
        // Glass, fluids and the see-through kinds; Fire has no chunk geometry.
        if ((!opaque && k != B_AIR && k != B_FIRE) || k == B_LAVA) t.flags[k] |= KF_PER_BLOCK;
    }
    return t;
}

constexpr Tables TABLES = makeTables();

}  // namespace

const std::array<uint8_t, BUILTIN_BLOCK_KINDS> BUILTIN_KIND_FLAGS = TABLES.flags;

uint8_t modKindFlags(BlockType b) {
    // Mod kinds: a registered cube behaves as any opaque kind; anything else
    // is drawn cell by cell as a see-through cube.
    if (g_modBlockIsCube(b)) return KF_OPAQUE | KF_CUBE | KF_OCCLUDER;
    return KF_OCCLUDER | KF_PER_BLOCK;
}

bool isOpaque(BlockType b) { return kindFlags(b) & KF_OPAQUE; }
bool isLeaves(BlockType b) { return b < BUILTIN_BLOCK_KINDS && (TABLES.flags[b] & KF_LEAF); }

bool lightColor(BlockType b, LightColor& out) {
    if (b >= BUILTIN_BLOCK_KINDS || TABLES.light[b] < 0) return false;
    out = LIGHTS[TABLES.light[b]].c;
    return true;
}
