// The blocks of one Dragon Citadel, relative to its centre (ox, Y, oz); the
// order of the steps is part of the layout (later writes win).
#include <cstdlib>

#include "world/gen/dungeons/box_fill.h"
#include "world/gen/dungeons/citadel.h"
#include "world/gen/structures/struct_canvas.h"

namespace {
struct Rel {
    StructCanvas& cv;
    int ox, Y, oz;
    void set(int dx, int dy, int dz, BlockType b) { cv.set(ox + dx, Y + dy, oz + dz, b); }
    void box(int dx0, int dx1, int dy0, int dy1, int dz0, int dz1, BlockType b) {
        fillBox(cv, ox + dx0, ox + dx1, Y + dy0, Y + dy1, oz + dz0, oz + dz1, b);
    }
    // Ring r (max(|dx|, |dz|) = r) for dy0..dy1.
    void ring(int r, int dy0, int dy1, BlockType b) {
        box(-r, r, dy0, dy1, -r, -r, b);
        box(-r, r, dy0, dy1, r, r, b);
        box(-r, -r, dy0, dy1, -r, r, b);
        box(r, r, dy0, dy1, -r, r, b);
    }
    // Cells of ring 16 at layer dy whose along-side coordinate passes `keep`.
    template <class F>
    void curtainCells(int dy, F keep, BlockType b) {
        for (int d = -16; d <= 16; ++d) {
            if (keep(d)) {
                set(d, dy, -16, b);
                set(d, dy, 16, b);
                set(-16, dy, d, b);
                set(16, dy, d, b);
            }
        }
    }
};
}  // namespace

void buildCitadelLayout(StructCanvas& cv, int ox, int Y, int oz) {
    Rel c{cv, ox, Y, oz};
    c.box(-17, 17, 0, 21, -17, 17, B_AIR);               // clearing, from the first open layer up
    c.box(-16, 16, -1, -1, -16, 16, B_FORTRESS_WALL);  // courtyard floor
    c.ring(16, 0, 7, B_FORTRESS_WALL);
    // Merlons on odd along-side cells; the corners (even) get nothing here.
    c.curtainCells(8, [](int d) { return (d & 1) != 0; }, B_FORTRESS_WALL);
    for (int sx : {-16, 16})
        for (int sz : {-16, 16}) {
            c.set(sx, 9, sz, B_FORTRESS_PILLAR);
            c.set(sx, 10, sz, B_FORTRESS_DECOR);
        }
    c.box(-1, 1, 0, 3, -16, -16, B_AIR);  // gate
    for (int sx : {-2, 2}) c.box(sx, sx, 0, 5, -16, -16, B_FORTRESS_PILLAR);
    // Keep: slab walls, no roof, chequered floor.
    c.ring(7, -1, 14, B_MARBLE_SLAB);
    c.ring(7, 15, 15, B_FORTRESS_DECOR);
    for (int dx = -6; dx <= 6; ++dx)
        for (int dz = -6; dz <= 6; ++dz)
            c.set(dx, -1, dz, ((dx + dz) & 1) == 0 ? B_MARBLE_SLAB : B_ALABASTER_SLAB);
    c.box(-1, 1, 0, 3, -7, -7, B_AIR);  // keep door
    // The cage: walls, floor and lid, no opening.
    c.ring(3, 0, 5, B_IRON_BARS);
    c.box(-3, 3, -1, -1, -3, 3, B_IRON_BARS);
    c.box(-3, 3, 6, 6, -3, 3, B_IRON_BARS);
    // Fountain: a cross of Water (block kind only) round a gold block.
    for (auto [dx, dz] : {std::pair{0, -9}, std::pair{-1, -8}, std::pair{1, -8}, std::pair{0, -7}})
        c.set(dx, -1, dz, B_WATER);
    c.set(0, 0, -8, B_GOLD_BLOCK);
    for (int sx : {-4, 4}) {
        c.box(sx, sx, 0, 5, -8, -8, B_FORTRESS_PILLAR);
        c.set(sx, 3, -8, B_COPPER_LAMP);
        c.set(sx, 6, -8, B_FORTRESS_DECOR);
    }
    // Wall brackets one block inside the curtain.
    for (int d = -12; d <= 12; d += 6)
        for (int s : {-15, 15}) {
            c.set(d, 1, s, B_FORTRESS_PILLAR);
            c.set(d, 2, s, B_TORCH);
            c.set(s, 1, d, B_FORTRESS_PILLAR);
            c.set(s, 2, d, B_TORCH);
        }
    // Keep corner posts; their lamps sit toward +x only.
    for (int sx : {-8, 8})
        for (int sz : {-8, 8}) {
            c.box(sx, sx, 0, 7, sz, sz, B_FORTRESS_PILLAR);
            c.set(sx, 8, sz, B_FORTRESS_DECOR);
            c.set(sx + 1, 6, sz, B_COPPER_LAMP);
        }
    c.curtainCells(8, [](int d) { return d % 4 == 0; }, B_FORTRESS_DECOR);
    c.curtainCells(3, [](int d) { return d == -13 || d == -8 || d == -3 || d == 2 || d == 7 || d == 12; }, B_AIR);
    for (int sx : {-5, 5})
        for (int sz : {-5, 5}) {
            c.box(sx, sx, 0, 13, sz, sz, B_FORTRESS_PILLAR);
            c.set(sx, 14, sz, B_FORTRESS_DECOR);
            c.set(sx + 1, 3, sz, B_COPPER_LAMP);
        }
    for (int dx : {-5, -1, 3})
        for (int dz : {-6, 6}) c.set(dx, 5, dz, B_COPPER_LAMP);
    for (auto [dx, dz] : {std::pair{-4, -7}, std::pair{1, -7}, std::pair{-7, -4}, std::pair{7, -4}, std::pair{-7, 1},
                          std::pair{7, 1}, std::pair{-4, 7}, std::pair{1, 7}})
        c.set(dx, 7, dz, B_AIR);
    // Roof climb: the (-5, 5) pillar rises one above the keep pillars, with slab platforms.
    c.box(-5, -5, 0, 15, 5, 5, B_FORTRESS_PILLAR);
    for (int dy = 3; dy <= 15; dy += 4) c.box(-5, -3, dy, dy, 4, 4, B_MARBLE_SLAB);
    // Treasure alcove south of the cage.
    c.box(-2, 2, -1, -1, 5, 5, B_SANDSTONE);
    c.set(-1, 0, 5, B_TORCH);
    c.set(1, 0, 5, B_TORCH);
    for (int dx : {-2, 0, 2}) c.set(dx, 0, 5, B_CHEST);
    for (int sx : {-3, 3}) {
        c.box(sx, sx, 0, 4, 5, 5, B_FORTRESS_PILLAR);
        c.set(sx, 5, 5, B_FORTRESS_DECOR);
    }
}
