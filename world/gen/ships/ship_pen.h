#pragma once
// What both ship builders write with: ship-local cells (a along the keel,
// absolute y, b across) turned onto the canvas, and chest contents.
#include <initializer_list>

#include "world/gen/gen_utils.h"
#include "world/gen/structures/struct_canvas.h"

struct ShipPen {
    StructCanvas& cv;
    ShipFrame f;
    void put(int a, int y, int b, BlockType t) const {
        const auto [x, z] = f.shipCell(a, b);
        cv.set(x, y, z, t);
    }
    glm::ivec3 cell(int a, int y, int b) const {
        const auto [x, z] = f.shipCell(a, b);
        return {x, y, z};
    }
    // Ring of Dark Oak Planks, Air inside below the roof, Oak Planks roof.
    void box(int a0, int a1, int b0, int b1, int y0, int y1, int yr) const {
        for (int y = y0; y <= y1; ++y)
            for (int a = a0; a <= a1; ++a)
                for (int b = b0; b <= b1; ++b) {
                    if (a == a0 || a == a1 || b == b0 || b == b1) put(a, y, b, B_DARK_OAK_PLANKS);
                    else if (y < yr) put(a, y, b, B_AIR);
                    else if (y == yr) put(a, y, b, B_OAK_PLANKS);
                }
    }
    // A Chest block at (a, y, b) with its contents for the chest rule.
    void chest(int a, int y, int b, const ChestContents& c) const {
        put(a, y, b, B_CHEST);
        cv.addChest(cell(a, y, b), c);
    }
};

// Calls fn(i, j) for every candidate host chunk whose ship, reaching `reach`
// columns past its chunk on either side, may touch the canvas: x outer, z
// inner, both ascending, the scan order in which later ships win.
template <class Fn>
void forEachShipHost(const StructCanvas& cv, int reach, Fn&& fn) {
    const int i0 = floorDiv(cv.minX() - reach, 16), i1 = floorDiv(cv.endX() + reach, 16);
    const int j0 = floorDiv(cv.minZ() - reach, 16), j1 = floorDiv(cv.endZ() + reach, 16);
    for (int i = i0; i <= i1; ++i)
        for (int j = j0; j <= j1; ++j) fn(i, j);
}
