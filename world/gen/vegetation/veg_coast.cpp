// Beach palms and the sea floor.
#include "world/gen/vegetation/veg_site.h"

namespace {
// One compare covers both axes: a negative value becomes huge as unsigned, and a value of 16 or
// more keeps a bit above the low four, as in 16 | 3 = 19.
bool inChunk(int x, int z) { return (static_cast<unsigned>(x) | static_cast<unsigned>(z)) <= 15u; }

// Palm Leaves into an Air cell inside the chunk.
void frond(Chunk& ch, int x, int y, int z) {
    if (!inChunk(x, z) || !inWorldHeight(y)) return;
    const int i = cellIndex(x, y, z);
    if (ch.get(i) == B_AIR) ch.set(i, B_PALM_LEAVES);
}

// A coconut under the frond cell (x, y, z) when that cell holds Palm Leaves
// and the cell below is Air.
void coconutUnder(Chunk& ch, int x, int y, int z) {
    // The bounds come first so that cellIndex is reached only for a column in the chunk with a
    // cell below it.
    if (!inChunk(x, z) || y < 1 || ch.get(cellIndex(x, y, z)) != B_PALM_LEAVES) return;
    const int below = cellIndex(x, y - 1, z);
    if (ch.get(below) == B_AIR) ch.set(below, B_COCONUT);
}

constexpr int kDirs[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
}  // namespace

// Most columns get at most ground cover; a palm needs both the grove test and a treeHash whose low
// four bits are zero. Its crown comes in two shapes, chosen by the parity of colHash.
void vegBeach(const VegSite& v) {
    const uint32_t c = v.colHash;
    Chunk& ch = v.ctx.chunk;
    if (!(v.grove(13, 66666) && (v.treeHash & 15u) == 0)) {
        if (v.s == B_TROPICAL_SAND && v.sy < 255 && c % 12u == 0) {
            v.plant(B_PINEAPPLE);
            v.setSurface(B_SHELLY_TROPICAL_SAND);
        } else if (v.s == B_GRASS && v.sy <= v.wl + 5 && v.sy < 255 && c % 5u == 0) {
            // Beach columns are laid with Tropical Sand; kept for a Grass surface.
            static constexpr BlockType kGrass[3] = {B_FERN, B_FLOWER_YELLOW, B_TALL_GRASS};
            v.plant((c & 3u) == 3u ? B_BUSH : kGrass[c & 3u]);
        }
        return;
    }
    const int T = v.sy + v.treeH(static_cast<int>(c % 9u) + 4);
    const bool fronds = (c & 1u) == 0;
    // T is the first cell above the trunk. A column too high for its crown gets no palm at all,
    // rather than a cut one.
    if (T >= (fronds ? 252 : 254)) {
        if (c % 12u == 0 && v.cell(v.sy) == B_TROPICAL_SAND) v.setSurface(B_SHELLY_TROPICAL_SAND);
        return;
    }
    for (int y = v.sy; y < T; ++y) v.put(y, B_PALM_LOG);
    if (fronds) {
        // Eight arms arch outwards: up at T + 1 beside the trunk, level at T for two cells, then
        // drooping to T - 1 at the fourth.
        for (const auto& d : kDirs) {
            frond(ch, v.lx + d[0], T + 1, v.lz + d[1]);
            frond(ch, v.lx + 2 * d[0], T, v.lz + 2 * d[1]);
            frond(ch, v.lx + 3 * d[0], T, v.lz + 3 * d[1]);
            frond(ch, v.lx + 4 * d[0], T - 1, v.lz + 4 * d[1]);
        }
        // c is even in this branch, so c & 7 is 0, 2, 4 or 6 and the coconut hangs from a straight
        // arm, never a diagonal one.
        const auto& d = kDirs[c & 7u];
        coconutUnder(ch, v.lx + 2 * d[0], T, v.lz + 2 * d[1]);
    } else {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz) {
                const int ax = dx < 0 ? -dx : dx, az = dz < 0 ? -dz : dz;
                // A 5 x 5 layer without its four corners, 21 cells including the one on top of the
                // trunk.
                if ((ax <= 1 && az <= 2) || (ax == 2 && az <= 1)) frond(ch, v.lx + dx, T, v.lz + dz);
            }
        frond(ch, v.lx, T + 1, v.lz);
        const int k = static_cast<int>(c % 3u) - 1;  // on the trunk for k = 0: no coconut
        coconutUnder(ch, v.lx + k, T, v.lz + k);
    }
}

// Dresses the sea floor by depth d: coral or seagrass at 3 to 6, kelp or seagrass at 7 to 19,
// abyssal stone from 20 down. Shallower columns stay bare.
void vegOcean(const VegSite& v) {
    const uint32_t c = v.colHash;
    const int d = v.wl - v.sy;
    const int H = v.H, wl = v.wl;
    if (d >= 3 && d <= 6) {
        static constexpr BlockType kCoral[5] = {B_CORAL_BLUE, B_CORAL_ORANGE, B_CORAL_PINK, B_CORAL_GREEN, B_CORAL_YELLOW};
        // Divisibility by 3 does not limit c % 5, so each colour can occur: c = 3 gives green, c =
        // 6 orange.
        if (c % 3u == 0 && H < wl - 1) v.setSurface(kCoral[c % 5u]);
        else if ((c & 1u) == 0 && H < wl - 1) v.plant(B_SEAGRASS);
    } else if (d > 6 && d < 20) {
        const int top = v.sy + static_cast<int>(c % 6u) + 3;
        // Kelp is tested first, so c = 12 grows kelp although it also fits the seagrass test,
        // while c = 6 gets seagrass.
        if ((c & 3u) == 0 && H < wl - 3 && top >= H) {
            // Kelp stays clear of the three layers under the surface.
            for (int y = H; y <= top && y <= wl - 4; ++y) v.put(y, B_KELP);
        } else if (c % 6u == 0 && H < wl - 3) {
            v.plant(B_SEAGRASS);
        }
    } else if (d >= 20) {
        v.setSurface(B_ABYSSAL_STONE);
        if (c % 20u == 0 && H < wl - 3) v.plant(B_HYDROTHERMAL_VENT);
        if (d < 35 && (c & 7u) == 0 && H < wl - 3) {
            v.put(H, B_KELP);
            if (H + 1 < wl - 3) v.put(H + 1, B_KELP);
        }
    }
}
