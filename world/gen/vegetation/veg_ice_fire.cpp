// Glacier ice and firs, Volcano lava and vents.
#include "world/gen/vegetation/veg_site.h"

namespace {
// A negative coordinate becomes a huge unsigned value, and 16 sets a bit above the low four, so
// one comparison rejects either coordinate outside 0..15.
bool iceFireInChunk(int x, int z) { return (static_cast<unsigned>(x) | static_cast<unsigned>(z)) <= 15u; }

// Writes b into the Air cells of the ring lo <= dx² + dz² <= hi at height y.
void airRing(Chunk& ch, int cx, int y, int cz, int reach, int lo, int hi, BlockType b) {
    if (!inWorldHeight(y)) return;
    for (int dx = -reach; dx <= reach; ++dx)
        for (int dz = -reach; dz <= reach; ++dz) {
            const int d = dx * dx + dz * dz;
            if (d < lo || d > hi || !iceFireInChunk(cx + dx, cz + dz)) continue;
            const int i = cellIndex(cx + dx, y, cz + dz);
            // Filling Air alone leaves trunks, terrain and earlier rings in place; snowyFir relies
            // on this.
            if (ch.get(i) == B_AIR) ch.set(i, b);
        }
}

// A fir with a conical canopy, each ring of snow laid before the next disc.
// False when its top would reach 251.
bool snowyFir(const VegSite& v, int T) {
    // The last snow ring lies at T + 3, so T = 250 still ends at 253.
    if (T >= 251) return false;
    Chunk& ch = v.ctx.chunk;
    for (int y = v.sy; y < T; ++y) v.put(y, B_FIR_WOOD);
    // For r = 3 the snow takes squared distances 4 to 10 at T + 1, the height of the r = 2 disc.
    // That disc reaches 5 but finds 4 and 5 taken, so its leaves fill just the middle. Laying the
    // discs first would bury this snow edge.
    for (int r = 3; r >= 1; --r) {
        airRing(ch, v.lx, T + 3 - r, v.lz, r, 0, r * r + 1, B_FIR_LEAVES);
        airRing(ch, v.lx, T + 4 - r, v.lz, r, (r - 1) * (r - 1), r * r + 1, B_SNOW);
    }
    return true;
}

void putBlock(Chunk& ch, int x, int y, int z, BlockType b) {
    if (!inWorldHeight(y)) return;
    const int i = cellIndex(x, y, z);
    ch.set(i, b);
    // A block other than lava sets the level to 0, so no stale lava level stays behind it.
    ch.setLava(i, b == B_LAVA ? 7 : 0);
}
}  // namespace

void vegGlacier(const VegSite& v) {
    const uint32_t c = v.colHash;
    if (v.sy > v.wl + 30) {  // high ice: no trees
        if ((c & 3u) == 0) v.setSurface(B_MOUNTAIN_SNOW);
        if (v.sy > v.wl + 50 && c % 12u == 0 && v.sy < 255) v.plant(B_ICE_SHARD);
        return;
    }
    // snowyFir comes last in the chain because it writes as well as tests. When it refuses for
    // height, the column still gets the ground rules below.
    if (v.grove(11, 55555) && (v.treeHash & 15u) == 0 && snowyFir(v, v.sy + static_cast<int>(c & 3u) + 5)) return;
    if (c % 5u == 0) v.setSurface(B_SNOW);
    if (v.sy < 255) {
        if (c % 60u == 0) v.plant(B_SNOWMAN_EGG);
        else if (c % 18u == 0) v.plant(B_ICE_SHARD);
    }
}

void vegVolcano(const VegSite& v) {
    if (v.s != B_VOLCANIC_ROCK && v.s != B_LAVA_ROCK) return;
    const uint32_t c = v.colHash;
    Chunk& ch = v.ctx.chunk;
    // The two guards keep lava off the bottom layer: at sy = 1 just one block is laid.
    auto lavaPair = [&] {
        if (v.sy >= 1) putBlock(ch, v.lx, v.sy, v.lz, B_LAVA);
        if (v.sy >= 2) putBlock(ch, v.lx, v.sy - 1, v.lz, B_LAVA);
    };
    auto surface = [&](BlockType b) { putBlock(ch, v.lx, v.sy, v.lz, b); };
    if (v.sy >= v.wl + 35) {
        if (c % 6u == 0) lavaPair();
        else if (c % 5u == 0) surface(B_LAVA_ROCK);
        if (v.sy <= v.wl + 44) return;
        // A vent crowns only a summit of its own chunk's columns.
        for (int dx = -3; dx <= 3; ++dx)
            for (int dz = -3; dz <= 3; ++dz) {
                if ((dx == 0 && dz == 0) || !iceFireInChunk(v.lx + dx, v.lz + dz)) continue;
                // An equal neighbour also rejects the vent, so two level summits within three
                // columns cancel each other.
                if (v.ctx.heightMap[v.lx + dx][v.lz + dz] >= v.H) return;
            }
        for (int dx = -4; dx <= 4; ++dx)
            for (int dz = -4; dz <= 4; ++dz) {
                const int d = dx * dx + dz * dz;
                if (d > 16 || !iceFireInChunk(v.lx + dx, v.lz + dz)) continue;
                // Five layers, from H - 4 to one above the surface: squared distances below 7
                // become lava, 7 to 16 the rock rim. Neighbouring columns visited later may read
                // these blocks as their surface.
                for (int y = v.H - 4; y <= v.H && y <= 255; ++y)
                    putBlock(ch, v.lx + dx, y, v.lz + dz, d >= 7 ? B_LAVA_ROCK : B_LAVA);
            }
    } else if (v.sy >= v.wl + 18) {
        if (c % 12u == 0) lavaPair();
        else if (c % 14u == 0) surface(B_OBSIDIAN);
        else if (c % 9u == 0) surface(B_LAVA_ROCK);
    } else {
        if (c % 22u == 0) lavaPair();
        else if (c % 20u == 0) surface(B_OBSIDIAN);
    }
}
