/*
 * Puts a furnished cottage into chunks picked by hash. starterHousePhase gets the anchor column
 * from starterHouseAnchor, checks the ground there, stamps the house from fixed offsets, then
 * hands the chest contents to the canvas and the house's NPC to the world. Everything is placed
 * relative to one anchor, a cell above the height-map value, so the offsets in buildStarterHouse
 * and in the phase have to agree.
 */
#include "world/gen/structures/starter_house.h"

#include "world/gen/gen_context.h"
#include "world/gen/gen_utils.h"
#include "world/spawn_ledger.h"
#include "world/world.h"

bool starterHouseAnchor(int chunkX, int chunkZ, int& lx, int& lz) {
    if (chunkX == 0 && chunkZ == 0) return false;
    const uint32_t h = cellHash(static_cast<uint32_t>(chunkX * 16), static_cast<uint32_t>(chunkZ * 16), 9999u);
    if (h % 80u != 0) return false;
    // h is a multiple of 80 here, so its low four bits are 0 and the position has to come from
    // higher ones. For h = 800, h >> 8 is 3 and lx is 9; h >> 4 is 50 and lz is 7. With lx 6 to 9
    // and lz 5 to 10, the solid blocks, dx -4 to 4 and dz -5 to 5, stay within the chunk's 0 to
    // 15.
    lx = 6 + static_cast<int>((h >> 8) & 3u);
    lz = 5 + static_cast<int>((h >> 4) % 6u);
    return true;
}

// The house starts at G + 1, so at G = 227 the chimney's top block, dy 9, is at y 237.
bool starterHouseGroundAccepts(int G, int wl) { return G > wl + 2 && G <= 227; }

ChestContents starterHouseChest() {
    return chestOfStacks({{B_WOOD, 24u}, {B_COAL_ORE, 18u}, {B_IRON_ORE, 9u}, {B_APPLE, 9u}, {B_STONE, 20u},
                          {B_COPPER_ORE, 9u}, {B_TORCH, 8u}, {B_DIAMOND_ORE, 2u}, {B_CRAFTING_TABLE, 1u}});
}

// Offsets are relative to the anchor: dy -1 is the floor, dy 0 the furniture, and the front faces
// negative z. Later calls overwrite earlier ones, so the order matters where cells overlap.
void buildStarterHouse(StructCanvas& cv, int ax, int y0, int az) {
    auto at = [&](int dx, int dy, int dz, BlockType b) {
        const int y = y0 + dy;
        if (y >= 0 && y <= 255) cv.set(ax + dx, y, az + dz, b);
    };
    auto rowZ = [&](int dx, int dy, int z0, int z1, BlockType b) {
        for (int dz = z0; dz <= z1; ++dz) at(dx, dy, dz, b);
    };
    auto slab = [&](int dy, int z0, int z1, BlockType b) {  // dx -4..4
        for (int dx = -4; dx <= 4; ++dx) rowZ(dx, dy, z0, z1, b);
    };
    // dy -1: floor and front path
    for (int dx = -3; dx <= 3; ++dx) rowZ(dx, -1, -3, 4, B_OAK_PLANKS);
    rowZ(0, -1, -5, -4, B_COBBLESTONE);
    at(-1, -1, -4, B_COBBLESTONE);
    at(1, -1, -4, B_COBBLESTONE);
    // dy 0
    slab(0, -6, -6, B_AIR);
    // The doorway, two cells high together with the air at dy 1; the planks at dy 2 close it
    // above.
    at(0, 0, -3, B_AIR);
    // A step of 6 visits just the two side walls, -3 and 3. Later loops use the same trick for
    // mirrored pairs.
    for (int s = -3; s <= 3; s += 6) rowZ(s, 0, -3, 4, B_STONE_BRICKS);
    for (int dx : {-2, -1, 1, 2}) at(dx, 0, -3, B_STONE_BRICKS);
    // The back wall needs bricks only at dx 0 and 1 in this row, because the beds and a bookshelf
    // take its other cells further down.
    at(0, 0, 4, B_STONE_BRICKS);
    at(1, 0, 4, B_STONE_BRICKS);
    // An inner wall in front of the beds. dx 1 is left out here and at dy 1, which makes the way
    // through.
    for (int dx : {-2, -1, 0, 2}) at(dx, 0, 2, B_OAK_PLANKS);
    // starterHousePhase adds the contents at this same offset, so the two must be moved together.
    at(2, 0, 0, B_CHEST);
    at(-2, 0, -2, B_CRAFTING_TABLE);
    at(-2, 0, -1, B_BOOKSHELF_UNIQUE);
    at(-1, 0, -1, B_TABLE);
    at(0, 0, -1, B_TABLE_UNIQUE);
    at(-1, 0, 0, B_CHAIR);
    at(1, 0, -1, B_CHAIR_UNIQUE);
    at(-2, 0, 3, B_BED_UNIQUE);
    at(-1, 0, 3, B_BED_UNIQUE);
    at(-2, 0, 4, B_BED);
    at(-1, 0, 4, B_BED);
    at(2, 0, 4, B_BOOKSHELF);
    for (int s = -4; s <= 4; s += 8) rowZ(s, 0, -5, -4, B_FENCE);
    at(0, 0, -5, B_FENCE);
    for (int s = -1; s <= 1; s += 2) {
        at(s, 0, -5, B_FENCE_UNIQUE);
        at(s, 0, 5, B_FENCE_UNIQUE);
    }
    at(-3, 0, -4, B_FLOWER_RED);
    at(-3, 0, -5, B_FLOWER_YELLOW);
    at(3, 0, -4, B_FLOWER_YELLOW);
    at(3, 0, -5, B_FLOWER_BLUE);
    at(-2, 0, -5, B_ROSE_BUSH);
    at(2, 0, -5, B_ROSE_BUSH);
    // dy 1
    at(0, 1, -3, B_AIR);
    for (int s = -3; s <= 3; s += 6) rowZ(s, 1, -3, 4, B_STONE_BRICKS);
    for (int dx : {-2, -1, 1, 2}) {
        at(dx, 1, -3, B_STONE_BRICKS);
        at(dx, 1, 4, B_STONE_BRICKS);
    }
    at(0, 1, 4, B_STONE_BRICKS);
    for (int dx : {-2, -1, 0, 2}) at(dx, 1, 2, B_OAK_PLANKS);
    at(-2, 1, -1, B_BOOKSHELF);
    at(-1, 1, -5, B_TORCH);
    at(1, 1, -5, B_TORCH);
    at(2, 1, 3, B_TORCH);
    // dy 2: upper walls and windows
    for (int s = -3; s <= 3; s += 6) {
        // The two runs skip dz -1, where the side windows go.
        rowZ(s, 2, -3, -2, B_OAK_PLANKS);
        rowZ(s, 2, 0, 4, B_OAK_PLANKS);
    }
    for (int dx : {-2, 0, 2}) {
        at(dx, 2, 2, B_OAK_PLANKS);
        at(dx, 2, 4, B_OAK_PLANKS);
    }
    at(-1, 2, 2, B_OAK_PLANKS);
    at(1, 2, 2, B_OAK_PLANKS);
    at(0, 2, -3, B_OAK_PLANKS);
    at(-3, 2, -1, B_GLASS);
    at(3, 2, -1, B_GLASS);
    for (int dx : {-2, 2}) at(dx, 2, -3, B_GLASS);
    for (int dx : {-1, 1}) {
        at(dx, 2, -3, B_GLASS);
        at(dx, 2, 4, B_GLASS);
    }
    at(2, 2, -2, B_FLOWER_RED);
    at(-2, 2, -2, B_FLOWER_BLUE);
    at(-2, 2, 1, B_TORCH);
    // dy 3
    for (int s = -3; s <= 3; s += 6) rowZ(s, 3, -3, 4, B_OAK_PLANKS);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz : {-3, 2, 4}) at(dx, 3, dz, B_OAK_PLANKS);
    // the gable roof, ridge along x
    slab(4, -3, -3, B_WOOD_TOP);
    slab(4, 4, 4, B_WOOD_TOP);
    slab(4, -2, 3, B_OAK_PLANKS);
    slab(5, -2, -2, B_WOOD_TOP);
    slab(5, 3, 3, B_WOOD_TOP);
    slab(5, -1, 2, B_OAK_PLANKS);
    slab(6, -1, -1, B_WOOD_TOP);
    slab(6, 2, 2, B_WOOD_TOP);
    slab(6, 0, 1, B_OAK_PLANKS);
    slab(7, 0, 1, B_WOOD_TOP);
    slab(8, 0, 1, B_WOOD_TOP);
    // the chimney replaces the roof cells it crosses
    for (int dy = 2; dy <= 9; ++dy) at(-2, dy, 3, B_STONE_BRICKS);
    at(-2, 10, 3, B_AIR);
}

void starterHousePhase(GenContext& ctx) {
    if (!ctx.cfg.starterStructures) return;
    int lx = 0, lz = 0;
    if (!starterHouseAnchor(ctx.chunk.pos.x, ctx.chunk.pos.z, lx, lz)) return;
    const int G = ctx.heightMap[lx][lz];
    if (!starterHouseGroundAccepts(G, ctx.wl)) return;
    // heightMap takes chunk-local indices, while the anchor and all that follows use world
    // coordinates. With G = 70 the floor lies at 70, the furniture at 71, and the NPC is reported
    // at y 71.5 in the anchor column, which holds no furniture.
    const glm::ivec3 anchor{ctx.ox + lx, G + 1, ctx.oz + lz};
    ctx.world.addStarterHousePosition(anchor);
    buildStarterHouse(ctx.canvas, anchor.x, anchor.y, anchor.z);
    // The chest rule registers it once; a chest already there keeps its contents.
    ctx.canvas.addChest({anchor.x + 2, anchor.y, anchor.z}, starterHouseChest());
    ctx.world.reportHouseNpc(structureKey(StructureKind::StarterHouse, anchor),
                             glm::vec3(static_cast<float>(anchor.x), static_cast<float>(G) + 1.5f,
                                       static_cast<float>(anchor.z)));
}
