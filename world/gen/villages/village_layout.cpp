/*
 * Picks the places for villages and writes the piece of each that falls in the canvas.
 * placeVillages tries the grid cells near the window, from the cheap hash test to the noise and
 * height samples, and hands a spot that passes to VillageBuilder. There build levels the ground
 * first, because later steps rely on vy or on surfaceHeightAt, which reads the canvas inside it
 * and predicts the ground outside. Random choices come from position hashes, so each chunk works
 * out the same village on its own.
 */
#include <algorithm>
#include <cmath>

#include "world/gen/column_probe.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/gen/villages/village.h"
#include "world/spawn_ledger.h"
#include "world/world.h"

namespace {
constexpr BlockType FLOWER_TYPES[6] = {B_FLOWER_RED, B_FLOWER_YELLOW, B_FLOWER_BLUE,
                                       B_ROSE_BUSH, B_RASPBERRY_BUSH, B_BLUEBERRY_BUSH};
// What the levelling clears above the village ground.
constexpr int PLANT_KINDS[] = {3,   6,   7,   8,   9,   10,  12,  15,  16,  17,  18,  19,  45,  46,  47,
                               48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  62,
                               82,  83,  84,  101, 102, 103, 104, 105, 106, 107, 108, 110, 111, 112, 113,
                               114, 115, 116, 117, 120, 127, 196, 315, 316, 317, 364, 365, 368};
bool isPlantKind(BlockType b) {
    for (int k : PLANT_KINDS)
        if (b == k) return true;
    return false;
}
// 6.2832 / 65536 as a float: a hash's upper 24 bits as an angle.
constexpr float ANGLE_STEP = static_cast<float>(6.2832 / 65536.0);
}  // namespace

// Floor keeps cells even in size across zero: -1 falls in cell -1, where a bare cast would give 0.
// The 1012 must agree with VILLAGE_CELL, which villageCandidate multiplies by.
int villageGridCell(int c) {
    return static_cast<int>(std::floor(static_cast<float>(c) * (1.0f / 1012.0f)));
}

bool villageCandidate(int gx, int gz, VillageSpot& out) {
    const uint32_t vh = positionHash(static_cast<uint32_t>(gx), static_cast<uint32_t>(gz), 55667u);
    if (vh & 1u) return false;
    out.gx = gx;
    out.gz = gz;
    out.vh = vh;
    // Odd hashes were refused above, so vh % 40 is even: the x offset runs from 486 to 524 in
    // twos, the z offset from 486 to 525. vy is left for villageBuilt to fill.
    out.cx = gx * VILLAGE_CELL + 486 + static_cast<int>(vh % 40u);
    out.cz = gz * VILLAGE_CELL + 486 + static_cast<int>((vh >> 8) % 40u);
    return true;
}

int villageCentreBiome(const GenNoise& n, int cx, int cz) {
    const double k = n.biomeScale();
    const double b = n.biomeNoise.GetValue(cx * k, 5.5, cz * k);
    const int band = std::clamp(static_cast<int>((b + 1.0) * 6.0), 0, 11);
    return LAND_BIOMES_V[band];
}

bool villageBiomeAllowed(int biome) {
    return biome != BIOME_OCEAN && biome != BIOME_SWAMP && biome != BIOME_GLACIER &&
           biome != BIOME_VOLCANO && biome != BIOME_SKYLAND;
}

// vy becomes the mean of the centre and the four corners and is written only on success. Heights
// 70, 66, 68, 72 and 74 sum to 350 and give 70.
bool villageHeightsAccept(int y0, const int corners[4], int wl, int& vy) {
    if (y0 <= wl + 2 || y0 > 215) return false;
    int S = y0;
    for (int i = 0; i < 4; ++i) {
        if (corners[i] <= wl) return false;
        S += corners[i];
    }
    const int v = S / 5;
    if (v <= wl + 2 || S > 1079) return false;
    vy = v;
    return true;
}

// Tests run from cheap to dear: hash, biome noise, centre height, corners. On false, out may hold
// a spot without a valid vy.
bool villageBuilt(int gx, int gz, const World& w, GenNoise& n, VillageSpot& out) {
    if (!villageCandidate(gx, gz, out)) return false;
    n.refresh(w.config);
    if (!villageBiomeAllowed(villageCentreBiome(n, out.cx, out.cz))) return false;
    const int wl = guardedWaterLevel(w.config.waterLevel);
    auto sample = [&](int x, int z) {
        int h = 0;
        w.sampleSurfaceFast(x, z, &h);
        return h;
    };
    const int y0 = sample(out.cx, out.cz);
    if (y0 <= wl + 2 || y0 > 215) return false;  // before the four corner samples
    const int corners[4] = {sample(out.cx + 29, out.cz + 29), sample(out.cx - 29, out.cz + 29),
                            sample(out.cx + 29, out.cz - 29), sample(out.cx - 29, out.cz - 29)};
    return villageHeightsAccept(y0, corners, wl, out.vy);
}

bool VillageBuilder::levels(int wx, int wz) const {
    const int dx = wx - s_.cx, dz = wz - s_.cz;
    const int d2 = dx * dx + dz * dz;
    if (d2 > 3364) return false;
    // Up to 48 blocks from the centre every column is levelled, past 58 none.
    if (d2 <= 2304) return true;
    const uint32_t r = positionHash(static_cast<uint32_t>(wx), static_cast<uint32_t>(wz), s_.vh + 99u) % 100u;
    // The cut grows with distance: 50 blocks out, d2 - 2304 is 196 and the cut 18, so values of r
    // from 18 to 99 still level.
    return static_cast<int>(r) >= static_cast<int>(static_cast<float>(d2 - 2304) * 0.094339624f);
}

// The canvas height is one above the top block, hence the -1. Answers for outside columns assume
// levelling, so inside ones match them only once level has run.
int VillageBuilder::surfaceHeightAt(int wx, int wz) const {
    if (cv_.inside(wx, wz)) return cv_.height(wx, wz) - 1;
    // A neighbour levels this column to vy: answer what it will stand on.
    if (levels(wx, wz)) return s_.vy;
    return env_.groundAt(wx, wz);
}

void VillageBuilder::level() {
    const int vy = s_.vy;
    const int x0 = std::max(cv_.minX(), s_.cx - VILLAGE_REACH), x1 = std::min(cv_.endX(), s_.cx + VILLAGE_REACH + 1);
    const int z0 = std::max(cv_.minZ(), s_.cz - VILLAGE_REACH), z1 = std::min(cv_.endZ(), s_.cz + VILLAGE_REACH + 1);
    for (int wx = x0; wx < x1; ++wx)
        for (int wz = z0; wz < z1; ++wz) {
            if (!levels(wx, wz)) continue;
            const int H = cv_.height(wx, wz) - 1;
            // H is the old top. With H 75 and vy 70 this clears 71 to 95, and the branch below
            // sets grass at 70 and turns air from 69 down to 63 into stone, so caves do not open
            // right under the grass.
            for (int y = vy + 1; y <= std::min(H + 20, 255); ++y) cv_.set(wx, y, wz, B_AIR);
            if (H > vy) {
                cv_.set(wx, vy, wz, B_GRASS);
                for (int y = vy - 1; y >= std::max(H - 12, 0); --y)
                    if (cv_.get(wx, y, wz) == B_AIR) cv_.set(wx, y, wz, B_STONE);
            } else {
                // Low ground is built up: H 60 and vy 70 put stone at 61 to 69 under the grass.
                // With H equal to vy only the grass is written.
                for (int y = H + 1; y <= vy - 1; ++y) cv_.set(wx, y, wz, B_STONE);
                cv_.set(wx, vy, wz, B_GRASS);
            }
            // On built-up ground the first clearing can stop short: H 60 reaches only 80, so this
            // looks on to 88 for plants. The first block that is neither air nor plant ends the
            // search, which leaves overhangs standing.
            for (int y = vy + 1; y <= std::min(vy + 18, 255); ++y) {
                const BlockType b = cv_.get(wx, y, wz);
                if (b == B_AIR) continue;
                if (!isPlantKind(b)) break;
                cv_.set(wx, y, wz, B_AIR);
            }
            cv_.setHeight(wx, wz, vy + 1);
        }
}

void VillageBuilder::well() {
    const int cx = s_.cx, cz = s_.cz, y = s_.vy;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz) put(cx + dx, y, cz + dz, B_STONE_BRICKS);
    for (int dy = 1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz)
                if (dx != 0 || dz != 0) put(cx + dx, y + dy, cz + dz, B_STONE_BRICKS);
    put(cx, y + 1, cz, B_WATER);
    for (int sx = -2; sx <= 2; sx += 4)
        for (int sz = -2; sz <= 2; sz += 4)
            for (int dy = 1; dy <= 4; ++dy) put(cx + sx, y + dy, cz + sz, B_DARK_OAK_LOG);
    for (int d = -2; d <= 2; ++d) {
        put(cx + d, y + 5, cz, B_WOOD_TOP);
        put(cx, y + 5, cz + d, B_WOOD_TOP);
    }
    put(cx, y + 4, cz, B_COPPER_LAMP_LIT);
}

// Equal x0 and x1 mean a road along z; otherwise it runs along x from z0, and z1 is not read. The
// ends may come in either order.
void VillageBuilder::road(int x0, int z0, int x1, int z1) {
    const int wl = env_.wl;
    auto lay = [&](int x, int z, bool alongZ) {
        // A piece with no cell in the canvas needs no height: outside columns can cost a probe.
        if (!holdsAny(x, z, alongZ ? -1 : 0, alongZ ? 1 : 0, alongZ ? 0 : -1, alongZ ? 0 : 1)) return;
        const int y = surfaceHeightAt(x, z);
        if (y <= wl || y > 255) return;
        for (int d = -1; d <= 1; ++d) put(alongZ ? x + d : x, y, alongZ ? z : z + d, B_STONE_BRICKS);
    };
    if (x0 == x1) {
        const int lo = std::min(z0, z1), hi = std::max(z0, z1);
        for (int z = lo; z <= hi; ++z) {
            // The bend counts from lo, not from the canvas edge, so pieces meet between chunks.
            // The cast cuts towards zero, giving shifts of -3 to 3: at z - lo = 14 the sine is
            // nearly 1 and 3.49 becomes 3.
            const int xc = x0 + static_cast<int>(sinf(static_cast<float>(z - lo) * 0.11f) * 3.5f);
            lay(xc, z, true);
        }
    } else {
        const int lo = std::min(x0, x1), hi = std::max(x0, x1);
        for (int x = lo; x <= hi; ++x) {
            const int zc = z0 + static_cast<int>(sinf(static_cast<float>(x - lo) * 0.11f) * 3.5f);
            lay(x, zc, false);
        }
    }
}

void VillageBuilder::paths() {
    auto pave = [&](int x, int z) {
        if (!cv_.inside(x, z)) return;
        const int y = surfaceHeightAt(x, z);
        if (y > env_.wl && y <= 255) put(x, y, z, B_STONE_BRICKS);
    };
    for (int i = 0; i <= 24; ++i) {
        // o shifts each path square to its diagonal. At i = 9 it is 2, so for s = 1 the cells are
        // (+11, +7) and (+11, -7) from the centre.
        const int o = static_cast<int>(sinf(static_cast<float>(i) * 0.18f) * 2.5f);
        for (int s = -1; s <= 1; s += 2) {
            pave(s_.cx + s * i + o, s_.cz + s * i - o);
            pave(s_.cx + s * i + o, s_.cz - s * i + o);
        }
    }
}

void VillageBuilder::flowers() {
    for (uint32_t j = 0; j <= 17; ++j) {
        // The offsets 200, 300 and 400 give flowers, benches and trees separate seeds.
        const uint32_t h = positionHash(static_cast<uint32_t>(s_.cx), static_cast<uint32_t>(s_.cz), s_.vh + 200u + j);
        // 65536 steps make a full turn, and the 24 bits of h >> 8 hold 256 turns; cosf and sinf
        // wrap the angle.
        const float a = static_cast<float>(h >> 8) * ANGLE_STEP;
        const float r = static_cast<float>(8 + h % 38u);
        const BlockType kind = FLOWER_TYPES[(h >> 16) % 6u];
        const int x0 = s_.cx + static_cast<int>(r * cosf(a)), z0 = s_.cz + static_cast<int>(r * sinf(a));
        for (int x = x0; x <= x0 + 1; ++x)
            for (int z = z0; z <= z0 + 1; ++z) {
                if (!cv_.inside(x, z)) continue;
                const int y = surfaceHeightAt(x, z);
                if (y > env_.wl && y + 1 <= 255) put(x, y + 1, z, kind);
            }
    }
}

void VillageBuilder::benches() {
    for (uint32_t j = 0; j <= 3; ++j) {
        const float a = static_cast<float>(j) * 1.5708f + 0.4f;
        const uint32_t h = positionHash(static_cast<uint32_t>(s_.cx), static_cast<uint32_t>(s_.cz), s_.vh + 300u + j);
        const float r = static_cast<float>(10 + h % 12u);
        const int x = s_.cx + static_cast<int>(r * cosf(a)), z = s_.cz + static_cast<int>(r * sinf(a));
        if (!holdsAny(x, z, 0, 1, 0, 1)) continue;
        // One height serves seat and back, so when a bench crosses a chunk border both chunks
        // write their cells at the same level.
        const int y = surfaceHeightAt(x, z);
        if (y <= env_.wl) continue;
        put(x, y, z, B_OAK_PLANKS);
        put(x + 1, y, z, B_OAK_PLANKS);
        put(x, y + 1, z + 1, B_OAK_PLANKS);
        put(x + 1, y + 1, z + 1, B_OAK_PLANKS);
    }
}

void VillageBuilder::lampPosts() {
    for (int j = 0; j <= 7; ++j) {
        const float a = static_cast<float>(j) * 0.7854f;
        const int x = s_.cx + static_cast<int>(14.0f * cosf(a)), z = s_.cz + static_cast<int>(14.0f * sinf(a));
        if (!cv_.inside(x, z)) continue;
        const int y = surfaceHeightAt(x, z);
        if (y <= env_.wl) continue;
        put(x, y, z, B_STONE_BRICKS);
        put(x, y + 1, z, B_FENCE);
        put(x, y + 2, z, B_FENCE);
        put(x, y + 3, z, B_COPPER_LAMP_LIT);
    }
}

void VillageBuilder::trees() {
    for (uint32_t j = 0; j <= 9; ++j) {
        const uint32_t h = positionHash(static_cast<uint32_t>(s_.cx), static_cast<uint32_t>(s_.cz), s_.vh + 400u + j);
        const float a = static_cast<float>(h >> 8) * ANGLE_STEP;
        const float r = static_cast<float>(18 + h % 28u);
        const int x = s_.cx + static_cast<int>(r * cosf(a)), z = s_.cz + static_cast<int>(r * sinf(a));
        if (!holdsAny(x, z, -1, 1, -1, 1)) continue;
        const int y = surfaceHeightAt(x, z);
        if (y <= env_.wl) continue;
        const bool cherry = (h & 16u) != 0;
        const BlockType log = cherry ? B_CHERRY_LOG : B_WOOD, leaves = cherry ? B_CHERRY_LEAVES : B_OAK_LEAVES;
        for (int dy = 1; dy <= 3; ++dy) put(x, y + dy, z, log);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                put(x + dx, y + 4, z + dz, leaves);
                if (dx == 0 || dz == 0) put(x + dx, y + 5, z + dz, leaves);
            }
    }
}

// The low three bits of vh name the one plot that gets the fishing hall. The others cast a value
// of 0 to 4 to the enum, so the numbering of its members matters. k must stay within 0 to 7: at 8
// the shift would be 32 bits, which is undefined.
PlotBuilding villagePlotBuilding(uint32_t vh, int k) {
    if (static_cast<uint32_t>(k) == (vh & 7u)) return PlotBuilding::FishingHall;
    return static_cast<PlotBuilding>((vh >> (4 * k)) % 5u);
}

void VillageBuilder::plot(int x, int z, int k) {
    const int vy = s_.vy;
    if (vy <= env_.wl + 1 || vy > 230) return;
    const uint32_t hh = positionHash(static_cast<uint32_t>(x), static_cast<uint32_t>(z), s_.vh + static_cast<uint32_t>(k));
    switch (villagePlotBuilding(s_.vh, k)) {
    case PlotBuilding::FishingHall: fishingHall(x, vy, z); break;
    case PlotBuilding::Barn: barn(x, vy, z); break;
    case PlotBuilding::House0: house0(x, vy, z, hh); break;
    case PlotBuilding::House1: house1(x, vy, z, hh); break;
    case PlotBuilding::House2: house2(x, vy, z, hh); break;
    case PlotBuilding::House4: house4(x, vy, z, hh); break;
    }
}

void VillageBuilder::post(int x, int z, int k) {
    // The post stands three cells nearer the centre: a plot 24 before the centre on z gets it at
    // 21.
    const int px = x < s_.cx ? x + 3 : (x > s_.cx ? x - 3 : x);
    const int pz = z < s_.cz ? z + 3 : (z > s_.cz ? z - 3 : z);
    if (!cv_.inside(px, pz)) return;
    const int h = surfaceHeightAt(px, pz);
    if (h <= env_.wl) return;
    put(px, h, pz, B_DARK_OAK_LOG);
    // A plank on the fishing hall's doorway or before the watchtower's would
    // shut it: under a wall cell there is no headroom to climb over.
    const PlotBuilding b = villagePlotBuilding(s_.vh, k);
    const bool onTheWay = px == x && ((b == PlotBuilding::FishingHall && pz == z - 3) ||
                                      (b == PlotBuilding::House4 && pz == z + 3));
    if (!onTheWay) put(px, h + 1, pz, B_OAK_PLANKS);
}

void VillageBuilder::build() {
    level();
    well();
    road(s_.cx, s_.cz - 54, s_.cx, s_.cz + 54);
    road(s_.cx - 54, s_.cz, s_.cx + 54, s_.cz);
    paths();
    flowers();
    benches();
    lampPosts();
    trees();
    // The row number is the k that picks the building, so reordering rows changes villages. Houses
    // on the plots at 46 reach past the level radius of 48, where their piers close the gap to the
    // ground.
    const int P[8][2] = {{0, -24}, {0, -46}, {0, 24}, {0, 46}, {-24, 0}, {-46, 0}, {24, 0}, {46, 0}};
    for (int k = 0; k < 8; ++k) {
        plot(s_.cx + P[k][0], s_.cz + P[k][1], k);
        // The post follows its plot because house0, for one, clears the cells it stands in.
        post(s_.cx + P[k][0], s_.cz + P[k][1], k);
    }
}

void placeVillages(StructCanvas& cv, const World& w, GenNoise& n, const VillageEnv& env) {
    const int gx0 = villageGridCell(cv.minX() - 80), gx1 = villageGridCell(cv.endX() - 16 + 96);
    const int gz0 = villageGridCell(cv.minZ() - 80), gz1 = villageGridCell(cv.endZ() - 16 + 96);
    for (int gx = gx0; gx <= gx1; ++gx)
        for (int gz = gz0; gz <= gz1; ++gz) {
            VillageSpot s;
            if (!villageCandidate(gx, gz, s)) continue;
            // A window the village cannot reach leaves before the noise is asked.
            if (s.cx + VILLAGE_REACH < cv.minX() || s.cx - VILLAGE_REACH >= cv.endX() ||
                s.cz + VILLAGE_REACH < cv.minZ() || s.cz - VILLAGE_REACH >= cv.endZ())
                continue;
            if (!villageBuilt(gx, gz, w, n, s)) continue;
            VillageBuilder(cv, s, env).build();
        }
}

void villagePhase(GenContext& ctx) {
    if (!ctx.cfg.starterStructures) return;
    World& world = ctx.world;
    GenNoise& noise = ctx.noise;
    const WorldConfig& cfg = ctx.cfg;
    VillageEnv env;
    env.wl = ctx.wl;
    // Answers for columns outside the canvas that are not levelled. The lambdas hold references to
    // locals, so env must not outlive this call.
    env.groundAt = [&](int x, int z) { return probeColumn(noise, cfg, x, z).height - 1; };
    env.resident = [&](glm::ivec3 origin, glm::vec3 point) {
        world.reportHouseNpc(structureKey(StructureKind::VillageHouse, origin), point);
    };
    placeVillages(ctx.canvas, world, noise, env);
}
