// One frame of the guide: phases, mood colour, trick, resting point, dust,
// the mode's movement, then facing, bank and pitch.
#include <algorithm>
#include <cmath>

#include "npc/guide/navi.h"
#include "npc/guide/navi_random.h"
#include "npc/npc_manager.h"

namespace {

// Below this a horizontal direction has no usable heading.
constexpr float MIN_HORIZONTAL = 1e-4f;

// k = 0 keeps x and k = 1 gives y; a larger k would run past y, which is why stepMood caps its
// rates at 1.
glm::vec3 ease(const glm::vec3& x, const glm::vec3& y, float k) { return x * (1.0f - k) + y * k; }

// Moves p toward goal at most `step`, never past it.
void approach(glm::vec3& p, const glm::vec3& goal, float step) {
    const glm::vec3 v = goal - p;
    const float len = glm::length(v);
    // Within 0.1 of the goal nothing moves, which also keeps the division away from a zero length.
    // Callers must therefore accept arrival at 0.1 or more.
    if (len * len > 0.01f) p += v / len * std::min(step, len);
}

}  // namespace

// The order matters: stepMood settles the base colour before stepTrick tints it, and stepAnchor
// places the resting point before a mode steers by it. The old position is kept so that facing,
// bank and pitch follow the movement really made, without trick offsets.
void Navi::update(float dt, const glm::vec3& eye, const glm::vec3& look, const NPCManager& npcs) {
    const glm::vec3 before = position;
    stepPhases(dt);
    stepMood(dt);
    stepTrick(dt);
    stepAnchor(eye, look);
    emitDust(dt);
    stepDust(dt);
    stepMode(dt, eye, look, npcs);
    stepOrientation(dt, position - before);
}

void Navi::stepPhases(float dt) {
    wingPhase += 28.0f * dt;
    sparePhase += 28.4f * dt;
    bobPhase += 4.5f * dt;
    swayPhase += 2.9f * dt;
    pulsePhase += 3.0f * dt;
    rayPhase += 0.18f * dt;
    shimmerPhase += 1.4f * dt;
    clock += dt;
    modeTimer += dt;
    // Runs in all modes, so a trip that ends more than 12 s after the last scan is followed by a
    // new scan in the first idle frame.
    scanTimer += dt;
}

void Navi::stepMood(float dt) {
    // The plain colour must return before the easing below, or the white flash would be mixed into
    // it and linger.
    if (flashShown) {
        color = flashBase;
        flashShown = false;
    }
    glm::vec3 goal;
    float k;
    if (mode == 1) {
        mood = 1;
        goal = {1.0f, 0.9f, 0.2f};
        k = std::min(5.0f * dt, 1.0f);
    } else if (mode == 2 || readoutTimer > 0.0f) {
        // The inspected creature's disposition stays shown as long as its
        // readout does, even when the guide is home before it fades.
        mood = targetHostile ? 2 : 3;
        goal = targetHostile ? glm::vec3(1.0f, 0.1f, 0.1f) : glm::vec3(0.2f, 1.0f, 0.3f);
        k = std::min(5.0f * dt, 1.0f);
    } else {
        mood = 0;
        goal = {0.0f, 0.9f, 1.0f};
        k = std::min(2.0f * dt, 1.0f);
    }
    color = ease(color, goal, k);
}

void Navi::stepAnchor(const glm::vec3& eye, const glm::vec3& look) {
    const float horizontal = std::sqrt(look.x * look.x + look.z * look.z);
    // The look direction turned a quarter in the horizontal plane. From an eye at the origin
    // looking along (0, 0, 1) the side is (-1, 0, 0) and the anchor (-2.6, 2.4, 4.5).
    if (horizontal >= MIN_HORIZONTAL) viewSide = glm::vec3(-look.z, 0.0f, look.x) / horizontal;
    anchor = eye + 4.5f * look + glm::vec3(0.0f, 2.4f, 0.0f) + 2.6f * viewSide;
}

// Mode changes go through here because the time limits in seek, inspect and returnHome count from
// the moment of entry.
void Navi::setMode(int m) {
    mode = m;
    modeTimer = 0.0f;
}

void Navi::stepMode(float dt, const glm::vec3& eye, const glm::vec3& look, const NPCManager& npcs) {
    switch (mode) {
        case 0: idle(dt, eye, look, npcs); break;
        case 1: seek(dt, npcs); break;
        case 2: inspect(dt, npcs); break;
        default: returnHome(dt); break;
    }
}

// Three motions add up: the anchor follows the view, a random offset gets a new goal every 0.5 to
// 1.2 s, and a fine jitter rides on top. The offset is eased toward its goal, so a new goal does
// not make the guide jump.
void Navi::idle(float dt, const glm::vec3& eye, const glm::vec3& look, const NPCManager& npcs) {
    wanderTimer += dt;
    if (wanderTimer >= wanderInterval) {
        wanderTimer = 0.0f;
        wanderInterval = 0.5f + 0.007f * static_cast<float>(naviR(100));
        const float a = 0.01f * static_cast<float>(naviR(200)) - 1.0f;
        const float b = 0.01f * static_cast<float>(naviR(200)) - 1.0f;
        const float c = 0.01f * static_cast<float>(naviR(200)) - 1.0f;
        wanderGoal = {0.55f * a, 0.28f * b, 0.4f * c};
    }
    wanderOffset = ease(wanderOffset, wanderGoal, 2.2f * dt);
    const float c = clock;
    const glm::vec3 jitter(0.08f * std::sin(11.3f * c) + 0.04f * std::sin(7.7f * c),
                           0.06f * std::sin(9.1f * c) + 0.03f * std::sin(13.5f * c),
                           0.06f * std::sin(8.3f * c) + 0.03f * std::sin(5.9f * c));
    targetPoint = anchor + wanderOffset + jitter;
    position = ease(position, targetPoint, 5.5f * dt);
    if (scanTimer > 12.0f) {
        // Reset whether or not a creature is found, so an empty scan waits another 12 s.
        scanTimer = 0.0f;
        const NpcId found = naviScan(npcs, eye, look);
        if (found != NO_NPC) {
            target = found;
            setMode(1);
            // An empty name is the sign by which inspect knows it must fetch the labels for this
            // visit.
            nameLabel.clear();
            levelLabel.clear();
            dispositionLabel.clear();
            // The old readout goes with its labels.
            readoutTimer = 0.0f;
        }
    }
}

void Navi::seek(float dt, const NPCManager& npcs) {
    const NPC* npc = npcs.find(target);
    if (!npc) {
        setMode(3);
        return;
    }
    targetPoint = npc->pos + glm::vec3(0.0f, 2.5f, 0.0f);
    const glm::vec3 v = targetPoint - position;
    // Measured before the move, so coming within 0.8 is noticed on the next frame. That radius is
    // wider than the 0.1 at which approach stops, so arrival can be reached; a creature that keeps
    // ahead is given up after 7 s.
    const float d2 = glm::dot(v, v);
    approach(position, targetPoint, 8.0f * dt);
    if (d2 < 0.64f)
        setMode(2);
    else if (modeTimer > 7.0f)
        setMode(3);
}

void Navi::inspect(float dt, const NPCManager& npcs) {
    const NPC* npc = npcs.find(target);
    // When the creature can no longer be found, the guide leaves without starting the readout
    // timer, so its colour goes back to calm.
    if (!npc) {
        setMode(3);
        return;
    }
    const glm::vec3 hover(npc->pos.x, npc->pos.y + 2.5f + 0.3f * std::sin(bobPhase), npc->pos.z);
    position = ease(position, hover, 8.0f * dt);
    // Runs once per visit, since naviLabels gives at least "Unknown" as a name; a level gained
    // during the hover does not show.
    if (nameLabel.empty()) {
        NaviLabels l = naviLabels(*npc);
        nameLabel = std::move(l.name);
        levelLabel = std::move(l.level);
        dispositionLabel = std::move(l.disposition);
        targetHostile = l.hostile;
    }
    if (modeTimer > 4.5f) {
        setMode(3);
        // Started on leaving, so the readout and the mood colour last 6 s into the flight home.
        readoutTimer = 6.0f;
    }
}

// Chases the anchor at 6 units per second, so a view moving faster than that keeps the guide in
// this mode. The 1 s minimum counts from the start of the return, not from arrival.
void Navi::returnHome(float dt) {
    const glm::vec3 v = anchor - position;
    if (glm::dot(v, v) > 0.01f)
        approach(position, anchor, 6.0f * dt);
    else if (modeTimer > 1.0f)
        setMode(0);
}

void Navi::stepOrientation(float dt, const glm::vec3& moved) {
    const float dist = glm::length(moved);
    // The floor on the length avoids dividing by zero when the guide stood still; n is then zero
    // and the bank eases back to level.
    const glm::vec3 n = moved / std::max(dist, 0.0001f);
    if (dist * dist > 0.000001f) {
        // Beyond 1/6 s the weight 6 * dt would exceed 1 and overshoot, so the facing snaps to the
        // travel direction.
        if (dt > 1.0f / 6.0f) {
            facing = n;
        } else {
            const glm::vec3 f = facing * (1.0f - 6.0f * dt) + n * (6.0f * dt);
            // Turning straight round can cancel out: then it faces the way it goes.
            const float len = glm::length(f);
            facing = len > 1e-6f ? f / len : n;
        }
    }
    const float horizontal = std::sqrt(facing.x * facing.x + facing.z * facing.z);
    if (horizontal >= MIN_HORIZONTAL) heading = glm::vec3(facing.x, 0.0f, facing.z) / horizontal;
    // The sine of the horizontal angle between heading and travel when the travel is level: 0
    // straight on, 1 or -1 at a right angle. The bank eases toward half of it.
    const float lateral = heading.x * n.z - heading.z * n.x;
    bank = bank * (1.0f - 4.0f * dt) + 0.5f * lateral * (4.0f * dt);
    // The distance has no sign, so climbing and diving tilt the guide alike. A steady 0.1 per
    // frame settles at -9.6 / 4 * 0.1 = -0.24.
    pitch = std::clamp(pitch * (1.0f - 4.0f * dt) - 9.6f * dt * dist, -0.35f, 0.35f);
    readoutTimer = std::max(readoutTimer - dt, 0.0f);
}

NpcId naviScan(const NPCManager& npcs, const glm::vec3& eye, const glm::vec3& look) {
    NpcId best = NO_NPC;
    float bestScore = 0.0f;
    for (const NPC& npc : npcs.npcs) {
        if (npc.dead) continue;
        const glm::vec3 to = npc.pos - eye;
        const float d = glm::length(to);
        // Written as a negated range so that a NaN distance is rejected too; the lower bound keeps
        // the division below away from zero.
        if (!(d >= 3.0f && d <= 25.0f)) continue;
        const float cosine = glm::dot(look, to) / d;
        if (!(cosine >= 0.5f)) continue;
        // Nearness and aim trade off: 10 blocks straight ahead scores 20, while 4 blocks away at
        // cosine 0.6 scores only 15.6.
        const float score = (30.0f - d) * cosine;
        if (best == NO_NPC || score > bestScore) {
            best = npc.id;
            bestScore = score;
        }
    }
    return best;
}

NaviLabels naviLabels(const NPC& npc) {
    NaviLabels l;
    // Checked before each table lookup below; an unknown kind therefore has no kind name and
    // counts as friendly.
    const bool kindKnown = validMobKind(kindIndex(npc.kind));
    const char* kindName = kindKnown ? mobDesc(npc.kind).name : nullptr;
    if (!npc.customName.empty())
        l.name = npc.customName;
    else if (kindName && *kindName)
        l.name = kindName;
    else
        l.name = "Unknown";
    l.level = "LV." + std::to_string(npc.level);
    // A player's companion is on the player's side whatever its kind.
    const bool playersCompanion = npc.isCompanion && npc.owner >= 0;
    l.hostile = kindKnown && !playersCompanion && mobDesc(npc.kind).disposition == Hostile;
    l.disposition = l.hostile ? "HOSTILE" : "FRIENDLY";
    return l;
}
