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
// Columns from the centre beyond which the village writes nothing.
constexpr int VILLAGE_REACH = 58;

struct VillageSite {
    int gx = 0, gz = 0;
    uint32_t vh = 0;
    int cx = 0, cz = 0;  // centre column
    int vy = 0;          // the levelled ground layer (a top ground block)
};

// The grid cell of world column c, floored from the single-precision quotient.
int villageGridCell(int c);
// Hash and centre of cell (gx, gz); false when the hash is odd (no village).
bool villageCandidate(int gx, int gz, VillageSite& out);
// Biome at a centre, from the generator's biome noise (n refreshed for the world).
int villageCentreBiome(const GenNoise& n, int cx, int cz);
bool villageBiomeAllowed(int biome);
// The height tests: y0 the sampler's height at the centre, corners the four
// diagonal samples at 29 columns. False when no village; else sets vy.
bool villageHeightsAccept(int y0, const int corners[4], int wl, int& vy);
// Every test of the site for cell (gx, gz).
bool villageBuilt(int gx, int gz, const World& w, GenNoise& n, VillageSite& out);

// What the builders need besides the canvas.
struct VillageEnv {
    int wl = 96;
    // The top ground block of an unlevelled column outside the canvas.
    std::function<int(int, int)> groundAt;
    // A house's resident: its origin (which names the house) and its point.
    // Called only by the canvas that holds the origin column.
    std::function<void(glm::ivec3 origin, glm::vec3 point)> resident;
};

// Contents of a cottage's chest for house hash `hash`.
ChestContents cottageChest(uint32_t hash);

class VillageBuilder {
public:
    VillageBuilder(StructCanvas& cv, const VillageSite& s, const VillageEnv& env)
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
    void post(int x, int z);

    // The cottage (house type 0) with its pier ring, chest and resident.
    void house0(int x, int y, int z, uint32_t hash);

private:
    void put(int x, int y, int z, BlockType b) {
        if (y >= 0 && y <= 255) cv_.set(x, y, z, b);
    }
    // Stone Bricks from min(h, y) to max(h, y) in each pier-ring column of a
    // 9 x 9 footprint.
    void pierRing(int x, int y, int z);
    // The house's resident, reported by the canvas holding its origin.
    void reportResident(int x, int y, int z);

    StructCanvas& cv_;
    const VillageSite s_;
    const VillageEnv& env_;
};

// Every village reaching the canvas's window, in cell order.
void placeVillages(StructCanvas& cv, const World& w, GenNoise& n, const VillageEnv& env);
// The generation phase (starter structures on).
void villagePhase(GenContext& ctx);
