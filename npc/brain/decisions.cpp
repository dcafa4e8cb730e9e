// The AI's decision events and the wander-target picker.
#include <cmath>

#include "npc/body/body_plan.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/world.h"

namespace {

// Reach of a wander in blocks. Both ends can be drawn, because pickWanderTargetFor steps in whole
// blocks from min up to max.
struct WanderRadii {
    float min, max;
};

WanderRadii wanderRadii(MobKind k) {
    switch (k) {
        case MobKind::Wolf: case MobKind::Bear: case MobKind::Dingo: return {3, 10};
        case MobKind::Bunny: return {1, 5};
        case MobKind::Giraffe: return {4, 14};
        case MobKind::Horse: return {4, 12};
        case MobKind::Bird: case MobKind::Crow: return {3, 9};
        case MobKind::Cat: return {2, 6};
        case MobKind::Chipmunk: case MobKind::Squirrel: return {1, 4};
        case MobKind::Kangaroo: return {5, 15};
        default: return {2, 7};
    }
}

// Emotes of a villager that turned to look at the player.
constexpr int LOOK_EMOTES[4] = {2, 6, 8, 7};

// Gives 0 up to just under range / 100 in steps of 0.01, so 300 yields 0.00 to 2.99. The range
// must not be 0, as it is a divisor.
float hundredths(int range) { return static_cast<float>(npcRand() % range) * 0.01f; }

}  // namespace

// The first three events are settled inside the switch. Only TimerExpired reaches the dice below
// it, where the NPC picks between wandering and standing idle.
void NPCManager::handleEvent(NPC& npc, NPCEvent event, World& world, const glm::vec3& playerPos) {
    const WanderRadii r = wanderRadii(npc.kind);
    auto wanderFor = [&](float seconds) {
        npc.state = Wander;
        npc.chaseTarget = NO_NPC;
        npc.target = pickWanderTargetFor(npc.pos, world, r.min, r.max);
        npc.stateTimer = seconds;
    };
    switch (event) {
        case NPCEvent::PlayerSeen:
            // A Neutral creature matches neither branch, so the sighting leaves its state alone.
            // The local player's own companion (owner 0) does not turn on the player even if its
            // disposition is Hostile.
            if (npc.disposition == Hostile && !(npc.isCompanion && npc.owner == 0)) {
                chasePlayer(npc, playerPos);
            } else if (npc.disposition == Passive) {
                npc.state = Flee;
                npc.fleeTimer = npc.kind == MobKind::Bunny || npc.kind == MobKind::Squirrel ? 8.0f : 5.0f;
            }
            return;
        case NPCEvent::PlayerLost:
            wanderFor(3.0f);
            return;
        case NPCEvent::PathBlocked:
            // State and chase target stay as they are. Only the destination and the timer are
            // renewed.
            npc.target = pickWanderTargetFor(npc.pos, world, r.min, r.max);
            npc.stateTimer = 2.0f;
            return;
        case NPCEvent::TimerExpired:
            break;
    }
    // An expired timer must not break off a flight or a chase.
    if (npc.state == Flee || npc.state == Chase) return;
    if (npc.kind == MobKind::Human && npc.disposition == Neutral && !npc.sleeping && !npc.dead) {
        // Out of ten rolls, 0 to 6 wander, 7 and 8 stop to look at the player, and 9 just pauses.
        const int h = npcRand() % 10;
        if (h <= 6) {
            wanderFor(3.0f + hundredths(300));
        } else if (h == 9) {
            npc.state = Idle;
            npc.stateTimer = 0.5f + hundredths(100);
        } else {
            npc.state = Idle;
            const float dx = playerPos.x - npc.pos.x, dz = playerPos.z - npc.pos.z;
            // Closer than half a block the direction means little, so the old yaw is kept. With
            // this argument order yaw 0 faces +z.
            if (dx * dx + dz * dz > 0.25f) npc.yaw = std::atan2(dx, dz);
            npc.stateTimer = 0.8f + hundredths(100);
            if (npcRand() % 5 <= 1) {
                npc.emoteTimer = 1.5f;
                npc.emote = LOOK_EMOTES[npcRand() % 4];
            }
        }
        return;
    }
    // The divisor sets the odds of a rest: one in two for squirrels and chipmunks, one in three
    // for the rest.
    const int f = npc.kind == MobKind::Squirrel || npc.kind == MobKind::Chipmunk ? 2 : 3;
    if (npcRand() % f != 0) {
        wanderFor(4.0f + hundredths(300));
    } else {
        npc.state = Idle;
        const bool slow = npc.kind == MobKind::Giraffe || npc.kind == MobKind::Horse;
        npc.stateTimer = (slow ? 2.0f : 1.0f) + hundredths(200);
    }
}

glm::vec3 NPCManager::pickWanderTargetFor(const glm::vec3& from, World& world, float minR, float maxR) {
    // The first height that fits wins, so a step up is preferred to level ground, and rises of 2
    // and 3 come last.
    static constexpr int HEIGHTS[8] = {1, 0, -1, -2, -3, -4, 2, 3};
    // Radii 3 and 10 give a span of 8, hence distances 3 to 10.
    const int span = static_cast<int>(maxR - minR + 1.0f);
    const int y0 = cellOf(from.y);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const float a = static_cast<float>(npcRand() % 628) * 0.01f;
        const float dist = minR + static_cast<float>(span > 0 ? npcRand() % span : 0);
        const float x = from.x + dist * std::cos(a), z = from.z + dist * std::sin(a);
        const int bx = cellOf(x), bz = cellOf(z);
        for (int dy : HEIGHTS) {
            const int h = y0 + dy;
            // Needs a solid floor with two free cells above it.
            if (world.isSolid(bx, h - 1, bz) && !world.isSolid(bx, h, bz) && !world.isSolid(bx, h + 1, bz))
                return glm::vec3(x, static_cast<float>(h), z);
        }
    }
    // After eight failed directions the target is the starting point, so the caller still gets a
    // usable position.
    return from;
}
