// The night horde's dusk and dawn, and the survival world's timed events.
#include "npc/spawn/world_events.h"

#include <cmath>

#include "core/notices.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/world.h"

// Entry i holds kind i + 1 and its first cooldown, so the first raid is due after 420 seconds.
// resetDynEvents repeats these five cooldowns in FIRST_COOLDOWN, and the two lists must change
// together.
DynEvent g_dynEvents[DYN_EVENT_COUNT] = {
    {1, 420.0f, 0.0f, false}, {2, 600.0f, 0.0f, false}, {3, 1800.0f, 0.0f, false},
    {4, 900.0f, 0.0f, false}, {5, 1200.0f, 0.0f, false}};
bool g_bloodMoonActive = false;

namespace {

// The previous step's answer from isNightTime. Starting at false makes a first step at night look
// like dusk.
bool s_wasNight = false;

constexpr const char* RIVAL_NAMES[6] = {"Kira the Bold",    "Dex Ironfoot",     "Vael Stormchaser",
                                        "Mira Ashcloak",    "Theron Duskblade", "Senna Wildmark"};
constexpr uint16_t IRON_BLOCK = 129;

// Steps of 0.01 from 0 to 6.27 radians, just short of a full turn.
float randomAngle() { return static_cast<float>(npcRand() % 628) * 0.01f; }

// Keeps the player's height, so a caller has to set y itself where the ground is uneven, as
// onGround and bloodMoon do.
glm::vec3 eventAround(glm::vec3 feet, float d, float theta) {
    return glm::vec3(feet.x + d * std::cos(theta), feet.y, feet.z + d * std::sin(theta));
}

// The point at distance d and angle theta, standing on the ground found
// within a of the player's height.
glm::vec3 onGround(World& world, glm::vec3 feet, float d, float theta, int a) {
    glm::vec3 p = eventAround(feet, d, theta);
    // Columns from positions are floored, so ground west and north of 0 is right.
    p.y = static_cast<float>(groundNear(world, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.z)),
                                        static_cast<int>(std::floor(feet.y)), a));
    return p;
}

// Null when spawnMob refused the mob, so callers test it before setting fields. They also finish
// with the pointer before the next spawn and never rely on it afterwards.
NPC* spawnAt(NPCManager& npcs, glm::vec3 p, MobKind kind, float r, float g, float b) {
    return npcs.find(npcs.spawnMob(p, kind, r, g, b));
}

// The target is where the player stood when the event fired; nothing here moves it later.
void march(NPC& n, int state, glm::vec3 feet) {
    n.state = state;
    n.target = feet;
}

// Six to ten goblins share one distance of 40 to 59 blocks and stand on an arc centred near
// theta0, each on its own ground height.
void goblinRaid(NPCManager& npcs, World& world, glm::vec3 feet) {
    const int n = 6 + npcRand() % 5;
    const float theta0 = randomAngle();
    const float d = static_cast<float>(40 + npcRand() % 20);
    // With n = 7, i runs from -3 to 3 and the arc spans 0.75 radians to each side; with n = 6 it
    // runs from -3 to 2.
    for (int i = raidFirstOffset(n); i < n + raidFirstOffset(n); ++i) {
        NPC* g = spawnAt(npcs, onGround(world, feet, d, theta0 + 0.25f * static_cast<float>(i), 10), MobKind::Goblin,
                         0.6f, 0.85f, 0.3f);
        if (!g) continue;
        march(*g, Chase, feet);
        // Levels 2 to 4 replace what spawnMob worked out from the distance to the origin: level 2
        // gives 8 damage and 30 health, level 4 gives 11 and 40.
        const int level = 2 + npcRand() % 3;
        g->level = level;
        g->damage = 5.0f + 1.5f * static_cast<float>(level);
        g->hp = 20.0f + 5.0f * static_cast<float>(level);
    }
    notifyFront("Goblin raid incoming!", 5.0f, 1.0f, 0.5f, 0.1f);
}

void tradeCaravan(NPCManager& npcs, World& world, glm::vec3 feet) {
    const glm::vec3 p = onGround(world, feet, 55.0f, randomAngle(), 10);
    if (NPC* m = spawnAt(npcs, p, MobKind::Human, 0.9f, 0.8f, 0.5f)) {
        m->role = 11;
        march(*m, Wander, feet);
        m->name = "Travelling Merchant";
    }
    // The guards stand 1.5 blocks to either side of the merchant's point along x and take its
    // ground height without a search of their own. They are spawned even if the merchant was
    // refused.
    for (float side : {-1.5f, 1.5f}) {
        NPC* g = spawnAt(npcs, p + glm::vec3(side, 0.0f, 0.0f), MobKind::Human, 0.7f, 0.7f, 0.8f);
        if (!g) continue;
        g->role = 12;
        march(*g, Wander, feet);
        g->name = "Caravan Guard";
        g->hp = 60.0f;
        g->damage = 10.0f;
    }
    notifyFront("A trade caravan approaches!", 5.0f, 0.4f, 0.9f, 0.6f);
}

// fire calls this only at night. The horde started here is not stopped by endEvent;
// stepHordeTransitions ends it at dawn.
void bloodMoon(NPCManager& npcs, World& world, glm::vec3 feet) {
    g_bloodMoonActive = true;
    npcs.beginNightHorde();
    for (int i = 0; i < 5; ++i) {
        // 1.257 is about a fifth of a full turn, so the skeletons ring the player evenly. Each
        // goblin stands 0.6 radians further on, nearly halfway to the next skeleton, and 5 blocks
        // closer in.
        const float a = 1.257f * static_cast<float>(i);
        const glm::vec3 s = onGround(world, feet, 35.0f, a, 8);
        spawnAt(npcs, s, MobKind::Skeleton, 0.9f, 0.9f, 1.0f);
        glm::vec3 g = eventAround(feet, 30.0f, a + 0.6f);
        // One ground search serves the pair: the goblin takes the skeleton's height.
        g.y = s.y;
        spawnAt(npcs, g, MobKind::Goblin, 0.6f, 0.2f, 0.2f);
    }
    notifyFront("BLOOD MOON RISES \xE2\x80\x94 hordes grow restless!", 6.0f, 1.0f, 0.1f, 0.1f);
}

void wanderingGiant(NPCManager& npcs, World& world, glm::vec3 feet) {
    if (NPC* g = spawnAt(npcs, onGround(world, feet, 80.0f, randomAngle(), 12), MobKind::StoneGolem, 0.85f, 0.8f,
                         0.75f)) {
        g->hp = g->maxHp = 350.0f;
        g->damage = 22.0f;
        g->level = 10;
        g->name = "Wandering Giant";
        march(*g, Wander, feet);
    }
    notifyFront("A Wandering Giant has been spotted!", 5.0f, 0.8f, 0.6f, 0.3f);
}

// Fires event e; false when it could not (a blood moon by day).
void fire(DynEvent& e, NPCManager& npcs, World& world, glm::vec3 feet, bool night) {
    // A factor from 1.00 to 1.99 that stretches the next cooldown, so a raid returns after 360 to
    // about 716 seconds. Even the shortest cooldown of an event with a duration outlasts that
    // duration, since both count down together.
    const float k = 1.0f + static_cast<float>(npcRand() % 100) * 0.01f;
    switch (e.kind) {
        case 1:
            e.active = true;
            e.duration = 90.0f;
            e.cooldown = 360.0f * k;
            goblinRaid(npcs, world, feet);
            break;
        case 2:
            e.active = true;
            e.duration = 120.0f;
            e.cooldown = 480.0f * k;
            tradeCaravan(npcs, world, feet);
            break;
        case 3:
            // A blood moon due by day is put off for 60 seconds. Without a new cooldown it would
            // stay at or below zero and be tried again on every step.
            if (!night) {
                e.cooldown = 60.0f;
                return;
            }
            e.active = true;
            e.duration = 600.0f;
            e.cooldown = 1500.0f * k;
            bloodMoon(npcs, world, feet);
            break;
        // The giant and the rival never become active, so they have no duration and endEvent is
        // not called for them.
        case 4:
            e.cooldown = 720.0f * k;
            wanderingGiant(npcs, world, feet);
            break;
        case 5: {
            e.cooldown = 900.0f * k;
            const glm::vec3 p = onGround(world, feet, 60.0f, randomAngle(), 12);
            if (const NPC* r = npcs.find(spawnRivalAdventurer(npcs, p)))
                notifyFront(r->name + " has arrived nearby!", 4.0f, 0.9f, 0.75f, 0.4f);
            break;
        }
        default: break;
    }
}

// Only closes the event's own state; the NPCs it brought stay in the world. A caravan, kind 2,
// ends without a notice.
void endEvent(DynEvent& e) {
    e.active = false;
    if (e.kind == 3) {
        g_bloodMoonActive = false;
        notifyFront("The Blood Moon fades...", 4.0f, 0.7f, 0.4f, 0.4f);
    } else if (e.kind == 1) {
        notifyFront("The goblin raid has ended.", 3.0f, 0.6f, 0.8f, 0.4f);
    }
}

}  // namespace

// Both bounds count as day. Because the day range is negated, a NaN time counts as night.
bool isNightTime(float t) { return !(t >= 0.05f && t <= 0.5f); }

void resetHordeTransitions() { s_wasNight = false; }

void stepHordeTransitions(NPCManager& npcs, float timeOfDay) {
    const bool night = isNightTime(timeOfDay);
    if (night && !s_wasNight) {
        npcs.beginNightHorde();
        notifyFront("The night horde approaches!", 4.0f, 1.0f, 0.25f, 0.1f);
    } else if (!night && s_wasNight) {
        npcs.endNightHorde();
        notifyFront("Dawn breaks \xE2\x80\x94 the horde retreats.", 4.0f, 0.7f, 0.9f, 0.5f);
    }
    // Stored after both comparisons, so each change of day or night is acted on once.
    s_wasNight = night;
}

// Overwrites running events outright rather than through endEvent, so no closing notice appears.
void resetDynEvents() {
    static constexpr float FIRST_COOLDOWN[DYN_EVENT_COUNT] = {420.0f, 600.0f, 1800.0f, 900.0f, 1200.0f};
    for (int i = 0; i < DYN_EVENT_COUNT; ++i) g_dynEvents[i] = DynEvent{i + 1, FIRST_COOLDOWN[i], 0.0f, false};
    g_bloodMoonActive = false;
}

void stepTimedEvents(NPCManager& npcs, World& world, glm::vec3 feet, float timeOfDay, float dt) {
    const bool night = isNightTime(timeOfDay);
    for (DynEvent& e : g_dynEvents) {
        // The cooldown runs during an active event too. Ending comes before firing within a step,
        // so after a very long dt an event closes its old run before it starts a new one.
        e.cooldown -= dt;
        if (e.active) {
            e.duration -= dt;
            if (e.duration <= 0.0f) endEvent(e);
        }
        if (e.cooldown <= 0.0f) fire(e, npcs, world, feet, night);
    }
}

int groundNear(World& world, int x, int z, int y0, int a) {
    // Scanning from the top finds the highest solid block in range. With y0 = 64 and a = 10 it
    // tests 74 down to 54, so a hit returns 55 to 75.
    for (int h = y0 + a; h >= y0 - a; --h)
        if (world.isSolid(x, h, z)) return h + 1;
    return y0;
}

// Integer division rounds down, so an even raid has one more goblin on the negative side: n = 6
// gives -3.
int raidFirstOffset(int n) { return -(n / 2); }

std::string rivalNameAt(float x, float z) {
    // The mask makes negative sums usable as an index, and the same spot gives the same name. For
    // x = -10, z = 0 the sum is -73, masked to 16311, and 16311 % 6 = 3 picks "Mira Ashcloak".
    const int h = static_cast<int>(std::trunc(7.3f * x + 3.1f * z)) & 16383;
    return RIVAL_NAMES[h % 6];
}

NpcId spawnRivalAdventurer(NPCManager& npcs, glm::vec3 pos) {
    const NpcId id = npcs.spawnMob(pos, MobKind::Human, 0.9f, 0.85f, 0.7f);
    NPC* r = npcs.find(id);
    if (!r) return id;
    r->role = 23;
    r->tier = 2;
    r->affinity = 50;
    for (uint16_t& a : r->armorBlocks) a = IRON_BLOCK;
    r->disposition = Neutral;
    // Damage and health scale what spawnMob has just set, so this must run once per rival: a base
    // health of 10 becomes 15.
    r->damage *= 1.3f;
    r->hp = r->maxHp = 1.5f * r->maxHp;
    r->name = rivalNameAt(pos.x, pos.z);
    r->addMemory("Arrived as a rival adventurer");
    r->persistent = true;
    return id;
}
