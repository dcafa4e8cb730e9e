// Natural spawning: one creature at most per pass, on a spot 24 to 50 blocks
// from the player that the player cannot see, chosen by the surface block.
#include <cmath>

#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/spawn/mob_spawner.h"
#include "world/world.h"

namespace {

// The armour block of each guard tier (entry 0 unused): Iron, Gold, Mithril.
constexpr uint16_t TIER_BLOCK[4] = {0, B_IRON_BLOCK, B_GOLD_BLOCK, B_MITHRIL_BLOCK};

// Cells the line of sight passes: air, water and the five thin leaf kinds.
bool seeThrough(BlockType b) {
    switch (b) {
        case B_AIR: case B_WATER: case B_LEAVES: case B_BIRCH_LEAVES: case B_MAGIC_LEAVES: case B_OAK_LEAVES:
        case B_JUNGLE_LEAVES:
            return true;
        default:
            return false;
    }
}

bool airOrWater(BlockType b) { return b == B_AIR || b == B_WATER; }

// A draw in [lo, hi] (or [hi, lo] for a reversed pair).
float tintDraw(float lo, float hi) { return lo + static_cast<float>(npcRand() % 10001) * ((hi - lo) * 0.0001f); }

}  // namespace

bool MobSpawner::columnStand(World& world, int bx, int bz, int& stand, int& ground) {
    // y is the head cell: ground lies at y - 2, and both cells above it must be air or water.
    // Ground at 64 is found at y = 66 and gives stand 65. Ground with less headroom is passed over
    // and the walk goes on down.
    for (int y = 256; y >= 3; --y) {
        const BlockType g = world.getBlock(bx, y - 2, bz);
        if (airOrWater(g)) continue;
        // Above 255 the world reads as Air.
        if (!airOrWater(world.getBlock(bx, y - 1, bz)) || !airOrWater(world.getBlock(bx, y, bz))) continue;
        stand = y - 1;
        ground = y - 2;
        return true;
    }
    return false;
}

bool MobSpawner::hiddenFromView(World& world, const glm::vec3& eye, glm::vec2 flatView, float cx, float s, float cz) {
    const float dx = cx - eye.x, dz = cz - eye.z;
    const float len2 = dx * dx + dz * dz;
    // Straight above or below the player, or outside the 60-degree cone: unseen.
    if (len2 <= 0.0001f) return true;
    // flatView is a unit vector, so this is the cosine of the angle to the spot, and 0.5 means 60
    // degrees to either side. Looking along +x, an offset of (10, 20) gives 10 / 22.4 = 0.45:
    // hidden without tracing a line.
    if ((flatView.x * dx + flatView.y * dz) / std::sqrt(len2) <= 0.5f) return true;
    const glm::vec3 t(cx, s + 1.0f, cz);
    const glm::vec3 toEye = eye - t;
    const float dist2 = glm::dot(toEye, toEye);
    // Less than a block away counts as seen, which also keeps the division below off zero.
    if (dist2 < 1.0f) return false;
    const float dist = std::sqrt(dist2);
    const glm::vec3 dir = toEye / dist;
    const float step = dist / 8.0f;
    // Seven samples between spot and eye, ends left out; the first cell that blocks sight hides
    // the spot. At 40 blocks they lie 5 apart.
    for (int k = 1; k <= 7; ++k) {
        const glm::vec3 p = t + dir * (step * static_cast<float>(k));
        if (p.y < 0.0f || p.y >= 256.0f) continue;
        const BlockType b = world.getBlock(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                                           static_cast<int>(std::floor(p.z)));
        if (!seeThrough(b)) return true;
    }
    return false;
}

void MobSpawner::naturalPass(NPCManager& m, World& world, const glm::vec3& playerPos, const glm::vec3& viewDir) {
    // playerPos is the eye already.
    const glm::vec3& eye = playerPos;
    glm::vec2 f(viewDir.x, viewDir.z);
    // A look almost straight up or down has too little horizontal direction to normalize; the view
    // test is then skipped and any angle is accepted.
    const bool viewTest = f.x * f.x + f.y * f.y > 0.01f;
    if (viewTest) f = glm::normalize(f);

    // The caps are counted once: the pass ends at its first spawn.
    int count[MOB_KIND_COUNT] = {};
    for (const NPC& n : m.npcs) ++count[kindIndex(n.kind)];

    const float t = world.sky.timeOfDay;
    for (int attempt = 0; attempt < 40; ++attempt) {
        const float theta = static_cast<float>(npcRand() % 6284) * 0.001f;
        const float d = 24.0f + static_cast<float>(npcRand() % 10001) * 0.0026f;
        const float cx = playerPos.x + d * std::cos(theta), cz = playerPos.z + d * std::sin(theta);
        const int bx = static_cast<int>(std::floor(cx)), bz = static_cast<int>(std::floor(cz));
        int s = 0, g = 0;
        if (!columnStand(world, bx, bz, s, g)) continue;
        if (viewTest && !hiddenFromView(world, eye, f, cx, static_cast<float>(s), cz)) continue;

        BlockType key = world.getBlock(bx, g, bz);
        // Ground ids up to B_DIRT are looked up by the cell above, which columnStand left as air
        // or water.
        if (key <= B_DIRT) key = world.getBlock(bx, s, bz);
        // Only goblins and skeletons depend on this; on the two listed blocks they may spawn at
        // any hour.
        const bool night = t < 0.08f || t > 0.42f || key == B_DUNGEON_BRICK || key == B_COBBLESTONE;
        auto eligible = [&](const Rule& r) {
            if (r.block != key) return false;
            if ((r.kind == MobKind::Goblin || r.kind == MobKind::Skeleton) && !night) return false;
            return count[kindIndex(r.kind)] < mobDesc(r.kind).popCap;
        };
        int sum = 0;
        for (const Rule& r : RULES)
            if (eligible(r)) sum += r.weight;
        // No row fits or the fitting kinds are at their caps: try another spot, as a zero sum
        // would break the modulo.
        if (sum <= 0) continue;
        // On Snow with no kind capped the weights sum to 127; roll 60 passes Bunny at 50 and stops
        // at Wolf at 70. eligible() must answer alike in both walks, or chosen could stay null.
        const int roll = npcRand() % sum;
        int run = 0;
        const Rule* chosen = nullptr;
        for (const Rule& r : RULES) {
            if (!eligible(r)) continue;
            run += r.weight;
            if (run > roll) {
                chosen = &r;
                break;
            }
        }
        const float red = tintDraw(chosen->rMin, chosen->rMax);
        const float green = tintDraw(chosen->gMin, chosen->gMax);
        const float blue = tintDraw(chosen->bMin, chosen->bMax);
        const glm::vec3 pos(cx, static_cast<float>(s), cz);
        if (chosen->kind == MobKind::Human) {
            const bool guard = npcRand() % 10 < 3;
            const float r2 = cx * cx + cz * cz;
            if (guard && r2 >= 89999.99f) {
                // Tiers grow with distance from the world origin, compared squared: about 300, 800
                // and 2000 blocks. At (600, 800) r2 is 1000000, so tier 2. Nearer than 300, a
                // guard roll falls through to a plain human.
                const int tier = r2 < 640000.0f ? 1 : r2 < 4000000.0f ? 2 : 3;
                m.spawnArmoredHuman(pos, tier, red, green, blue);
                return;
            }
        }
        m.spawnMob(pos, chosen->kind, red, green, blue);
        return;
    }
}

NpcId NPCManager::spawnArmoredHuman(glm::vec3 pos, int tier, float r, float g, float b) {
    // Clamped first because tier indexes TIER_BLOCK.
    if (tier < 1) tier = 1;
    if (tier > 3) tier = 3;
    const NpcId id = spawnMob(pos, MobKind::Human, r, g, b);
    NPC* n = find(id);
    if (!n) return NO_NPC;
    for (uint16_t& piece : n->armorBlocks) piece = TIER_BLOCK[tier];
    n->maxHp *= 1.0f + 0.4f * static_cast<float>(tier);
    // Refilled after maxHp has grown: a tier 2 guard starts with 1.8 times the spawned maximum.
    n->hp = n->maxHp;
    n->damage *= 1.0f + 0.2f * static_cast<float>(tier);
    n->role = 3;  // Guard
    if (n->tier < tier) n->tier = tier;
    n->disposition = static_cast<uint8_t>(Hostile);
    return id;
}
