// The six workshops a colony's tradespeople build: a 7 x 7 stone or plank
// shell with a roof, a doorway and the trade's furnishings.
#include "npc/society/society.h"

#include <algorithm>

namespace {

using GuildPlaceOp = NPC::GuildBlueprintTask::PlaceOp;

// One block of a trade's interior, as an offset from the workshop's corner cell. Offsets 1 to 5 in
// dx and dz lie inside the walls, dy 1 stands on the floor and dy 5 would be in the roof.
struct Furnishing {
    BlockType block;
    int dx, dy, dz;
};

// The wall block also makes the floor, while the roof is the same for every trade.
struct Workshop {
    NPCRole role;
    BlockType wall;
    std::vector<Furnishing> furnishings;
};

// Built on the first call and kept for the rest of the run, so the returned reference and
// iterators into it stay valid. Entries are found by role, so their order does not matter.
const std::vector<Workshop>& workshops() {
    static const std::vector<Workshop> table = {
        {17, B_STONE_BRICKS,
         {{B_ANVIL, 3, 1, 3}, {B_FURNACE, 1, 1, 2}, {B_FURNACE, 5, 1, 2}, {B_CHEST, 2, 1, 5}, {B_CHEST, 4, 1, 5},
          {B_LAMP, 1, 1, 5}, {B_LAMP, 5, 1, 5}}},
        {18, B_OAK_PLANKS,
         {{B_BED, 1, 1, 5}, {B_BED, 5, 1, 5}, {B_FIREPLACE, 3, 1, 5}, {B_TABLE, 2, 1, 2}, {B_TABLE, 4, 1, 2},
          {B_CHAIR, 2, 1, 1}, {B_CHAIR, 4, 1, 1}, {B_LAMP, 1, 1, 4}, {B_LAMP, 5, 1, 4}, {B_CHEST, 3, 1, 2}}},
        {19, B_STONE_BRICKS,
         {{B_CAULDRON, 3, 1, 3}, {B_BOOKSHELF, 1, 1, 5}, {B_BOOKSHELF, 2, 1, 5}, {B_BOOKSHELF, 4, 1, 5},
          {B_BOOKSHELF, 5, 1, 5}, {B_BOOKSHELF, 1, 2, 5}, {B_BOOKSHELF, 5, 2, 5}, {B_CHEST, 1, 1, 1},
          {B_CHEST, 5, 1, 1}, {B_LAMP, 3, 1, 1}, {B_LAMP, 3, 3, 3}}},
        {20, B_OAK_PLANKS,
         {{B_CRAFTING_TABLE, 2, 1, 3}, {B_CRAFTING_TABLE, 4, 1, 3}, {B_CHEST, 1, 1, 5}, {B_CHEST, 3, 1, 5},
          {B_CHEST, 5, 1, 5}, {B_LAMP, 1, 1, 1}, {B_LAMP, 5, 1, 1}, {B_CHAIR, 3, 1, 1}}},
        {21, B_STONE_BRICKS,
         {{B_BOOKSHELF, 1, 1, 6}, {B_BOOKSHELF, 1, 2, 6}, {B_BOOKSHELF, 2, 1, 6}, {B_BOOKSHELF, 2, 2, 6},
          {B_BOOKSHELF, 3, 1, 6}, {B_BOOKSHELF, 3, 2, 6}, {B_BOOKSHELF, 4, 1, 6}, {B_BOOKSHELF, 4, 2, 6},
          {B_BOOKSHELF, 5, 1, 6}, {B_BOOKSHELF, 5, 2, 6}, {B_BOOKSHELF, 1, 1, 2}, {B_BOOKSHELF, 1, 1, 3},
          {B_BOOKSHELF, 1, 1, 4}, {B_BOOKSHELF, 5, 1, 2}, {B_BOOKSHELF, 5, 1, 3}, {B_BOOKSHELF, 5, 1, 4},
          {B_TABLE, 3, 1, 3}, {B_CHAIR, 2, 1, 3}, {B_CHAIR, 4, 1, 3}, {B_LAMP, 3, 3, 3}}},
        {22, B_STONE_BRICKS,
         {{B_FURNACE, 2, 1, 4}, {B_FURNACE, 4, 1, 4}, {B_CHEST, 1, 1, 2}, {B_CHEST, 3, 1, 2}, {B_CHEST, 5, 1, 2},
          {B_CRAFTING_TABLE, 3, 1, 5}, {B_LAMP, 1, 1, 5}, {B_LAMP, 5, 1, 5}}},
    };
    return table;
}

// The doorway in the front wall stays open: the two cells are never part of
// the plan, so neither the build nor a later repair scan fills them.
bool doorway(int dx, int dy, int dz) { return dx == 3 && dz == 0 && (dy == 1 || dy == 2); }

}  // namespace

// Lays down the shell first and the furnishings last, all through put, which keeps one entry per
// cell. The shell is 49 floor, 94 wall and 49 roof entries, 192 in all. Role 17 adds 7 inside for
// 199; role 21 has 20 furnishings, but 10 of them take over back wall cells, giving 202.
std::vector<NPC::GuildBlueprintTask::PlaceOp> workshopBlueprint(NPCRole role, glm::ivec3 origin) {
    const auto& table = workshops();
    const auto it = std::find_if(table.begin(), table.end(), [role](const Workshop& w) { return w.role == role; });
    if (it == table.end()) return {};
    std::vector<GuildPlaceOp> plan;
    auto put = [&](int dx, int dy, int dz, BlockType b) {
        const int x = origin.x + dx, y = origin.y + dy, z = origin.z + dz;
        // A furnishing replaces the wall entry of its cell: each cell once.
        for (GuildPlaceOp& p : plan)
            if (p.x == x && p.y == y && p.z == z) {
                // Only the block changes, the entry keeps its place in the order. A bookshelf at
                // (1, 1, 6) therefore goes up along with the walls, before the roof.
                p.block = b;
                return;
            }
        plan.push_back(GuildPlaceOp{x, y, z, static_cast<uint16_t>(b)});
    };
    for (int dx = 0; dx <= 6; ++dx)
        for (int dz = 0; dz <= 6; ++dz) put(dx, 0, dz, it->wall);
    for (int dy = 1; dy <= 4; ++dy) {
        // The doorway is tested here and not in put, so a furnishing listed at (3, 1, 0) or (3, 2,
        // 0) would close it.
        auto wallCell = [&](int dx, int dz) {
            if (!doorway(dx, dy, dz)) put(dx, dy, dz, it->wall);
        };
        for (int dx = 0; dx <= 6; ++dx) {
            wallCell(dx, 0);
            wallCell(dx, 6);
        }
        // Starts at 1 and ends at 5 because the rows above already hold the four corners.
        for (int dz = 1; dz <= 5; ++dz) {
            wallCell(0, dz);
            wallCell(6, dz);
        }
    }
    for (int dx = 0; dx <= 6; ++dx)
        for (int dz = 0; dz <= 6; ++dz) put(dx, 5, dz, B_WOOD_TOP);
    // Must come after the walls: put lets the last writer win, so an earlier bookshelf at dz 6
    // would be turned back into wall.
    for (const Furnishing& f : it->furnishings) put(f.dx, f.dy, f.dz, f.block);
    return plan;
}
