// Crater lakes on flat grassland.
#include <algorithm>
#include <cmath>

#include "world/gen/landforms/landform_cells.h"
#include "world/gen/landforms/landforms.h"

// The cast truncates toward zero before 5 is added: e = 0.65 gives -1.75, then -1, so radius 4; e
// = 0.9 gives 4.5, then 4, so radius 9.
int craterLakeRadius(double e) { return static_cast<int>((e - 0.72) * 25.0) + 5; }

void hollowCraterLake(GenContext& ctx, int lx, int lz, double e) {
    const int R = craterLakeRadius(e);
    if (R < 1) return;
    const int R2 = R * R;
    for (int dx = -R; dx <= R; ++dx)
        for (int dz = -R; dz <= R; ++dz) {
            const int d2 = dx * dx + dz * dz;
            const int x = lx + dx, z = lz + dz;
            if (d2 > R2 || !landform::inChunk(x, z)) continue;
            const int Hn = ctx.heightMap[x][z];
            // The bowl is 8 deep at the centre and 0 at the rim, measured from each column's own
            // height.
            const int depth = static_cast<int>((1.0 - static_cast<double>(d2) / R2) * 8.0);
            const int bottom = std::max(Hn - 1 - depth, 1);
            for (int y = bottom; y <= std::min(Hn + 19, 255); ++y) landform::setCell(ctx.chunk, x, y, z, B_AIR);
            // Water reaches the column's old top cell, or the water level where that is higher.
            const int fillTop = std::min(std::max(Hn - 1, ctx.wl), 255);
            for (int y = bottom; y <= fillTop; ++y)
                if (landform::cellAt(ctx.chunk, x, y, z) == B_AIR) landform::setCell(ctx.chunk, x, y, z, B_WATER);
            ctx.craterLake[x][z] = true;
        }
}
