#pragma once
// Villages: at most one to a 1012-block grid cell, placed from positional
// hashes and the surface sampler, levelled and built by every chunk they
// reach, each chunk keeping its own cells. Nothing about a village is stored.
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "world/block_entities.h"
#include "world/gen/structures/struct_canvas.h"

class World;
struct GenContext;
struct GenNoise;

constexpr int VILLAGE_CELL = 1012;
// Columns from the centre beyond which the village writes nothing: the rim
// reaches 58; the fishing hall's pond, on an even plot, reaches 37.
constexpr int VILLAGE_REACH = 58;

struct VillageSpot {
    int gx = 0, gz = 0;
    uint32_t vh = 0;
    int cx = 0, cz = 0;  // centre column
    int vy = 0;          // the levelled ground layer (a top ground block)
};

// The grid cell of world column c, floored from the single-precision quotient.
int villageGridCell(int c);
// Hash and centre of cell (gx, gz); false when the hash is odd (no village).
bool villageCandidate(int gx, int gz, VillageSpot& out);
// Biome at a centre, from the generator's biome noise (n refreshed for the world).
int villageCentreBiome(const GenNoise& n, int cx, int cz);
bool villageBiomeAllowed(int biome);
// The height tests: y0 the sampler's height at the centre, corners the four
// diagonal samples at 29 columns. False when no village; else sets vy.
bool villageHeightsAccept(int y0, const int corners[4], int wl, int& vy);
// Every test of the site for cell (gx, gz).
bool villageBuilt(int gx, int gz, const World& w, GenNoise& n, VillageSpot& out);

// What the builders need besides the canvas.
struct VillageEnv {
    int wl = 96;
    // The top ground block of an unlevelled column outside the canvas.
    std::function<int(int, int)> groundAt;
    // A house's resident: its origin (which names the house) and its point.
    // Called only by the canvas that holds the origin column.
    std::function<void(glm::ivec3 origin, glm::vec3 point)> resident;
};

// What plot k (0..7) of village vh holds: the fishing hall on plot vh AND 7,
// else variant (vh >> 4k) mod 5: 3 the barn, 0, 1, 2 and 4 that house type.
enum class PlotBuilding { House0, House1, House2, Barn, House4, FishingHall };
PlotBuilding villagePlotBuilding(uint32_t vh, int k);

// Contents of each house's chest for house hash `hash`.
ChestContents cottageChest(uint32_t hash);
ChestContents forgeChest(uint32_t hash);
ChestContents hallChest(uint32_t hash);
ChestContents watchtowerChest(uint32_t hash);

class VillageBuilder {
public:
    VillageBuilder(StructCanvas& cv, const VillageSpot& s, const VillageEnv& env)
        : cv_(cv), s_(s), env_(env) {}

    // Whether the levelling levels column (wx, wz): the disc, or the rim where
    // the rim hash keeps it. The same answer in every chunk.
    bool levels(int wx, int wz) const;
    // Surface height (top ground block): the canvas's own column, else vy for
    // a levelled column, else the unlevelled ground.
    int surfaceHeightAt(int wx, int wz) const;

    // The whole pass over the canvas's window.
    void build();

    void level();
    void well();
    void road(int x0, int z0, int x1, int z1);
    void paths();
    void flowers();
    void benches();
    void lampPosts();
    void trees();
    void plot(int x, int z, int k);
    void post(int x, int z, int k);

    // The buildings of a plot, each at origin (x, y, z): the floor layer at y.
    void house0(int x, int y, int z, uint32_t hash);  // the cottage
    void house1(int x, int y, int z, uint32_t hash);  // the forge
    void house2(int x, int y, int z, uint32_t hash);  // the two-storey hall
    void house4(int x, int y, int z, uint32_t hash);  // the watchtower
    void fishingHall(int x, int y, int z);
    void barn(int x, int y, int z);

private:
    void put(int x, int y, int z, BlockType b) {
        if (y >= 0 && y <= 255) cv_.set(x, y, z, b);
    }
    // Every cell o + (dx0..dx1, dy0..dy1, dz0..dz1) becomes b.
    void box(glm::ivec3 o, int dx0, int dx1, int dy0, int dy1, int dz0, int dz1, BlockType b) {
        for (int dx = dx0; dx <= dx1; ++dx)
            for (int dz = dz0; dz <= dz1; ++dz)
                for (int dy = dy0; dy <= dy1; ++dy) put(o.x + dx, o.y + dy, o.z + dz, b);
    }
    // Whether the canvas holds a column of x + dx0..dx1, z + dz0..dz1: a
    // building whose span it misses writes, registers and reports nothing.
    bool holdsAny(int x, int z, int dx0, int dx1, int dz0, int dz1) const;
    // Stone Bricks from min(h, y) to max(h, y) in column (wx, wz), h its surface.
    void pier(int wx, int y, int wz);
    // The piers of the ring dx = +-hx (every dz), then dz = +-hz (dx inside).
    void pierRing(int x, int y, int z, int hx, int hz);
    // A Chest block at c, its contents handed to the chest rule by the canvas
    // holding the cell.
    void chest(glm::ivec3 c, const ChestContents& slots);
    // The house's resident, reported by the canvas holding its origin.
    void reportResident(int x, int y, int z);

    StructCanvas& cv_;
    const VillageSpot s_;
    const VillageEnv& env_;
};

// Every village reaching the canvas's window, in cell order.
void placeVillages(StructCanvas& cv, const World& w, GenNoise& n, const VillageEnv& env);
// The generation phase (starter structures on).
void villagePhase(GenContext& ctx);
