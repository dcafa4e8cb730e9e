/*
 * Orders each pair of bounds, then cuts the box to the canvas and the world height, so a box
 * wholly outside ends with an empty range and writes nothing.
 */
#include "world/gen/dungeons/box_fill.h"

#include <algorithm>

#include "world/gen/structures/struct_canvas.h"

void fillBox(StructCanvas& cv, int x0, int x1, int y0, int y1, int z0, int z1, BlockType b) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (z0 > z1) std::swap(z0, z1);
    x0 = std::max(x0, cv.minX());
    x1 = std::min(x1, cv.endX() - 1);
    z0 = std::max(z0, cv.minZ());
    z1 = std::min(z1, cv.endZ() - 1);
    y0 = std::max(y0, 0);
    y1 = std::min(y1, CHUNK_H - 1);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            for (int y = y0; y <= y1; ++y) cv.set(x, y, z, b);
}
