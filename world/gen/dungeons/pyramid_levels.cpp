// The pyramid's levels: the shared floor plan (core hall, lamps, arms, stair)
// and the rooms and centre pieces of each level's theme.
#include <cstdlib>

#include "world/gen/dungeons/box_fill.h"
#include "world/gen/dungeons/pyramid.h"
#include "world/gen/structures/struct_canvas.h"

namespace {

using ArmDir = PyramidArm;

// World column of distance s along arm a and offset p across it.
int armX(const PyramidSite& s, const ArmDir& a, int d, int p) { return s.X + d * a.ux + p * std::abs(a.uz); }
int armZ(const PyramidSite& s, const ArmDir& a, int d, int p) { return s.Z + d * a.uz + p * std::abs(a.ux); }

// A square room around (px, pz): brick floor at F, Air F+1..F+top-1, brick ceiling at F+top.
void squareRoom(StructCanvas& cv, int px, int pz, int half, int F, int top) {
    fillBox(cv, px - half, px + half, F, F, pz - half, pz + half, B_DUNGEON_BRICK);
    fillBox(cv, px - half, px + half, F + 1, F + top - 1, pz - half, pz + half, B_AIR);
    fillBox(cv, px - half, px + half, F + top, F + top, pz - half, pz + half, B_DUNGEON_BRICK);
}

void supplyRoom(StructCanvas& cv, int px, int pz, int F) {
    squareRoom(cv, px, pz, 5, F, 6);
    cv.set(px, F + 1, pz - 3, B_CHEST);
    cv.set(px, F + 1, pz + 3, B_CHEST);
    cv.set(px - 3, F + 1, pz, B_CRAFTING_TABLE);
    cv.set(px + 3, F + 1, pz, B_CRAFTING_TABLE);
    cv.set(px - 4, F + 3, pz - 4, B_TORCH);
    cv.set(px + 4, F + 3, pz + 4, B_TORCH);
}

void goldVault(StructCanvas& cv, int px, int pz, int F) {
    fillBox(cv, px - 6, px + 6, F, F, pz - 6, pz + 6, B_GOLD_BLOCK);  // the ring stays of this
    fillBox(cv, px - 5, px + 5, F, F, pz - 5, pz + 5, B_DUNGEON_BRICK);
    fillBox(cv, px - 6, px + 6, F + 1, F + 6, pz - 6, pz + 6, B_AIR);
    fillBox(cv, px - 6, px + 6, F + 7, F + 7, pz - 6, pz + 6, B_GOLD_BLOCK);
    fillBox(cv, px - 2, px + 2, F + 1, F + 1, pz - 2, pz + 2, B_GOLD_BLOCK);
    const int chests[5][2] = {{0, 0}, {-3, 0}, {3, 0}, {0, -3}, {0, 3}};
    for (const auto& c : chests) cv.set(px + c[0], F + 2, pz + c[1], B_CHEST);
    cv.set(px - 5, F + 4, pz - 5, B_COPPER_LAMP);
    cv.set(px + 5, F + 4, pz + 5, B_COPPER_LAMP);
}

void shrineRoom(StructCanvas& cv, int px, int pz, int F) {
    squareRoom(cv, px, pz, 5, F, 8);
    fillBox(cv, px - 1, px + 1, F + 1, F + 1, pz - 2, pz + 2, B_SANDSTONE);
    cv.set(px, F + 3, pz, B_FORTRESS_DECOR);
    cv.set(px - 4, F + 1, pz, B_CRAFTING_TABLE);
    cv.set(px + 4, F + 1, pz, B_CRAFTING_TABLE);
    cv.set(px - 5, F + 4, pz - 3, B_TORCH);
    cv.set(px + 5, F + 4, pz + 3, B_TORCH);
}

void centrePiece(StructCanvas& cv, const PyramidSite& s, int L, int F) {
    const int X = s.X, Z = s.Z;
    if (L == 1) {
        cv.set(X, F + 1, Z, B_GOLD_BLOCK);
        cv.set(X, F + 2, Z, B_DIAMOND_BLOCK);
        cv.set(X, F + 3, Z, B_CHEST);
        cv.set(X - 6, F + 1, Z - 6, B_TORCH);
        cv.set(X + 6, F + 1, Z + 6, B_TORCH);
    } else if (L >= 2) {
        fillBox(cv, X - 3, X + 3, F + 1, F + 1, Z - 3, Z + 3, B_SANDSTONE);
        cv.set(X, F + 2, Z, B_FORTRESS_DECOR);
        cv.set(X, F + 3, Z, B_FORTRESS_DECOR);
        cv.set(X - 5, F + 1, Z, B_CHEST);
        cv.set(X + 5, F + 1, Z, B_CHEST);
        cv.set(X, F + 1, Z - 5, B_CHEST);
        cv.set(X, F + 1, Z + 5, B_CHEST);
        const int corners[4][2] = {{-7, -7}, {7, -7}, {-7, 7}, {7, 7}};
        for (const auto& c : corners) {
            const int x = X + c[0], z = Z + c[1];
            fillBox(cv, x, x, F + 1, F + 6, z, z, B_FORTRESS_PILLAR);
            cv.set(x, F + 7, z, B_FORTRESS_DECOR);
            cv.set(x + 1, F + 4, z, B_TORCH);
        }
    }
}

// The room at the end of an arm; level 1's north room floods, the deeper
// levels' south rooms hold the mirror puzzle.
void armRoom(StructCanvas& cv, const PyramidSite& s, int L, int arm, int px, int pz, int F) {
    if (L == 0)
        supplyRoom(cv, px, pz, F);
    else if (L == 1 && arm != ARM_NORTH)
        goldVault(cv, px, pz, F);
    else if (L == 1)
        buildFloodRoom(cv, s, F);
    else if (arm != ARM_SOUTH)
        shrineRoom(cv, px, pz, F);
    else
        buildMirrorRoom(cv, s, F);
}

void arm(StructCanvas& cv, const PyramidSite& s, int L, int F, int a) {
    const ArmDir& d = PYRAMID_ARMS[a];
    // Corridor: brick floor, five of Air, brick at F + 6 (lower than the hall).
    const int xa = armX(s, d, 0, -2), xb = armX(s, d, s.W - 1, 2);
    const int za = armZ(s, d, 0, -2), zb = armZ(s, d, s.W - 1, 2);
    fillBox(cv, xa, xb, F, F, za, zb, B_DUNGEON_BRICK);
    fillBox(cv, xa, xb, F + 1, F + 5, za, zb, B_AIR);
    fillBox(cv, xa, xb, F + 6, F + 6, za, zb, B_DUNGEON_BRICK);
    for (int k = 7; k < s.W; k += 7) {
        const int x = armX(s, d, k, 3 * d.sigma), z = armZ(s, d, k, 3 * d.sigma);
        fillBox(cv, x, x, F + 1, F + 5, z, z, B_FORTRESS_PILLAR);
        cv.set(x, F + 6, z, B_FORTRESS_DECOR);
    }
    armRoom(cv, s, L, a, armX(s, d, s.W, 0), armZ(s, d, s.W, 0), F);
    for (int k = 4; k < s.W - 2; k += 6)
        cv.set(armX(s, d, k, 4 * d.sigma), F + 3, armZ(s, d, k, 4 * d.sigma), B_TORCH);
}

void stairDown(StructCanvas& cv, const PyramidSite& s, int F) {
    for (int i = 0; i <= 17; ++i) {
        const int x = s.X + 10 - i;
        cv.set(x, F - i, s.Z + 10, B_DUNGEON_BRICK);
        cv.set(x, F - i + 1, s.Z + 10, B_AIR);
        cv.set(x, F - i + 2, s.Z + 10, B_AIR);
        cv.set(x, F - i + 1, s.Z + 12, B_IRON_BARS);
    }
}

}  // namespace

void buildPyramidLevels(StructCanvas& cv, const PyramidSite& s) {
    const int X = s.X, Z = s.Z, R = s.R;
    const int levels = pyramidBuiltLevels(s);
    for (int L = 0; L < levels; ++L) {
        const int F = pyramidLevelFloor(s.H, L);
        fillBox(cv, X - R, X + R, F, F, Z - R, Z + R, B_DUNGEON_BRICK);
        fillBox(cv, X - R, X + R, F + 1, F + 6, Z - R, Z + R, B_AIR);
        fillBox(cv, X - R, X + R, F + 7, F + 7, Z - R, Z + R, B_DUNGEON_BRICK);
        centrePiece(cv, s, L, F);
        for (int k = -8; k <= 8; k += 4) {
            cv.set(X + k, F + 7, Z + k, B_COPPER_LAMP);
            cv.set(X + k, F + 7, Z - k, B_COPPER_LAMP);
        }
        for (int a = ARM_NORTH; a <= ARM_EAST; ++a) arm(cv, s, L, F, a);
        // A stair leads down only to a level that is built: one that would
        // lie below y 10 is not, and a stair towards it would end in rock.
        if (L + 1 < levels) stairDown(cv, s, F);
        buildPlateChamber(cv, s, F);
        buildLevelTraps(cv, s, L, F);
        // The loot last: each set lies in a Chest that nothing after it replaces.
        for (const PyramidLootSet& set : pyramidLevelLoot(s, L, F)) {
            if (set.placeChest) cv.set(set.cell.x, set.cell.y, set.cell.z, B_CHEST);
            cv.addChest(set.cell, set.slots);
        }
    }
}
