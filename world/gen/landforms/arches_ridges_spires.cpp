// Sandstone arches, Mesa ridges and capped rock spires.
#include <algorithm>
#include <cstdlib>

#include "world/gen/landforms/landform_cells.h"
#include "world/gen/landforms/landforms.h"

using landform::cellAt;
using landform::inChunk;
using landform::setCell;

// The fields come from bit 4 of h upward, because naturalArches only passes hashes whose two
// lowest bits are zero. halfSpan turns a remainder of 0..4 into 0, 0, 1, 1, 2, so a half-span of 4
// is half as likely as 2 or 3.
ArchShape naturalArchShape(int H, uint32_t h) {
    ArchShape a;
    a.thickness = 1 + static_cast<int>((h >> 10) & 1u);
    a.halfSpan = 2 + static_cast<int>(((h >> 12) % 5u) >> 1);
    a.top = H + static_cast<int>((h >> 6) % 5u) + 4;
    a.alongZ = ((h >> 4) & 1u) != 0;
    return a;
}

void buildNaturalArch(GenContext& ctx, int lx, int lz, int H, uint32_t h, BlockType b) {
    const ArchShape a = naturalArchShape(H, h);
    const int T = a.thickness, R = a.halfSpan;
    Chunk& ch = ctx.chunk;
    // Maps offset d along the span to a chunk column and returns false outside the chunk. An arch
    // centred on 3 with a half-span of 4 loses its end at -1.
    auto column = [&](int d, int& x, int& z) {
        x = a.alongZ ? lx : lx + d;
        z = a.alongZ ? lz + d : lz;
        return inChunk(x, z);
    };
    // Rock grows into air and water, never through terrain.
    auto fill = [&](int d, int y0, int y1) {
        int x, z;
        if (!column(d, x, z)) return;
        for (int y = std::max(y0, 0); y <= std::min(y1, 255); ++y) {
            const BlockType old = cellAt(ch, x, y, z);
            if (old == B_AIR || old == B_WATER) setCell(ch, x, y, z, b);
        }
    };
    for (int d = -R; d <= R; ++d) fill(d, a.top, a.top + T);
    // Both legs start from the centre's height H, not from their own ground; where the ground is
    // higher, fill leaves the rock as it is.
    for (int d : {-R, R}) fill(d, H + 1, a.top + T);
    if (T == 2)
        for (int d : {-R + 1, R - 1}) fill(d, H + 1, a.top + T);
    // Clears terrain between the legs up to the underside of the span, sparing water and lava.
    // With T 2 and R 2 the range is 1..-1, so nothing is cleared.
    for (int d = T - R + 1; d <= R - T - 1; ++d) {
        int x, z;
        if (!column(d, x, z)) continue;
        for (int y = std::max(H + 1, 0); y <= std::min(a.top - 1, 255); ++y) {
            const BlockType old = cellAt(ch, x, y, z);
            if (old != B_WATER && old != B_LAVA) setCell(ch, x, y, z, B_AIR);
        }
    }
}

void raiseMesaRidge(GenContext& ctx, int lx, int lz, uint32_t h) {
    const int k = static_cast<int>((h >> 4) & 7u);
    const int L = k + 4;
    const int Hr = static_cast<int>(h % 12u) + 6;
    const bool alongZ = ((h >> 8) & 1u) != 0;
    const float slope = 1.0f / (0.5f * static_cast<float>(L) + 1.0f);
    const float drop = 0.4f * static_cast<float>(Hr);
    for (int i = 0; i < L; ++i) {
        const int o = -(k >> 1) - 2 + i;
        const int x = alongZ ? lx : lx + o, z = alongZ ? lz + o : lz;
        if (!inChunk(x, z)) continue;
        const int hc = ctx.heightMap[x][z];
        // Height falls off linearly from the centre. With k 7 and Hr 12, the column at o = -5
        // loses int(5 / 6.5 * 4.8) = 3 and rises 9 above its own ground.
        const int ht = Hr - static_cast<int>(static_cast<float>(std::abs(o)) * slope * drop);
        if (ht <= 0) continue;
        for (int y = std::max(hc + 1, 0); y <= std::min(hc + ht, 255); ++y)
            if (cellAt(ctx.chunk, x, y, z) == B_AIR) setCell(ctx.chunk, x, y, z, B_RED_SANDSTONE);
    }
}

void raiseRockSpire(GenContext& ctx, int lx, int lz, int H, uint32_t h, BlockType b) {
    // rockSpires passes only h % 5 == 1, so h % 10 is 1 or 6 and the shaft ends at H + 6 or H +
    // 11.
    const int top = H + static_cast<int>(h % 10u) + 5;
    Chunk& ch = ctx.chunk;
    for (int y = std::max(H + 1, 0); y <= std::min(top, 255); ++y)
        if (cellAt(ch, lx, y, lz) == B_AIR) setCell(ch, lx, y, lz, b);
    const int r = 2 + static_cast<int>((h >> 4) & 1u);
    // The bound rounds the two-layer cap: 5 drops the corners of the 5x5 square, and 10 keeps (3,
    // 1) but drops (3, 2).
    const int bound = r == 2 ? 5 : 10;
    for (int dx = -r; dx <= r; ++dx)
        for (int dz = -r; dz <= r; ++dz) {
            if (dx * dx + dz * dz > bound || !inChunk(lx + dx, lz + dz)) continue;
            for (int y = top + 1; y <= top + 2 && y <= 255; ++y)
                if (y >= 0 && cellAt(ch, lx + dx, y, lz + dz) == B_AIR) setCell(ch, lx + dx, y, lz + dz, b);
        }
}
