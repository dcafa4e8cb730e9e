// Per-kind gaits: the animation clock while walking or standing, and the
// hops, bucks and twitches that give each animal its manner.
#include <cmath>

#include "core/pi.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"

namespace {

// Callers with a per-second rate pass rate * dt: 2.0f * dt at a dt of 0.05 is 0.1 a frame, about
// two hits a second at any frame rate.
bool chance(float p) { return frand01() < p; }

// The hops that come with chasing or wandering, walking or not.
void moodHops(NPC& n, float dt, const glm::vec3& player) {
    switch (n.kind) {
        case MobKind::Wolf:
        case MobKind::Dingo: {
            // The height difference counts too; 6.25 is 2.5 blocks squared, which saves a square
            // root.
            const glm::vec3 d = player - n.pos;
            if (n.state == Chase && n.onGround && d.x * d.x + d.y * d.y + d.z * d.z <= 6.25f && chance(2.0f * dt))
                n.velY = 4.0f;
            break;
        }
        case MobKind::Bear:
            if (n.state == Chase && n.onGround && chance(0.8f * dt)) n.velY = 3.5f;
            break;
        case MobKind::Velociraptor:
            if (n.state == Chase && n.onGround && chance(3.0f * dt)) n.velY = 3.0f;
            break;
        case MobKind::Cat:
            if (n.state == Wander && n.onGround && chance(0.5f * dt)) n.velY = 3.2f;
            break;
        case MobKind::Giraffe:
            if (n.state == Idle) n.idleClock += 1.2f * dt;
            else n.idleClock *= 0.92f;
            break;
        case MobKind::Chipmunk:
        case MobKind::Squirrel:
            if (n.state == Idle && chance(2.0f * dt)) n.yaw += 0.8f * (frand01() - 0.5f);
            break;
        default:
            break;
    }
}

// Whether floor(phase / period) grew this frame.
bool crossed(float before, float after, float period) {
    // With period PI, going from 3.1 to 3.2 lifts the floor from 0 to 1. A frame that spans
    // several periods still counts once.
    return std::floor(after / period) > std::floor(before / period);
}

// The factor is applied once per idle call, not scaled by dt: at 0.8, ten calls leave about a
// tenth of the phase.
float idleDecay(MobKind k) {
    switch (k) {
        case MobKind::Wolf: case MobKind::Dingo: return 0.85f;
        case MobKind::Giraffe: case MobKind::Velociraptor: return 0.9f;
        case MobKind::Horse: return 0.82f;
        case MobKind::Bear: return 0.88f;
        case MobKind::Cat: return 0.78f;
        case MobKind::Chipmunk: case MobKind::Squirrel: return 0.75f;
        default: return 0.8f;
    }
}

}  // namespace

void NPCManager::gaitMoving(NPC& npc, float dt, const glm::vec3& playerPos) {
    const float before = npc.animPhase;
    // The phase must advance between the two readings, since hops fire on the marks it passes this
    // frame.
    npc.animPhase += mobDesc(npc.kind).animRate * dt;
    const float after = npc.animPhase;
    // A mark passed in the air is lost, not saved for the landing.
    if (npc.onGround) {
        switch (npc.kind) {
            case MobKind::Bunny:
                if (crossed(before, after, PI)) npc.velY = npc.state == Flee ? 5.8f : 4.2f;
                break;
            case MobKind::Chipmunk:
            case MobKind::Squirrel:
                // The 0.5 is not scaled by dt because it is drawn once per mark passed, not every
                // frame.
                if (crossed(before, after, PI / 2.0f) && chance(0.5f)) npc.velY = 2.8f;
                break;
            case MobKind::Kangaroo:
                // Against the gravity of 22 in applyPhysics, 7.0 rises about 49 / 44 = 1.1 blocks.
                if (crossed(before, after, 1.5f * PI)) npc.velY = 7.0f;
                break;
            default:
                break;
        }
    }
    moodHops(npc, dt, playerPos);
}

void NPCManager::gaitIdle(NPC& npc, float dt, const glm::vec3& playerPos) {
    // Shrinking the phase towards zero settles the pose, and the next walk counts its marks from
    // what is left.
    npc.animPhase *= idleDecay(npc.kind);
    moodHops(npc, dt, playerPos);
    if (npc.kind == MobKind::Horse && npc.onGround && chance(0.3f * dt)) npc.velY = 2.0f;
}
