// The pyramid's puzzle rooms: level 1's flood room, the mirror rooms of the
// deeper levels and the plate chamber east of every core hall, each with the
// record the game runs it by. Records follow from the site alone, so every
// chunk of the pyramid computes the same ones.
#include <utility>

#include "world/gen/dungeons/box_fill.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/gen_utils.h"
#include "world/gen/structures/struct_canvas.h"

void buildFloodRoom(StructCanvas& cv, const PyramidSite& s, int F) {
    const int px = armPointX(s, ARM_NORTH), pz = armPointZ(s, ARM_NORTH);
    const int uz = PYRAMID_ARMS[ARM_NORTH].uz;
    fillBox(cv, px - 5, px + 5, F, F, pz - 5, pz + 5, B_DUNGEON_BRICK);
    fillBox(cv, px - 5, px + 5, F + 1, F + 6, pz - 5, pz + 5, B_AIR);
    fillBox(cv, px - 5, px + 5, F + 7, F + 7, pz - 5, pz + 5, B_DUNGEON_BRICK);
    // The corridor joins the room five wide, the exit is one column: a wall
    // across the corridor with a doorway behind the exit lets the shut exit
    // seal the room, so the flood stays inside it.
    const int wz = pz - 6 * uz;
    fillBox(cv, px - 2, px + 2, F + 1, F + 5, wz, wz, B_DUNGEON_BRICK);
    fillBox(cv, px, px, F + 1, F + 3, wz, wz, B_AIR);
    cv.set(px, F, pz, B_FLOOD_TRIGGER_PLATE);
    cv.set(px, F + 1, pz + 4 * uz, B_DUNGEON_BRICK);  // the reward chest's stand, far from the core
    cv.set(px - 4, F + 3, pz - 4, B_TORCH);
    cv.set(px + 4, F + 3, pz + 4, B_TORCH);
}

std::pair<uint64_t, DungeonFloodRoom> pyramidFloodRoom(const PyramidSite& s, int F) {
    const int px = armPointX(s, ARM_NORTH), pz = armPointZ(s, ARM_NORTH);
    const int ux = PYRAMID_ARMS[ARM_NORTH].ux, uz = PYRAMID_ARMS[ARM_NORTH].uz;
    DungeonFloodRoom r;
    r.trigger = {px, F, pz};
    r.roomMin = {px - 5, F + 1, pz - 5};
    r.roomMax = {px + 5, F + 6, pz + 5};
    r.exit = {px - 5 * ux, F + 1, pz - 5 * uz};
    r.chest = {px + 4 * ux, F + 2, pz + 4 * uz};
    r.tier = 1;
    return {puzzleKey(px, F, pz), r};
}

void buildMirrorRoom(StructCanvas& cv, const PyramidSite& s, int F) {
    const int X = s.X, pz = armPointZ(s, ARM_SOUTH);
    fillBox(cv, X - 6, X + 6, F, F, pz - 6, pz + 6, B_DUNGEON_BRICK);
    fillBox(cv, X - 6, X + 6, F + 1, F + 5, pz - 6, pz + 6, B_AIR);
    fillBox(cv, X - 6, X + 6, F + 6, F + 6, pz - 6, pz + 6, B_DUNGEON_BRICK);
    // The emitter fires north onto a mirror that can turn the beam west to a
    // second mirror, which can turn it north onto the target.
    cv.set(X, F + 2, pz + 5, B_BEAM_EMITTER);
    cv.set(X, F + 2, pz + 1, B_MIRROR_BLOCK);
    cv.set(X - 3, F + 2, pz + 1, B_MIRROR_BLOCK);
    cv.set(X - 3, F + 2, pz - 3, B_BEAM_TARGET);
    cv.set(X - 5, F + 3, pz - 5, B_COPPER_LAMP);
    cv.set(X + 5, F + 3, pz + 5, B_COPPER_LAMP);
    // The door the solved beam opens (the record's door cells) stands shut
    // until then, a portcullis like the plate chamber's gate.
    const int uz = PYRAMID_ARMS[ARM_SOUTH].uz, ux = PYRAMID_ARMS[ARM_SOUTH].ux;
    fillBox(cv, X - 6 * ux, X - 6 * ux, F + 1, F + 3, pz - 6 * uz, pz - 6 * uz, B_PORTCULLIS);
}

std::pair<uint64_t, MirrorPuzzle> pyramidMirrorPuzzle(const PyramidSite& s, int L, int F) {
    const int X = s.X, pz = armPointZ(s, ARM_SOUTH);
    const int ux = PYRAMID_ARMS[ARM_SOUTH].ux, uz = PYRAMID_ARMS[ARM_SOUTH].uz;
    MirrorPuzzle m;
    m.emitter = {X, F + 2, pz + 5};
    m.dir = {0.0f, 0.0f, -1.0f};
    m.target = {X - 3, F + 2, pz - 3};
    m.door = {X - 6 * ux, F + 1, pz - 6 * uz};
    m.chest = {X, F + 1, pz - 5};
    m.tier = L;
    return {puzzleKey(X, F + 2, pz + 5), m};
}

void buildPlateChamber(StructCanvas& cv, const PyramidSite& s, int F) {
    const int X = s.X, Z = s.Z, R = s.R;
    const int x0 = X + R + 4, x1 = X + R + 13;
    fillBox(cv, x0 + 1, x1 - 1, F + 1, F + 4, Z - 3, Z + 3, B_AIR);
    fillBox(cv, x0, x0, F, F + 5, Z - 4, Z + 4, B_DUNGEON_BRICK);
    fillBox(cv, x1, x1, F, F + 5, Z - 4, Z + 4, B_DUNGEON_BRICK);
    fillBox(cv, x0, x1, F, F + 5, Z - 4, Z - 4, B_DUNGEON_BRICK);
    fillBox(cv, x0, x1, F, F + 5, Z + 4, Z + 4, B_DUNGEON_BRICK);
    fillBox(cv, x0, x1, F, F, Z - 4, Z + 4, B_DUNGEON_BRICK);
    fillBox(cv, x0, x1, F + 5, F + 5, Z - 4, Z + 4, B_DUNGEON_BRICK);
    // The passage from the hall's east edge, shut from inside the chamber.
    fillBox(cv, X + R, X + R + 4, F + 1, F + 3, Z, Z, B_AIR);
    fillBox(cv, X + R + 5, X + R + 5, F + 1, F + 3, Z, Z, B_PORTCULLIS);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) cv.set(X + R + 7 + a, F, Z - 1 + b, B_PRESSURE_PLATE);
}

std::array<int32_t, 9> pyramidPlateOrder(int X, int Z, int L) {
    std::array<int32_t, 9> order{0, 1, 2, 3, 4, 5, 6, 7, 8};
    uint32_t r = cellHash(static_cast<uint32_t>(X + 11 * L), static_cast<uint32_t>(Z + 7 * L), 77777u);
    for (int i = 8; i >= 1; --i) {
        r = r * 1664525u + 1013904223u;
        std::swap(order[i], order[r % static_cast<uint32_t>(i + 1)]);
    }
    return order;
}

std::pair<uint64_t, DungeonPuzzle> pyramidPlatePuzzle(const PyramidSite& s, int L, int F) {
    const int X = s.X, Z = s.Z, R = s.R;
    DungeonPuzzle p;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) p.plates[3 * a + b] = {X + R + 7 + a, F, Z - 1 + b};
    const auto order = pyramidPlateOrder(X, Z, L);
    for (int i = 0; i < 9; ++i) p.order[i] = order[i];
    p.count = 4;  // the first four of the order are stepped on
    p.gate = {X + R + 5, F + 1, Z};
    p.chest = {X + R + 9, F + 1, Z + 2};
    p.tier = L;
    return {puzzleKey(X + R + 5, F + 1, Z), p};
}
