#pragma once
// The Desert Pyramid: a stepped Sandstone body over three to five levels of
// Dungeon Brick. Every chunk whose 5 x 5 window of candidate cells holds a
// pyramid runs the whole builder and keeps its own slice; every value the
// builder uses comes from the cell, the settings and the column probe, so
// the slices meet whatever chunk builds them.
#include <cstdint>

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

// Whether cell (cx, cz) holds a pyramid, with its site.
bool pyramidBuilt(int cx, int cz, GenNoise& n, const WorldConfig& cfg, PyramidSite& out);

void buildPyramidShell(StructCanvas& cv, const PyramidSite& s);
void buildPyramidLevels(StructCanvas& cv, const PyramidSite& s);
// Shell, then the levels.
void buildPyramid(StructCanvas& cv, const PyramidSite& s);
// Every pyramid reaching the canvas's window, later cells in scan order last.
void placePyramids(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg);
void desertPyramidPhase(GenContext& ctx);
