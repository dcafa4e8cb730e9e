#pragma once
// The Desert Pyramid: a stepped Sandstone body over three to five levels of
// Dungeon Brick. Every chunk whose 5 x 5 window of candidate cells holds a
// pyramid runs the whole builder and keeps its own slice; every value the
// builder uses comes from the cell, the settings and the column probe, so
// the slices meet whatever chunk builds them.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "world/block_entities.h"
#include "world/spawn_reports.h"

class StructCanvas;
struct GenContext;
struct GenNoise;
struct WorldConfig;

struct PyramidSite {
    int X = 0, Z = 0;  // origin: centre of the body and of every level
    int H = 0;         // ground height at the origin (first cell above the surface)
    float q = 0.0f;    // difficulty 0..3, rising with the distance from the world origin
    int W = 14;        // wing distance
    int R = 9;         // core half-size
    int N = 3;         // level count
};

// Origin of candidate cell (cx, cz).
void pyramidCellOrigin(int cx, int cz, int& X, int& Z);
// The rarity test at origin (X, Z); a rarity of 0 or less acts as 1.
bool pyramidRare(int X, int Z, int32_t rarity);
// The pyramid's own desert test: its 11-band table at factor 5.5.
bool pyramidDesertAt(const GenNoise& n, int X, int Z);
// Ground test on the origin's height and the heights 10 blocks away along
// each axis, (+10, 0), (-10, 0), (0, +10), (0, -10).
bool pyramidGroundAccepts(int H, const int around[4], int wl);
// q, W, R and N of origin (X, Z).
void pyramidSize(int X, int Z, PyramidSite& s);
// Floor y of level L.
inline int pyramidLevelFloor(int H, int L) { return H - 10 - 18 * L; }
// Levels actually built: the first whose floor would lie below y 10 ends them.
int pyramidBuiltLevels(const PyramidSite& s);

// The four arms in their fixed order, north, south, west, east: unit
// direction and the side their pillars and torches stand on.
struct PyramidArm {
    int ux, uz, sigma;
};
constexpr PyramidArm PYRAMID_ARMS[4] = {{0, -1, -1}, {0, 1, 1}, {-1, 0, -1}, {1, 0, 1}};
enum PyramidArmIndex { ARM_NORTH, ARM_SOUTH, ARM_WEST, ARM_EAST };
// The arm point: the centre of the room at the end of arm a.
inline int armPointX(const PyramidSite& s, int a) { return s.X + s.W * PYRAMID_ARMS[a].ux; }
inline int armPointZ(const PyramidSite& s, int a) { return s.Z + s.W * PYRAMID_ARMS[a].uz; }

// Whether the chunk whose first column is (ox, oz) holds the origin.
inline bool pyramidOriginIn(const PyramidSite& s, int ox, int oz) {
    return s.X - ox >= 0 && s.X - ox <= 15 && s.Z - oz >= 0 && s.Z - oz <= 15;
}

// Whether cell (cx, cz) holds a pyramid, with its site.
bool pyramidBuilt(int cx, int cz, GenNoise& n, const WorldConfig& cfg, PyramidSite& out);

// ---- The dungeon of each level (F is the level's floor) ----
// Level 1's north room: the flood room and its record.
void buildFloodRoom(StructCanvas& cv, const PyramidSite& s, int F);
std::pair<uint64_t, DungeonFloodRoom> pyramidFloodRoom(const PyramidSite& s, int F);
// The south room of levels 2 and deeper: the mirror room and its record.
void buildMirrorRoom(StructCanvas& cv, const PyramidSite& s, int F);
std::pair<uint64_t, MirrorPuzzle> pyramidMirrorPuzzle(const PyramidSite& s, int L, int F);
// The sealed plate chamber east of every core hall, its hidden order and record.
void buildPlateChamber(StructCanvas& cv, const PyramidSite& s, int F);
std::array<int32_t, 9> pyramidPlateOrder(int X, int Z, int L);
std::pair<uint64_t, DungeonPuzzle> pyramidPlatePuzzle(const PyramidSite& s, int L, int F);
// The level's traps in registration order; the Trap Lever and the trap blocks.
std::vector<TrapCell> pyramidLevelTraps(const PyramidSite& s, int L, int F);
void buildLevelTraps(StructCanvas& cv, const PyramidSite& s, int L, int F);
// The level's Goblins and Skeletons (and the last level's boss), in report order.
std::vector<DungeonSpawnInfo> pyramidLevelMonsters(const PyramidSite& s, int L, int F);
// One loot set: the Chest it lies in, and whether the builder writes that
// Chest (the layout leaves none at the set's own place).
struct PyramidLootSet {
    glm::ivec3 cell{0};
    ChestContents slots{};
    bool placeChest = false;
};
std::vector<PyramidLootSet> pyramidLevelLoot(const PyramidSite& s, int L, int F);
// Every record of a pyramid over its built levels.
struct PyramidRecords {
    std::vector<std::pair<uint64_t, DungeonFloodRoom>> floodRooms;
    std::vector<std::pair<uint64_t, MirrorPuzzle>> mirrors;
    std::vector<std::pair<uint64_t, DungeonPuzzle>> plates;
    std::vector<TrapCell> traps;
    std::vector<DungeonSpawnInfo> monsters;
};
PyramidRecords pyramidRecords(const PyramidSite& s);

void buildPyramidShell(StructCanvas& cv, const PyramidSite& s);
void buildPyramidLevels(StructCanvas& cv, const PyramidSite& s);
// Shell, then the levels.
void buildPyramid(StructCanvas& cv, const PyramidSite& s);
// Every pyramid reaching the canvas's window, later cells in scan order last.
void placePyramids(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg);
void desertPyramidPhase(GenContext& ctx);
