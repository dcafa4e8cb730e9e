// Birds perched on tree tops and the undead of the dungeon floors below the
// player; both run within the natural spawning turn on their own timers.
#include <cmath>

#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/spawn/mob_spawner.h"
#include "world/world.h"

namespace {

// The leaves a bird perches on.
bool perchLeaf(BlockType b) {
    // Leaves missing from this list are passed over by perchHeight, so a new tree kind needs its
    // leaf added here to attract birds.
    switch (b) {
        case B_LEAVES: case B_SPRUCE_LEAVES: case B_FIR_LEAVES: case B_BIRCH_LEAVES: case B_CHERRY_LEAVES:
        case B_MAPLE_LEAVES: case B_PALM_LEAVES: case B_REDWOOD_LEAVES: case B_WILLOW_LEAVES: case B_MAGIC_LEAVES:
        case B_DEAD_LEAVES: case B_OAK_LEAVES: case B_JUNGLE_LEAVES: case B_APPLE_LEAVES: case B_MOSSY_OAK_LEAVES:
        case B_DARK_WILLOW_LEAVES: case B_CLUSTER_LEAVES:
            return true;
        default:
            return false;
    }
}

// n: a fresh draw in 0..10000.
float drawN() { return static_cast<float>(npcRand() % 10001); }

// The column under a random point base to base + 10000 * spread blocks from the player.
struct RingPoint {
    int bx, bz;
};
// Draws the angle first, then the distance. The distance is uniform, so columns near the inner
// edge come up more often per area than far ones. Rounding uses floor because a plain cast would
// move -0.5 to cell 0 instead of -1.
RingPoint ringPoint(const glm::vec3& playerPos, float base, float spread) {
    const float theta = static_cast<float>(npcRand() % 6284) * 0.001f;
    const float d = base + drawN() * spread;
    const float x = playerPos.x + d * std::cos(theta), z = playerPos.z + d * std::sin(theta);
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z))};
}

// Counts over the whole list, however far from the player, and does not look at the dead flag.
// Passing the same kind twice counts it once.
int countKinds(const NPCManager& m, MobKind a, MobKind b) {
    int c = 0;
    for (const NPC& n : m.npcs)
        if (n.kind == a || n.kind == b) ++c;
    return c;
}

}  // namespace

// Gives the height of the air cell above the highest leaf that has air on it, or -1 if there is
// none. Other blocks do not stop the scan, so leaves beneath an overhang count as well. Results
// run from 21 to 255.
int MobSpawner::perchHeight(World& world, int bx, int bz) {
    if (perchLeaf(world.getBlock(bx, 254, bz)) && world.getBlock(bx, 255, bz) == B_AIR) return 255;
    for (int y = 253; y >= 20; --y)
        if (perchLeaf(world.getBlock(bx, y, bz)) && world.getBlock(bx, y + 1, bz) == B_AIR) return y + 1;
    return -1;
}

// The timer is reset before any early return, so a full sky also waits four seconds for the next
// count.
void MobSpawner::birdPass(NPCManager& m, World& world, const glm::vec3& playerPos) {
    m.birdSpawnTimer = 4.0f;
    const int c = countKinds(m, MobKind::Bird, MobKind::Crow);
    if (c > 11) return;
    // With 11 birds a single attempt can bring the total to 12 at most. The count is taken once,
    // before the attempts.
    const int attempts = c == 11 ? 1 : 20;
    for (int a = 0; a < attempts; ++a) {
        // Distances run from 24 to 24 + 10000 * 0.0026 = 50 blocks.
        const RingPoint p = ringPoint(playerPos, 24.0f, 0.0026f);
        const int perch = perchHeight(world, p.bx, p.bz);
        if (perch < 0) continue;
        const glm::vec3 pos(static_cast<float>(p.bx) + 0.5f, static_cast<float>(perch), static_cast<float>(p.bz) + 0.5f);
        const glm::vec3 dv = pos - playerPos;
        // Rounding to a cell centre can pull a point inside the 24 block ring. With the player at
        // x 0.9 and a draw of 24 along x, the centre is 24.5, only 23.6 away; unless height makes
        // up the difference, the attempt is dropped.
        if (glm::dot(dv, dv) < 576.0f) continue;
        // Two random bits, so one bird in four is a crow.
        const bool crow = (npcRand() & 3) == 0;
        NpcId id;
        if (crow) {
            const float r = 0.1f + 0.1f * drawN() / 10000.0f;
            const float g = 0.1f + 0.08f * drawN() / 10000.0f;
            const float b = 0.12f + 0.1f * drawN() / 10000.0f;
            id = m.spawnMob(pos, MobKind::Crow, r, g, b);
        } else {
            const float r = 0.5f + 0.5f * drawN() / 10000.0f;
            const float g = 0.55f + 0.4f * drawN() / 10000.0f;
            const float b = 0.4f + 0.6f * drawN() / 10000.0f;
            id = m.spawnMob(pos, MobKind::Bird, r, g, b);
        }
        // A refused spawn dresses nothing.
        if (NPC* bird = m.find(id)) {
            bird->state = Idle;
            bird->perchHeight = static_cast<float>(perch) + 0.3f;
            // Sits still for 5 to 20 seconds at first.
            bird->stateTimer = 5.0f + drawN() * 0.0015f;
        }
    }
}

// Looks for brick floors with two air cells above them in columns around the player, and puts a
// skeleton or goblin on each one found.
void MobSpawner::dungeonPass(NPCManager& m, World& world, const glm::vec3& playerPos) {
    m.dungeonSpawnTimer = 8.0f;
    const int skeletons = countKinds(m, MobKind::Skeleton, MobKind::Skeleton);
    const int goblins = countKinds(m, MobKind::Goblin, MobKind::Goblin);
    if (skeletons >= 12 && goblins >= 12) return;
    // Searches from two blocks below the player down through 30 more. A player at y 40.7 gives 38
    // down to 8; near the world's bottom both ends are held at 1.
    int top = static_cast<int>(playerPos.y) - 2;
    if (top < 1) top = 1;
    int bottom = top - 30;
    if (bottom < 1) bottom = 1;
    for (int a = 0; a < 30; ++a) {
        // Distances run from 6 to 28 blocks.
        const RingPoint p = ringPoint(playerPos, 6.0f, 0.0022f);
        int stand = -1;
        for (int y = top; y >= bottom; --y) {
            if (y > 255) continue;
            const BlockType b = world.getBlock(p.bx, y, p.bz);
            // Cells above the world read as Air.
            if (b == B_DUNGEON_BRICK && world.getBlock(p.bx, y + 1, p.bz) == B_AIR &&
                world.getBlock(p.bx, y + 2, p.bz) == B_AIR) {
                stand = y + 1;
                break;
            }
            // The way down passes through air and dungeon brick only. Any other block ends the
            // column, so a dungeon under solid ground is not reached from above it.
            if (b != B_AIR && b != B_DUNGEON_BRICK) break;
        }
        if (stand < 0) continue;
        const glm::vec3 pos(static_cast<float>(p.bx), static_cast<float>(stand), static_cast<float>(p.bz));
        const glm::vec3 dv = pos - playerPos;
        if (glm::dot(dv, dv) < 9.0f) continue;
        // An even toss, but with 12 skeletons counted each find goes to a goblin. When the toss
        // picks a goblin and 12 of those were counted, the attempt places nothing.
        const bool skeleton = (npcRand() & 1) == 0 && skeletons <= 11;
        if (skeleton) {
            const float r = 0.78f + 0.22f * drawN() / 10000.0f;
            const float g = 0.78f + 0.22f * drawN() / 10000.0f;
            const float b = 0.78f + 0.22f * drawN() / 10000.0f;
            m.spawnMob(pos, MobKind::Skeleton, r, g, b);
        } else if (goblins <= 11) {
            const float r = 0.22f + 0.16f * drawN() / 10000.0f;
            const float g = 0.42f + 0.2f * drawN() / 10000.0f;
            const float b = 0.12f + 0.12f * drawN() / 10000.0f;
            m.spawnMob(pos, MobKind::Goblin, r, g, b);
        }
    }
}
