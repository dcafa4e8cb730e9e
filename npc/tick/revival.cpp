// Downed NPCs get back on their feet when their time is up: the player's
// companions beside the player, everyone else where they fell.
#include "npc/body/body_plan.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/spawn_tables.h"
#include "world/world.h"

namespace {

// The height to stand at over (x, z) near the centre's height: on top of the
// first non-Air block with Air above it, from 5 above down to 5 below; the
// centre's own height when there is none.
float standingHeight(World& w, float x, float z, float centreY) {
    const int bx = cellOf(x), bz = cellOf(z), by = cellOf(centreY);
    for (int dy = 5; dy >= -5; --dy) {
        const int y = by + dy;
        if (y < 0) break;  // nothing to stand on below the world
        if (w.getBlock(bx, y, bz) != B_AIR && w.getBlock(bx, y + 1, bz) == B_AIR)
            return centreY + static_cast<float>(dy + 1);
    }
    return centreY;
}

}  // namespace

void NPCManager::reviveDowned(float dt, World& world, const glm::vec3& playerPos) {
    for (NPC& n : npcs) {
        if (!n.downed || !n.dead) continue;
        n.downedTimer -= dt;
        if (n.downedTimer > 0.0f) continue;
        const bool players = n.isCompanion && n.owner == 0;
        glm::vec3 c = n.downedPos;
        if (players) {
            c = playerPos;
            c.x += (frand01() - 0.5f) * 3.0f;
            c.z += (frand01() - 0.5f) * 3.0f;
        }
        const float x = c.x + (frand01() - 0.5f) * 4.0f;
        const float z = c.z + (frand01() - 0.5f) * 4.0f;
        const float y = standingHeight(world, x, z, c.y);

        n.dead = false;
        n.downed = false;
        n.downedTimer = 0.0f;
        n.hp = n.maxHp;
        n.xp = 0.0f;
        n.attackCooldown = 0.0f;
        n.combatMove = 0;
        n.feudTarget = NO_NPC;
        n.upset = false;
        n.upsetTimer = 0.0f;
        n.grieving = false;
        n.disposition = static_cast<uint8_t>(mobDesc(n.kind).disposition);
        n.pos = glm::vec3(x, y, z);
        n.velY = 0.0f;
        n.state = players ? Follow : Idle;
        n.chaseTarget = NO_NPC;
        n.stateTimer = 2.0f + 3.0f * frand01();
        // Its own lines (a quest giver's, a story character's) are kept.
        if (n.dialogueLines.empty()) {
            const char* const* lines = defaultDialogue(n.kind);
            for (int i = 0; i < 4; ++i)
                if (lines[i]) n.dialogueLines.emplace_back(lines[i]);
        }
    }
}
