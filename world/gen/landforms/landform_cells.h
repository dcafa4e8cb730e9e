#pragma once
// Cell writes and tests shared by the landform passes.
#include "world/gen/gen_context.h"

namespace landform {

inline bool inChunk(int x, int z) { return (static_cast<unsigned>(x) | static_cast<unsigned>(z)) <= 15u; }

// Writes b with the fluid level it implies (full water, full lava, or none):
// a cell that stops being water or lava keeps no stale level.
inline void setCell(Chunk& c, int x, int y, int z, BlockType b) {
    const int i = cellIndex(x, y, z);
    c.set(i, b);
    c.setWater(i, b == B_WATER ? 8 : 0);
    c.setLava(i, b == B_LAVA ? 7 : 0);
}

inline BlockType cellAt(const Chunk& c, int x, int y, int z) { return c.get(cellIndex(x, y, z)); }

// True when none of the four unit neighbours of (wx, wz), sampled with the
// same module, scale and y, exceeds v.
template <class Module>
bool localMaximum(const Module& m, double scale, double y, int wx, int wz, double v) {
    const int off[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& o : off)
        if (m.GetValue(scale * (wx + o[0]), y, scale * (wz + o[1])) > v) return false;
    return true;
}

}  // namespace landform
