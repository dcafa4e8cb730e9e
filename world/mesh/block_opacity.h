#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "world/block_type.h"

// Number of built-in block kinds; kinds from here up are registered by mods.
constexpr int BUILTIN_BLOCK_KINDS = 397;

// What the mesher needs to know of a mod kind: true when it is registered as
// an opaque full cube. Installed by the mod loader before any world is meshed;
// until then every mod kind counts as unregistered (not opaque).
inline bool noModBlockIsCube(BlockType) { return false; }
extern std::function<bool(BlockType)> g_modBlockIsCube;

// Mesher classes of a block kind.
enum KindFlag : uint8_t {
    KF_OPAQUE = 1,      // hides the faces of its neighbours
    KF_CUBE = 2,        // drawn by the greedy face passes (opaque, not Lava)
    KF_OCCLUDER = 4,    // darkens corners (anything but Air and Water)
    KF_LEAF = 8,        // shades top faces below it
    KF_PER_BLOCK = 16,  // drawn cell by cell: glass, fluids, see-through kinds
    KF_LIGHT = 32,      // emits light
    KF_WATER = 64,      // Water or Swamp Water
};

// Flags of the built-in kinds, and the lookup for any kind.
extern const std::array<uint8_t, BUILTIN_BLOCK_KINDS> BUILTIN_KIND_FLAGS;
uint8_t modKindFlags(BlockType b);
inline uint8_t kindFlags(BlockType b) { return b < BUILTIN_BLOCK_KINDS ? BUILTIN_KIND_FLAGS[b] : modKindFlags(b); }
bool isOpaque(BlockType b);
bool isLeaves(BlockType b);

struct LightColor {
    float r, g, b;
};
// Colour of a light-emitting kind; false for every other kind.
bool lightColor(BlockType b, LightColor& out);
