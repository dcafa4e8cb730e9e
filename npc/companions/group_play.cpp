// The player's companions play with one another when two or more walk the
// world: chase, pounce, greet, gather and circle, ride and bond. Partners
// are held by id and looked up at each use, so removals elsewhere in the
// list never hand an activity to the wrong NPC.
#include <algorithm>
#include <cmath>
#include <vector>

#include "npc/npc_manager.h"
#include "npc/npc_random.h"

namespace {

// The pounce and the shared happy mood set no mode, only a timer, so they have no value here.
enum Activity : int32_t { PLAY_IDLE = 0, PLAY_CHASE = 1, PLAY_GREET = 3, PLAY_CIRCLE = 4, PLAY_RIDE = 5 };
constexpr int32_t PLAY_EMOTES[5] = {1, 2, 6, 9, 8};

void emote(NPC& n, int32_t kind, float seconds) {
    n.emote = kind;
    n.emoteTimer = seconds;
}

// Takes the larger speed, so a hop never slows an animal that is already rising faster.
void hop(NPC& n, float speed) { n.velY = std::max(n.velY, speed); }

// Squared, so the limits compared with it are squares too: 9.0 means 3 blocks.
float dist2(const NPC& a, const NPC& b) {
    const glm::vec3 d = a.pos - b.pos;
    return glm::dot(d, d);
}

// Yaw 0 looks along +z, and dx = 1, dz = 0 gives a quarter turn. Closer than 0.01 blocks there is
// no usable direction, so the yaw stays.
void face(NPC& n, const glm::vec3& at) {
    const float dx = at.x - n.pos.x, dz = at.z - n.pos.z;
    if (dx * dx + dz * dz > 0.0001f) n.yaw = std::atan2(dx, dz);
}

bool ridingOrRidden(const NPC& n) { return n.riding != NO_NPC || n.riddenBy != NO_NPC; }

void stopActivity(NPC& n) {
    n.groupPlayMode = PLAY_IDLE;
    n.groupPlayTarget = NO_NPC;
}

bool playsWithPlayer(const NPC& n) { return n.isCompanion && n.owner == 0 && !n.dead && !n.onDisk; }

}  // namespace

// Rides are handled first, over the whole list and before the early returns below, so a ride still
// ends on time when fewer than two companions can play.
void NPCManager::tickCompanionGroupPlay(float dt) {
    // 1. Riders are carried by their mounts until the ride runs out; a ride
    // whose partner has gone ends at once.
    for (NPC& rider : npcs) {
        // Frees a mount whose rider has gone; with the stale id, ridingOrRidden would keep it out
        // of play.
        if (rider.riddenBy != NO_NPC && !find(rider.riddenBy)) rider.riddenBy = NO_NPC;
        if (rider.riding == NO_NPC) continue;
        NPC* mount = find(rider.riding);
        if (!mount) {
            rider.riding = NO_NPC;
            if (rider.groupPlayMode == PLAY_RIDE) stopActivity(rider);
            continue;
        }
        rider.velY = 0.0f;
        rider.pos = mount->pos + glm::vec3(0.0f, 1.1f, 0.0f);
        rider.yaw = mount->yaw;
        rider.playTimer -= dt;
        if (rider.playTimer > 0.0f) continue;
        rider.pos.x = mount->pos.x + 1.4f * std::cos(mount->yaw + 1.5708f);
        rider.pos.z = mount->pos.z + 1.4f * std::sin(mount->yaw + 1.5708f);
        rider.velY = 3.5f;
        emote(rider, 2, 2.0f);
        emote(*mount, 2, 2.0f);
        // Cleared only while it still names this rider, so a link to another one survives.
        if (mount->riddenBy == rider.id) mount->riddenBy = NO_NPC;
        rider.riding = NO_NPC;
        // groupPlayTimer is left running, so the next choice waits until it is used up.
        if (rider.groupPlayMode == PLAY_RIDE) rider.groupPlayMode = PLAY_IDLE;
    }

    // 2. Who plays: the player's living companions in the world.
    thread_local std::vector<size_t> live;
    // The buffer keeps its capacity between ticks. It holds indices, which stay valid because
    // nothing in this function adds or removes NPCs.
    live.clear();
    for (size_t i = 0; i < npcs.size(); ++i)
        if (playsWithPlayer(npcs[i])) live.push_back(i);
    if (live.empty()) return;
    if (live.size() == 1) {
        // A lone companion drops what it was doing with the others once its
        // time is up.
        NPC& f = npcs[live[0]];
        if (f.groupPlayMode == PLAY_IDLE) return;
        f.groupPlayTimer -= dt;
        if (f.groupPlayTimer <= 0.0f) stopActivity(f);
        return;
    }

    // Picks the next activity for an idle companion whose time is up. Of twelve outcomes chase has
    // three, pounce, greet, circle and ride two each, and the happy mood one. Each path gives f a
    // new timer, or it would draw again next tick.
    auto chooseActivity = [&](NPC& f) {
        if (ridingOrRidden(f)) {
            f.groupPlayTimer = 4.0f;
            return;
        }
        NPC* v = nullptr;
        // Draws may repeat or hit f itself. With two free companions each draw fails half the
        // time, so all eight fail about once in 256 and f waits 3 seconds.
        for (int draw = 0; draw < 8 && !v; ++draw) {
            NPC& c = npcs[live[static_cast<size_t>(npcRand()) % live.size()]];
            if (&c != &f && !ridingOrRidden(c)) v = &c;
        }
        if (!v) {
            f.groupPlayTimer = 3.0f;
            return;
        }
        const int r = npcRand() % 12;
        if (r <= 2) {
            f.groupPlayMode = PLAY_CHASE;
            f.groupPlayTarget = v->id;
            emote(f, 2, 1.5f);
            f.groupPlayTimer = 7.0f + 5.0f * frand01();
        } else if (r <= 4) {
            // Out of reach, the pounce is skipped and only the timer restarts.
            if (dist2(f, *v) < 9.0f) {
                hop(f, 5.2f);
                const float ox = 1.4f * (frand01() - 0.5f);
                const float oz = 1.4f * (frand01() - 0.5f);
                f.target = v->pos + glm::vec3(ox, 0.0f, oz);
                emote(f, 6, 1.0f);
                emote(*v, 7, 1.5f);
            }
            f.groupPlayTimer = 4.0f + 3.0f * frand01();
        } else if (r <= 6) {
            emote(f, PLAY_EMOTES[npcRand() % 5], 2.5f);
            emote(*v, PLAY_EMOTES[npcRand() % 5], 2.5f);
            face(f, v->pos);
            face(*v, f.pos);
            // Only f enters the greeting; the partner turns once and keeps its own mode and timer.
            f.groupPlayMode = PLAY_GREET;
            f.groupPlayTarget = v->id;
            f.groupPlayTimer = 3.0f * (1.0f + frand01());
        } else if (r <= 8) {
            // Draws in each live companion outside a ride, even one in mid-chase. Their times
            // differ, 5 to 9 seconds, so they leave the ring one by one.
            for (size_t i : live) {
                NPC& c = npcs[i];
                if (ridingOrRidden(c)) continue;
                c.groupPlayMode = PLAY_CIRCLE;
                c.groupPlayTarget = NO_NPC;
                c.groupPlayTimer = 5.0f + 4.0f * frand01();
            }
        } else if (r <= 10) {
            if (dist2(f, *v) < 16.0f && !ridingOrRidden(f) && !ridingOrRidden(*v)) {
                f.riding = v->id;
                v->riddenBy = f.id;
                emote(f, 2, 2.0f);
                f.groupPlayMode = PLAY_RIDE;
                f.groupPlayTarget = v->id;
                // One draw sets both clocks, which keeps the ride the shorter: w = 0.5 gives an 8
                // second ride and 9 seconds until the next choice.
                const float w = frand01();
                f.playTimer = 5.0f + 6.0f * w;
                f.groupPlayTimer = 6.0f + 6.0f * w;
                emote(*v, 6, 1.5f);
                v->state = Wander;
                const float ox = 4.0f * (frand01() - 0.5f);
                const float oz = 4.0f * (frand01() - 0.5f);
                v->target = v->pos + glm::vec3(ox, 0.0f, oz);
            } else {
                f.groupPlayTimer = 3.0f;
            }
        } else {
            emote(f, 2, 3.0f);
            f.mood = 1;
            f.moodTimer = 6.0f;
            emote(*v, 2, 3.0f);
            v->mood = 1;
            v->moodTimer = 4.0f;
            f.groupPlayTimer = 3.0f + 5.0f * frand01();
        }
    };

    // 3 and 4. Each acts by its activity, then its timer decides.
    for (size_t i : live) {
        NPC& f = npcs[i];
        // Runs down before the activity acts, so a timer set by a catch below starts at its full
        // length.
        f.groupPlayTimer -= dt;
        switch (f.groupPlayMode) {
            case PLAY_CHASE: {
                NPC* t = find(f.groupPlayTarget);
                if (!t || !t->isCompanion || t->dead) {
                    stopActivity(f);
                } else if (dist2(f, *t) <= 1.44f) {
                    hop(f, 4.8f);
                    hop(*t, 4.0f);
                    emote(f, 2, 2.0f);
                    emote(*t, 2, 2.0f);
                    // stopActivity leaves the timer alone, so this becomes a rest of 5 to 11
                    // seconds before the next choice.
                    f.groupPlayTimer = 5.0f + 6.0f * frand01();
                    stopActivity(f);
                } else {
                    f.target = t->pos;
                    f.yaw = std::atan2(t->pos.x - f.pos.x, t->pos.z - f.pos.z);
                    // Scaling by dt makes this about 0.35 times a second at any tick rate; a tick
                    // of 0.05 s has a chance of 0.0175.
                    if (frand01() < 0.35f * dt) {
                        emote(*t, 6, 1.2f);
                        hop(*t, 4.5f);
                    }
                }
                break;
            }
            case PLAY_CIRCLE: {
                // The centre is the mean of all live companions, including those not circling. At
                // least two are live here, so the division is sound.
                glm::vec3 c{0.0f};
                for (size_t j : live) c += npcs[j].pos;
                c /= static_cast<float>(live.size());
                // The goal lies on a ring of radius 1.8, slightly ahead of the companion's present
                // angle: 0.09 radians for a tick of 0.05 s. Adding half a turn to that angle makes
                // it look inward.
                const float a = std::atan2(f.pos.x - c.x, f.pos.z - c.z) + 1.8f * dt;
                f.target = glm::vec3(c.x + 1.8f * std::sin(a), c.y, c.z + 1.8f * std::cos(a));
                f.yaw = a + 3.14159f;
                if (frand01() < 0.5f * dt) emote(f, 9, 2.0f);
                break;
            }
            case PLAY_GREET: {
                const NPC* t = find(f.groupPlayTarget);
                if (t && !t->dead) face(f, t->pos);
                break;
            }
            default: break;
        }
        if (f.groupPlayTimer > 0.0f) continue;
        // An activity stopped here leaves its timer used up, so the companion normally chooses
        // again on the next tick.
        if (f.groupPlayMode == PLAY_IDLE) chooseActivity(f);
        // A chase ends by its catch and a ride by its own timer; circling
        // ends with its time, as a greeting does.
        else if (f.groupPlayMode != PLAY_CHASE && f.groupPlayMode != PLAY_RIDE) stopActivity(f);
    }
}
