/*
 * Produces the block lists for a guild village's buildings and picks the trees to clear from a
 * site. villageBlueprint chooses a plan by type, and each plan here works by offsets from the
 * site, listing floors and walls before roofs and fittings. Only villageTrees reads the world; the
 * plans never look at what stands there. Some cells are named more than once within a plan, so the
 * order of the loops decides which block comes last for them.
 */
#include "npc/villages/village_blueprints.h"

#include <cstdlib>

#include "npc/jobs/house_order.h"
#include "world/block_type.h"
#include "world/world.h"

namespace {

using Ops = std::vector<NPC::BuildTask::PlaceOp>;

Ops tavern(int x, int y, int z) {
    Ops o;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -3; dz <= 3; ++dz) putPlaceOp(o, x + dx, y, z + dz, B_STONE_BRICKS);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -3; dz <= 3; ++dz) {
            if (std::abs(dx) != 4 && std::abs(dz) != 3) continue;
            const bool door = dx == 0 && dz == 3;
            // The door column starts at height 3, which leaves heights 1 and 2 open below a
            // lintel; the torch added later names that lintel cell again.
            for (int h = door ? 3 : 1; h <= 3; ++h) putPlaceOp(o, x + dx, y + h, z + dz, B_STONE_BRICKS);
            for (int h = 4; h <= 6; ++h) putPlaceOp(o, x + dx, y + h, z + dz, B_WOOD);
        }
    for (int dx = -3; dx <= 3; ++dx)
        for (int dz = -2; dz <= 2; ++dz) putPlaceOp(o, x + dx, y + 4, z + dz, B_OAK_PLANKS);
    for (int dx = -4; dx <= 4; ++dx)
        for (int dz = -3; dz <= 3; ++dz) putPlaceOp(o, x + dx, y + 7, z + dz, B_OAK_PLANKS);
    putPlaceOp(o, x, y + 3, z + 3, B_TORCH);
    putPlaceOp(o, x + 3, y + 7, z - 2, B_COBBLESTONE);
    putPlaceOp(o, x + 3, y + 8, z - 2, B_COBBLESTONE);
    // A side room of 5 by 3 from x - 6 to x - 2. It reaches through the main wall at x - 4, so
    // floor and wall cells there are listed a second time with other blocks.
    for (int dx = -6; dx <= -2; ++dx)
        for (int dz = -1; dz <= 1; ++dz) putPlaceOp(o, x + dx, y, z + dz, B_OAK_PLANKS);
    for (int dx = -6; dx <= -2; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx != -6 && dx != -2 && std::abs(dz) != 1) continue;
            for (int h = 1; h <= 3; ++h) putPlaceOp(o, x + dx, y + h, z + dz, B_WOOD);
        }
    for (int dx = -6; dx <= -2; ++dx)
        for (int dz = -1; dz <= 1; ++dz) putPlaceOp(o, x + dx, y + 4, z + dz, B_OAK_PLANKS);
    return o;
}

Ops marketStall(int x, int y, int z) {
    Ops o;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dz = -3; dz <= 3; ++dz) putPlaceOp(o, x + dx, y, z + dz, B_STONE_BRICKS);
    // The posts run up to y + 4, where the roof names their top cells again, and the torches do
    // the same at y + 3. Both come after the posts for that reason.
    const int corners[4][2] = {{-3, -3}, {3, -3}, {-3, 3}, {3, 3}};
    for (const auto& c : corners)
        for (int h = 1; h <= 4; ++h) putPlaceOp(o, x + c[0], y + h, z + c[1], B_WOOD);
    for (int dx = -3; dx <= 3; ++dx)
        for (int dz = -3; dz <= 3; ++dz) putPlaceOp(o, x + dx, y + 4, z + dz, B_OAK_PLANKS);
    for (int dx = -2; dx <= 2; ++dx) {
        putPlaceOp(o, x + dx, y + 1, z - 2, B_COBBLESTONE);
        putPlaceOp(o, x + dx, y + 2, z - 2, B_COBBLESTONE);
    }
    for (const auto& c : corners) putPlaceOp(o, x + c[0], y + 3, z + c[1], B_TORCH);
    putPlaceOp(o, x - 1, y + 1, z, B_CRAFTING_TABLE);
    putPlaceOp(o, x + 1, y + 1, z + 1, B_COBBLESTONE);
    return o;
}

Ops watchTower(int x, int y, int z) {
    Ops o;
    for (int h = 0; h <= 2; ++h)
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz) putPlaceOp(o, x + dx, y + h, z + dz, B_STONE_BRICKS);
    // A hollow shaft with a 3 by 3 inside stands on three solid courses. Its doorway is the middle
    // of the z + 2 side at heights 3 to 5, so the sill lies on top of the base and not at y.
    for (int h = 3; h <= 12; ++h)
        for (int dx = -2; dx <= 2; ++dx) {
            if (std::abs(dx) == 2) {
                for (int dz = -2; dz <= 2; ++dz) putPlaceOp(o, x + dx, y + h, z + dz, B_STONE_BRICKS);
            } else {
                putPlaceOp(o, x + dx, y + h, z - 2, B_STONE_BRICKS);
                const bool door = dx == 0 && h <= 5;
                if (!door) putPlaceOp(o, x + dx, y + h, z + 2, B_STONE_BRICKS);
            }
        }
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz) putPlaceOp(o, x + dx, y + 13, z + dz, B_STONE_BRICKS);
    // The four corners appear twice, so the twelve rows name eight different cells.
    const int battlements[12][2] = {{-2, -2}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 2},
                                    {-2, -2}, {2, -2}, {-2, 0}, {2, 0}, {-2, 2}, {2, 2}};
    for (const auto& b : battlements) putPlaceOp(o, x + b[0], y + 14, z + b[1], B_COBBLESTONE);
    putPlaceOp(o, x, y + 14, z, B_TORCH);
    for (int h = 3; h <= 11; h += 2) putPlaceOp(o, x, y + h, z - 1, B_COBBLESTONE);
    return o;
}

Ops stable(int x, int y, int z) {
    Ops o;
    for (int dx = -5; dx <= 5; ++dx)
        for (int dz = -3; dz <= 3; ++dz) {
            // This plan also fills the layer below floor level, which the tavern, stall and tower
            // leave alone.
            putPlaceOp(o, x + dx, y - 1, z + dz, B_DIRT);
            putPlaceOp(o, x + dx, y, z + dz, B_OAK_PLANKS);
        }
    for (int dx = -5; dx <= 5; ++dx)
        for (int dz = -3; dz <= 3; ++dz) {
            // Walls go up on the back and both ends. The front at z + 3 keeps only its two end
            // columns and is closed later by a low row of stones with gaps: dx -5, -3, -1, 1, 3
            // and 5.
            if (dz != -3 && std::abs(dx) != 5) continue;
            for (int h = 1; h <= 4; ++h) putPlaceOp(o, x + dx, y + h, z + dz, B_WOOD);
        }
    for (int dx = -5; dx <= 5; ++dx)
        for (int dz = -3; dz <= 3; ++dz) putPlaceOp(o, x + dx, y + 5, z + dz, B_WOOD_TOP);
    for (int dx = -5; dx <= 5; ++dx) putPlaceOp(o, x + dx, y + 6, z, B_WOOD);
    for (int dx = -5; dx <= 5; dx += 2) putPlaceOp(o, x + dx, y + 1, z + 3, B_COBBLESTONE);
    putPlaceOp(o, x - 3, y + 1, z - 1, B_DIRT);
    putPlaceOp(o, x + 3, y + 1, z - 1, B_DIRT);
    putPlaceOp(o, x, y + 1, z - 2, B_DIRT);
    return o;
}

// Decides what villageTrees takes for a tree: a log kind missing from this list is never reported
// for felling.
bool isLog(BlockType b) {
    switch (b) {
        case B_WOOD: case B_SPRUCE_LOG: case B_FIR_WOOD: case B_BIRCH_LOG: case B_CHERRY_LOG:
        case B_DARK_OAK_LOG: case B_MAPLE_LOG: case B_PALM_LOG: case B_REDWOOD_LOG: case B_WILLOW_LOG:
        case B_MAGIC_LOG: case B_DEAD_LOG:
            return true;
        default: return false;
    }
}

}  // namespace

std::vector<NPC::BuildTask::PlaceOp> villageBlueprint(int type, int x, int y, int z) {
    switch (type) {
        case 1: return tavern(x, y, z);
        case 2: return marketStall(x, y, z);
        case 3: return watchTower(x, y, z);
        case 4: return stable(x, y, z);
        default: return smallHousePlan(x, y, z);
    }
}

std::vector<NPC::BuildTask::Column> villageTrees(World& world, int x, int z, int plateau) {
    std::vector<NPC::BuildTask::Column> out;
    // The offsets run -20, -17 and so on to 19, 14 each way, so at most 196 columns are probed and
    // a trunk between them is missed. The scan starts at the low x side, and in dense woods the 8
    // places may be used up there.
    for (int dx = -20; dx < 20; dx += 3)
        for (int dz = -20; dz < 20; dz += 3) {
            if (out.size() >= 8) return out;
            // The clamp keeps the probe inside the world: plateau 64 looks at 64 to 78, plateau
            // 250 only at 250 to 255.
            for (int h = std::max(plateau, 0); h <= std::min(plateau + 14, 255); ++h)
                if (isLog(world.getBlock(x + dx, h, z + dz))) {
                    out.push_back({x + dx, z + dz});
                    break;
                }
        }
    return out;
}
