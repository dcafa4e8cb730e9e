#include "npc/brain/status_effects.h"

#include <algorithm>
#include <cmath>

#include "npc/body/body_plan.h"
#include "npc/body/body_sweep.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

void wearOff(float& t, float dt) {
    if (t > 0.0f) t = std::max(0.0f, t - dt);
}

bool tumblesThrough(BlockType b) { return b == B_AIR || b == B_WATER; }

// 12 blocks a second along dir: each axis moves through air and water and
// bounces off the rest. A long tick goes in pieces under half a block, so
// the cell tests cannot step over a one-block wall.
void slide(NPC& n, glm::vec3& dir, float dt, World& w) {
    const float mx = 12.0f * dt * dir.x, mz = 12.0f * dt * dir.z;
    const float longest = std::max(std::fabs(mx), std::fabs(mz));
    if (!std::isfinite(longest)) return;
    const int pieces = sweepPieces(longest);
    const float px = mx / static_cast<float>(pieces), pz = mz / static_cast<float>(pieces);
    bool xOn = true, zOn = true;
    for (int i = 0; i < pieces && (xOn || zOn); ++i) {
        const float nx = n.pos.x + px, nz = n.pos.z + pz;
        const int x = cellOf(n.pos.x), y = cellOf(n.pos.y), z = cellOf(n.pos.z);
        const bool xFree = tumblesThrough(w.getBlock(cellOf(nx), y, z));
        const bool zFree = tumblesThrough(w.getBlock(x, y, cellOf(nz)));
        if (xOn) {
            if (xFree) n.pos.x = nx;
            else dir.x = -dir.x, xOn = false;
        }
        if (zOn) {
            if (zFree) n.pos.z = nz;
            else dir.z = -dir.z, zOn = false;
        }
    }
}

// Thrown about.
void tumble(NPC& n, float dt, World& w) {
    n.tumbleTimer -= dt;
    slide(n, n.tumbleVel, dt, w);
    n.idleClock = 0.4f * std::sin(25.0f * n.tumbleTimer);
    if (n.tumbleTimer <= 0.0f) {
        n.tumbling = false;
        n.tumbleTimer = 0.0f;
        n.idleClock = 0.0f;
    }
}

}  // namespace

void advanceStatusEffects(NPC& n, float dt, World& w) {
    if (n.headShakeTimer > 0.0f) n.headShakeTimer -= dt;
    for (float* t : {&n.battleDodge, &n.stagger, &n.battleSlow, &n.battleWeak, &n.statusTimerB, &n.statusTimerA})
        wearOff(*t, dt);

    if (n.tumbling) tumble(n, dt, w);

    // A sidestep away from the player's blow, then the wait for the next.
    if (n.sidestepping) {
        slide(n, n.sidestepDir, dt, w);
        n.sidestepTimer -= dt;
        if (n.sidestepTimer <= 0.0f) n.sidestepping = false, n.sidestepTimer = 0.0f;
    }
    wearOff(n.sidestepCooldown, dt);
    wearOff(n.poisonTimer, dt);
    // A creature the player struck calms down to its kind's temper.
    if (n.provokedTimer > 0.0f) {
        n.provokedTimer -= dt;
        if (n.provokedTimer <= 0.0f) {
            n.provokedTimer = 0.0f;
            n.disposition = static_cast<uint8_t>(mobDesc(n.kind).disposition);
        }
    }

    // Burning; what it leaves at 0 health dies after the status block.
    if (n.battleBurn > 0.0f) {
        n.hurtTimer = 0.05f;
        n.battleBurn = std::max(0.0f, n.battleBurn - dt);
        n.hp = std::max(0.0f, n.hp - 3.0f * dt);
    }

    wearOff(n.noGravityTimer, dt);
    if (n.speedScale < 1.0f) n.speedScale = std::min(1.0f, n.speedScale + 0.5f * dt);

    // A forced calm ends: the kind's temper comes back and a fight stops.
    if (n.calmTimer > 0.0f) {
        n.calmTimer -= dt;
        if (n.calmTimer <= 0.0f) {
            n.calmTimer = 0.0f;
            n.disposition = static_cast<uint8_t>(mobDesc(n.kind).disposition);
            if (n.state == Chase || n.state == Fight) {
                n.state = Wander;
                n.chaseTarget = NO_NPC;
            }
        }
    }
    if (n.mood != 0 && n.moodTimer > 0.0f) {
        n.moodTimer -= dt;
        if (n.moodTimer <= 0.0f) {
            n.mood = 0;
            n.moodTimer = 0.0f;
        }
    }

    // Standing in fire (feet or the cell above) sets it burning for 2 s.
    const int x = cellOf(n.pos.x), y = cellOf(n.pos.y), z = cellOf(n.pos.z);
    if (w.getBlock(x, y, z) == B_FIRE || w.getBlock(x, y + 1, z) == B_FIRE) n.battleBurn = std::max(n.battleBurn, 2.0f);

    if (n.tintFlashTimer > 0.0f) {
        n.tintFlashTimer = std::max(0.0f, n.tintFlashTimer - dt);
        if (n.tintFlashTimer <= 0.0f) n.baseTint[0] = n.baseTint[1] = n.baseTint[2] = 1.0f;
    }
}
