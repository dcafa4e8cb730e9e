#pragma once
// The landmark structures of generation: sky islands, Sky Craters, Geode
// Spires, the spawn rotunda and the two marble sanctuaries. Each builder is a
// function of its placement values and the canvas it writes into (its clip
// window), so a structure spanning chunks is the same built whole or piece by
// piece; each phase finds placements from chunk-independent values only.
#include <cstdint>

#include "world/block_entities.h"
#include "world/gen/structures/struct_canvas.h"

class World;
struct GenContext;
struct GenNoise;
struct WorldConfig;

// ---- sky islands ----
// Island kind of sky-biome value b: 1 frozen, 0 meadow, 3 skyland, 4 mossy,
// 2 red rock, 5 rugged (half-open bands, lowest first).
int skyIslandKind(double b);
// Thickness for mask value m (m >= 0.1).
int skyIslandThickness(int kind, double m);
// Vertical extent from offset t1 and swell t2: false when the column gets
// nothing (bottom <= 1, top >= 253, or not more than 10 above height H).
bool skyIslandSpan(double t1, double t2, int thickness, int H, int& bottom, int& top);
// Fills start..top of column (x, z) with the kind's layers, Air cells only.
void fillSkyIslandColumn(StructCanvas& cv, int x, int z, int start, int top, int kind);
// The island cells of column (x, z) over ground height H, from noise alone:
// false when the column gets none.
struct SkyIslandColumn {
    int start = 0, top = 0, kind = 0;
};
bool skyIslandColumn(const GenNoise& n, int x, int z, int H, SkyIslandColumn& out);
// Block of an island of the kind at height y of a column topped at `top`.
BlockType skyIslandLayer(int kind, int y, int top);
// Every column of the canvas, from noise alone (n configured for the world).
void buildSkyIslands(StructCanvas& cv, const GenNoise& n);
void skyIslandsPhase(GenContext& ctx);

// ---- Sky Craters (160-block grid) ----
struct CraterSite {
    int cx = 0, cz = 0;  // centre column
    int R = 12, D = 9, RH = 4;
    BlockType crystal = B_CRYSTAL_BLUE;
    int lake = 0;  // the level the lake fills to, the same in every chunk
};
int craterGridCell(int c);  // floor(c / 160) as the float rule computes it
bool craterInCell(int gx, int gz, int chance);
CraterSite craterSite(int gx, int gz);  // all but `lake`
// Site test on the probed centre column: dry land, not Ocean or Swamp.
bool craterSiteAccepts(int centreHeight, int centreBiome, int wl);
void buildCrater(StructCanvas& cv, const CraterSite& c, int wl);
// Whether cell (gx, gz) holds a built crater, with its site and lake level:
// the presence hash and the site test on the probed centre column.
bool craterBuilt(int gx, int gz, GenNoise& n, const WorldConfig& cfg, CraterSite& out);
// Columns from the centre beyond which a crater changes nothing.
int craterExtent(const CraterSite& c);
// Every crater reaching the canvas's window, placed from chunk-independent values.
void placeCraters(StructCanvas& cv, GenNoise& n, const WorldConfig& cfg);
void skyCratersPhase(GenContext& ctx);

// ---- Geode Spires (400-block grid) ----
struct SpireSite {
    int x = 0, z = 0;  // centre column
    int gx = 0, gz = 0;
    int D = 18, L = 13, W = 6;
};
int spireGridCell(int c);
bool spireInCell(int gx, int gz, int chance);
SpireSite spireSite(int gx, int gz);
bool spireSiteAccepts(int biome, int s);
// Built by the chunk holding the centre only: (hostOx, hostOz) is that
// chunk's origin, which the ground ring's hash is taken from.
void buildGeodeSpire(StructCanvas& cv, const SpireSite& site, int s, int hostOx, int hostOz);
void geodeSpiresPhase(GenContext& ctx);

// ---- spawn rotunda ----
extern const int ROTUNDA_PILLARS[16][2];
constexpr int ROTUNDA_CHEST_X = 2, ROTUNDA_CHEST_Z = 0;
ChestContents rotundaChest();
bool rotundaReaches(int ox, int oz);  // chunks -2..1 in x and z
void buildSpawnRotunda(StructCanvas& cv, int wl);
void spawnRotundaPhase(GenContext& ctx);

// ---- marble sanctuaries ----
enum class Sanctuary { Black, White };
extern const int SANCTUARY_PILLARS[24][2];
uint32_t sanctuaryMix(uint32_t v);
bool sanctuaryHost(Sanctuary kind, int i, int j, int32_t rarity);
// A host stands only on ground s (the surface sampler's height) above wl + 4.
bool sanctuaryGroundAccepts(int s, int wl);
void buildSanctuary(StructCanvas& cv, Sanctuary kind, int px, int pz, int s);
// Whether host chunk (i, j) carries a sanctuary of the kind, with its ground s.
bool sanctuaryBuilt(Sanctuary kind, int i, int j, const World& world, int& s);
// Every sanctuary of the kind reaching the canvas's window, in host order.
void placeSanctuaries(StructCanvas& cv, Sanctuary kind, const World& world);
void blackSanctuaryPhase(GenContext& ctx);
void whiteSanctuaryPhase(GenContext& ctx);
