/*
 * Bounds every block and fluid access of a builder to its window, so a builder can write a whole
 * structure and only the part inside lands. Each accessor tests the position first, because part()
 * indexes the chunk list without a check of its own.
 */
#include "world/gen/structures/struct_canvas.h"

#include <utility>

StructCanvas::StructCanvas(int cx0, int cz0, int nx, int nz, std::vector<CanvasPart> parts,
                           std::vector<PendingChest>& chests)
    : x0_(cx0 * 16), z0_(cz0 * 16), nx_(nx), nz_(nz), parts_(std::move(parts)), chests_(chests) {}

BlockType StructCanvas::get(int x, int y, int z) const {
    // The cast turns a negative y into a huge unsigned value (-1 becomes 4294967295), so one
    // comparison rejects both ends.
    if (!inside(x, z) || static_cast<unsigned>(y) > 255u) return B_AIR;
    return part(x, z).chunk->get(cellOf(x, y, z));
}

uint8_t StructCanvas::water(int x, int y, int z) const {
    if (!inside(x, z) || static_cast<unsigned>(y) > 255u) return 0;
    return part(x, z).chunk->water(cellOf(x, y, z));
}

void StructCanvas::set(int x, int y, int z, BlockType b) {
    if (!inside(x, z) || static_cast<unsigned>(y) > 255u) return;
    part(x, z).chunk->set(cellOf(x, y, z), b);
}

void StructCanvas::setWater(int x, int y, int z, uint8_t level) {
    if (!inside(x, z) || static_cast<unsigned>(y) > 255u) return;
    part(x, z).chunk->setWater(cellOf(x, y, z), level);
}

void StructCanvas::setWithLevels(int x, int y, int z, BlockType b) {
    if (!inside(x, z) || static_cast<unsigned>(y) > 255u) return;
    Chunk& c = *part(x, z).chunk;
    const int i = cellOf(x, y, z);
    c.set(i, b);
    c.setWater(i, b == B_WATER || b == B_SWAMP_WATER ? 8 : 0);
    c.setLava(i, b == B_LAVA ? 7 : 0);
}
