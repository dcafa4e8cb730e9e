#pragma once
// The Dragon Citadel: a walled fortress on a sky island, one at most in each
// 1265-block grid cell. Its height comes from the island rule at the centre
// column, so every chunk builds its slice at the same height and the chests
// are registered once, where their Chest blocks stand.
#include <array>
#include <cstdint>

#include "world/block_entities.h"
#include "world/spawn_reports.h"

class StructCanvas;
class World;
struct GenContext;
struct GenNoise;
struct WorldConfig;

struct CitadelSite {
    int gx = 0, gz = 0;  // grid cell
    int ox = 0, oz = 0;  // centre column
    int Y = 0;           // first open layer; the courtyard floor lies at Y - 1
};

constexpr int CITADEL_CELL = 1265;
int citadelGridCell(int c);  // floor(c / 1265)
// Rarity test of cell (gx, gz) and its centre; a rarity of 0 or less acts as 1.
bool citadelInCell(int gx, int gz, int32_t rarity, int& ox, int& oz);
// Island top of the centre column: the highest Skyland Stone or Skyland
// Grass cell the island rule puts between y 101 and 206 over the probed
// ground, else the probed ground height itself.
int citadelIslandTop(GenNoise& n, const WorldConfig& cfg, int ox, int oz);
// Whether cell (gx, gz) holds a built citadel, with its site.
bool citadelBuilt(int gx, int gz, GenNoise& n, const WorldConfig& cfg, CitadelSite& out);

// The blocks of a citadel at (ox, Y, oz).
void buildCitadelLayout(StructCanvas& cv, int ox, int Y, int oz);
// The three treasure chests: cells and contents.
std::array<glm::ivec3, 3> citadelChestCells(const CitadelSite& s);
ChestContents citadelChest(int which);
// The six inhabitants in reporting order: four guards, the champion, the dragon.
std::array<FortressSpawnInfo, 6> citadelReports(const CitadelSite& s);

// Layout and chests of every citadel reaching the canvas's window.
void placeCitadels(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg);
void dragonCitadelPhase(GenContext& ctx);
