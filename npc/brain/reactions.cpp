// Reactions that force a state: provocation by the player and fear of an
// outlaw player.
#include <cmath>

#include "core/game_globals.h"
#include "items/player.h"
#include "npc/npc_manager.h"
#include "npc/society/society.h"

// Light -80 with order -60 counts as an outlaw. Light -95 does so at any order, while light -75
// with order 0 does not.
bool playerIsOutlaw() {
    if (!g_player) return false;
    const float order = g_player->orderAxis, light = g_player->lightAxis;
    return light < -70.0f && (order < -50.0f || light < -90.0f);
}

void NPCManager::updateProvocation(NPC& npc, float dt, const glm::vec3& playerPos) {
    if (!npc.upset || (npc.isCompanion && npc.owner == 0)) return;
    // The mood test keeps this from restarting the emote each update. If the mood lapses while the
    // villager is still upset, it is set again.
    if (npc.kind == MobKind::Human && npc.mood != 3) {
        npc.mood = 3;
        npc.moodTimer = 45.0f;
        npc.emote = 4;
        npc.emoteTimer = 3.0f;
    }
    npc.upsetTimer -= dt;
    const bool fighting = npc.state == Chase || npc.state == Fight;
    if (npc.upsetTimer <= 0.0f) {
        npc.upset = false;
        if (fighting) {
            npc.state = Wander;
            npc.chaseTarget = NO_NPC;
        }
    } else if (!fighting) {
        npc.addMemory("Player attacked me without provocation");
        // Reached on any update that finds the NPC upset but neither chasing nor fighting, so a
        // dropped fight is taken up again until upsetTimer runs out.
        chasePlayer(npc, playerPos);
    }
}

void NPCManager::fearOutlaw(NPC& npc, const glm::vec3& playerPos) {
    // Mood 2 is what this function sets, so the fright cannot repeat until that mood has passed.
    if (npc.upset || npc.mood == 3 || npc.mood == 2 || !playerIsOutlaw()) return;
    const glm::vec3 d = playerPos - npc.pos;
    if (!(d.x * d.x + d.y * d.y + d.z * d.z < 144.0f)) return;
    npc.mood = 2;
    npc.moodTimer = 20.0f;
    npc.emote = 6;
    npc.emoteTimer = 3.0f;
    npc.addMemory("Feared outlaw player nearby");
    // An NPC already in flight keeps its own fleeTimer.
    if (npc.state != Flee) {
        npc.state = Flee;
        npc.fleeTimer = 10.0f;
    }
}
