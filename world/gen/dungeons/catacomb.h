#pragma once
// The Tundra Catacomb: a walled platform with a gate, lamp towers and a
// stair on the tundra, above two to four levels of Dungeon Brick rooms laid
// out by a space partition. Every chunk within two cells of the origin cell
// runs the whole builder and keeps its own slice; all of it comes from the
// cell, the settings and the column probe, so the slices meet.
#include <cstdint>
#include <vector>

#include "world/block_entities.h"
#include "world/gen/structures/struct_canvas.h"
#include "world/spawn_reports.h"

struct GenContext;
struct GenNoise;
struct WorldConfig;

struct CatacombSite {
    int ox = 0, oz = 0;  // origin cell (chunk coordinates)
    int cx = 8, cz = 8;  // centre: 16 * ox + 8, 16 * oz + 8
    int H = 0;           // ground height at the centre (first cell above the surface)
    int half = 28;       // half the side of the square the levels divide
    int levels = 2;
};

inline int catacombLevelFloor(int H, int i) { return H - 22 - 26 * i; }
// The rarity test of cell (ox, oz); a rarity of 0 or less acts as 1.
bool catacombRare(int ox, int oz, int32_t rarity);
// The tundra band of the 11-entry land table at the centre.
bool catacombTundraAt(const GenNoise& n, int cx, int cz);
inline bool catacombGroundAccepts(int H, int wl) { return H > wl + 3 && H <= 196; }
// half and levels by the distance from the world origin.
void catacombSize(int cx, int cz, CatacombSite& s);
// Whether cell (ox, oz) holds a catacomb, with its site.
bool catacombBuilt(int ox, int oz, GenNoise& n, const WorldConfig& cfg, CatacombSite& out);
// Levels actually built: those whose floor lies at 10 or above (a prefix).
int catacombBuiltLevels(const CatacombSite& s);

// ---- Layout ----
// One xorshift step; the new state is the value drawn.
inline uint32_t xorshiftStep(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
inline uint32_t xorshiftNext(uint32_t s) { return xorshiftStep(s); }

struct BspRect {
    int32_t x, z, w, h;
};
struct CatacombRoom {
    int rx = 0, rz = 0, hw = 3, hh = 3;  // centre offsets from (cx, cz), half sizes
    int type = 0;                        // 0 hall, 1 treasure, 2 library, 3 barracks, 4 shrine, 5 crypt
    int height = 5;                      // Air layers above the floor
    bool crypt = false;                  // type 5 or the boss room
};
enum class CorridorShape : uint8_t { Straight, ZFirst, XFirst };
struct CatacombCorridor {
    int a = 0, b = 0;
    int w = 1;  // half-width of the band
    CorridorShape shape = CorridorShape::Straight;
    bool deadEnd = false;
    int dir = 1, length = 0;
    bool chestEnd = false;
};
struct CatacombLevel {
    int index = 0, F = 0;
    bool deepest = false;
    std::vector<BspRect> leaves;
    std::vector<CatacombRoom> rooms;
    std::vector<CatacombCorridor> corridors;
};
// Leaves of the partition of the square of half-side `half`, drawing from s.
std::vector<BspRect> catacombPartition(int half, uint32_t& s);
// The room of a leaf, drawing four values from s.
CatacombRoom catacombRoomIn(const BspRect& leaf, uint32_t& s);
// Level i's full layout (i need not be built; F may lie below 10).
CatacombLevel catacombLevelLayout(const CatacombSite& s, int i);
// Every built level's layout, in level order.
std::vector<CatacombLevel> catacombLayout(const CatacombSite& s);

// ---- Records ----
struct CatacombChest {
    glm::ivec3 cell{0};
    ChestContents slots{};
};
std::vector<TrapCell> catacombLevelTraps(const CatacombSite& s, const CatacombLevel& lv);
std::vector<DungeonSpawnInfo> catacombLevelMonsters(const CatacombSite& s, const CatacombLevel& lv);
std::vector<CatacombChest> catacombLevelChests(const CatacombSite& s, const CatacombLevel& lv);
struct CatacombRecords {
    std::vector<TrapCell> traps;
    std::vector<DungeonSpawnInfo> monsters;
    std::vector<CatacombChest> chests;
};
CatacombRecords catacombRecords(const CatacombSite& s, const std::vector<CatacombLevel>& levels);

// ---- Blocks ----
// Writes of one catacomb: clipped to the canvas and to the columns of the
// chunks within two cells of the origin, the only chunks that build it.
struct CatacombPen {
    StructCanvas& cv;
    int x0, x1, z0, z1;  // inclusive reach
    CatacombPen(StructCanvas& c, const CatacombSite& s);
    bool reaches(int x, int z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    void set(int x, int y, int z, BlockType b) {
        if (reaches(x, z)) cv.set(x, y, z, b);
    }
    void box(int xa, int xb, int ya, int yb, int za, int zb, BlockType b);
};
void buildCatacombEntrance(CatacombPen& p, const CatacombSite& s);
void carveCatacombRooms(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv);
void carveCatacombCorridors(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv);
void buildCatacombTraps(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv);
void buildCatacombLevelLink(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv);
void layCatacombPatches(CatacombPen& p, const CatacombSite& s, const CatacombLevel& lv);
// Entrance, then every level; hands the chests to the chest rule.
void buildCatacomb(StructCanvas& cv, const CatacombSite& s, const std::vector<CatacombLevel>& levels);
// Every catacomb whose window reaches the canvas, in window order.
void placeCatacombs(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg);
void tundraCatacombPhase(GenContext& ctx);
