/*
 * Turns a Build order into a job that runConstruction in construction.cpp can work through. It
 * finds the ground under the NPC, lists nearby trunk columns and writes the house as a list of
 * single blocks. The plan is made in building order and then reversed, since the job takes its
 * entries from the back. The finished job replaces whatever buildTask the NPC had.
 */
#include "npc/jobs/house_order.h"

#include <algorithm>
#include <cmath>

#include "npc/jobs/felling.h"
#include "npc/npc.h"
#include "world/world.h"

namespace {
constexpr int MAX_TREE_COLUMNS = 8;
constexpr int TREE_REACH = 20;
constexpr int32_t HOUSE_WOOD = 60;

using PlaceOp = NPC::BuildTask::PlaceOp;

}  // namespace

std::vector<PlaceOp> smallHousePlan(int x, int y, int z) {
    std::vector<PlaceOp> p;
    // The exact size: 8 for table, torches and pillar, 49 each for roof and floor, and 93 for the
    // walls (24 columns of 4, less 3 for the doorway).
    p.reserve(199);
    putPlaceOp(p, x + 1, y + 1, z - 1, B_CRAFTING_TABLE);
    putPlaceOp(p, x - 2, y + 3, z, B_TORCH);
    putPlaceOp(p, x + 2, y + 3, z, B_TORCH);
    putPlaceOp(p, x, y + 3, z - 2, B_TORCH);
    for (int h = 4; h >= 2; --h) putPlaceOp(p, x - 2, y + h, z - 2, B_STONE_BRICKS);
    putPlaceOp(p, x - 2, y + 1, z - 2, B_COBBLESTONE);
    for (int i = -3; i <= 3; ++i)
        for (int k = -3; k <= 3; ++k) putPlaceOp(p, x + i, y + 5, z + k, B_OAK_PLANKS);
    for (int i = -3; i <= 3; ++i)
        for (int k = -3; k <= 3; ++k) {
            // Only the outer ring of the 7 x 7 square gets walls.
            if (std::abs(i) != 3 && std::abs(k) != 3) continue;
            // The doorway is in the middle of the +z side: heights 1 to 3 stay open and only the
            // block at 4 is placed above it.
            const bool doorway = i == 0 && k == 3;
            for (int h = doorway ? 4 : 1; h <= 4; ++h) putPlaceOp(p, x + i, y + h, z + k, B_WOOD);
        }
    for (int i = -3; i <= 3; ++i)
        for (int k = -3; k <= 3; ++k) putPlaceOp(p, x + i, y, z + k, B_OAK_PLANKS);
    return p;
}

int orderGroundLevel(World& world, const NPC& npc) {
    const int x = static_cast<int>(std::floor(npc.pos.x)), z = static_cast<int>(std::floor(npc.pos.z));
    // From feet at 70 with the highest solid cell below at 66, the search stops at 67. An NPC
    // already below 2 keeps its own level.
    int y = static_cast<int>(std::floor(npc.pos.y));
    while (y >= 2 && !world.isSolid(x, y - 1, z)) --y;
    return y;
}

void orderHouse(World& world, NPC& npc, const std::string& giver) {
    const int x = static_cast<int>(std::floor(npc.pos.x)), z = static_cast<int>(std::floor(npc.pos.z));
    const int y = orderGroundLevel(world, npc);
    NPC::BuildTask job;
    job.site = glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    job.woodNeeded = HOUSE_WOOD;
    job.giver = giver;
    // Both loops test the cap, so the list never passes eight. Every second column is looked at,
    // from the -x, -z corner on, so the trees kept are the first found and not the nearest.
    for (int dx = -TREE_REACH; dx <= TREE_REACH && job.trees.size() < MAX_TREE_COLUMNS; dx += 2)
        for (int dz = -TREE_REACH; dz <= TREE_REACH && job.trees.size() < MAX_TREE_COLUMNS; dz += 2)
            for (int h = 0; h <= 14; ++h)
                if (isLogBlock(world.getBlock(x + dx, y + h, z + dz))) {
                    job.trees.push_back(NPC::BuildTask::Column{x + dx, z + dz});
                    // One log is enough: without the break a tall trunk would fill the list with
                    // the same column.
                    break;
                }
    job.placements = smallHousePlan(x, y, z);
    // The job takes its steps from the back.
    std::reverse(job.placements.begin(), job.placements.end());
    // These are ToSite (3) and ToTree (1) of the Phase enum in construction.cpp.
    job.phase = job.trees.empty() ? 3 : 1;
    // With no tree to fell the job starts by walking: aim it at the site, or
    // it would head for wherever its last target was.
    job.walkTarget = job.site;
    job.lastPos = npc.pos;
    npc.buildTask = std::move(job);
    npc.state = Idle;
}
