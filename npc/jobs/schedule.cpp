// A villager's day: the hourly activity, shop hours, lanterns and beds.
#include <cmath>

#include "npc/body/body_plan.h"
#include "npc/jobs/villager_life.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/world.h"

namespace {

// Roam and Roam2 are handled alike in keepSchedule.
enum ScheduleActivity : uint8_t { Roam = 0, Work = 1, Roam2 = 2, Socialise = 3, Rest = 4 };
constexpr NPCRole SCHEDULE_HERDER = 1, SCHEDULE_COLONY_FARMER = 6, SCHEDULE_MERCHANT = 11;
constexpr BlockType FARM_BLOCKS[] = {B_FARM_LAND, B_WHEAT_S3, B_PUMPKIN};
constexpr int32_t SOCIAL_EMOTES[] = {2, 9, 8, 1, 6};

float flatDistance2(glm::vec3 a, glm::vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }
float dist3(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }

void scheduleEmote(NPC& npc, int32_t emote, float seconds) {
    npc.emote = emote;
    npc.emoteTimer = seconds;
}

// The nearest farm block within 24 columns; the target stays when none is found.
void farm(NPC& npc, World& world) {
    const int x0 = cellOf(npc.pos.x), y0 = cellOf(npc.pos.y), z0 = cellOf(npc.pos.z);
    // One limit is shared by all the block kinds, so the nearest block wins whatever its kind and
    // a tie goes to the earlier entry of FARM_BLOCKS. The corner of the scanned square is 22.6
    // away, so the limit excludes nothing inside it.
    float best = 24.0f;
    bool found = false;
    glm::vec3 cell{0.0f};
    for (BlockType want : FARM_BLOCKS) {
        for (int dx = -16; dx <= 16; ++dx)
            for (int dz = -16; dz <= 16; ++dz)
                for (int y = y0 - 2; y <= y0 + 2; ++y) {
                    if (y < 0 || y > 255 || world.getBlock(x0 + dx, y, z0 + dz) != want) continue;
                    // Height is left out: a block two cells up in the same column is at distance
                    // 0.
                    const float d = std::sqrt(static_cast<float>(dx * dx + dz * dz));
                    if (d >= best) continue;
                    best = d;
                    found = true;
                    cell = glm::vec3(x0 + dx + 0.5f, static_cast<float>(y), z0 + dz + 0.5f);
                }
    }
    if (found) {
        npc.state = Wander;
        npc.target = cell;
    }
    if (npcRand() % 100 <= 9) scheduleEmote(npc, 8, 2.0f);
    // work calls in here only when this timer has run out, which spaces out a scan of 33 x 33 x 5
    // cells per block kind.
    npc.stateTimer = 12.0f;
}

// The farthest stray sheep, horse or pig between 8 and 30 blocks (from home for
// a colonist, which only sees animals within 30 of itself).
void herd(NPCManager& m, NPC& npc) {
    const NPC* stray = nullptr;
    float farthest = 0.0f;
    auto livestock = [&npc](const NPC& n) {
        return &n != &npc && !n.dead && (n.kind == MobKind::Sheep || n.kind == MobKind::Horse || n.kind == MobKind::Pig);
    };
    forEachNearInOrder(m, npc.pos, 30.0f, livestock, [&](const NPC& n) {
        if (&n == &npc || n.dead) return;
        if (n.kind != MobKind::Sheep && n.kind != MobKind::Horse && n.kind != MobKind::Pig) return;
        if (npc.colonist && dist3(n.pos, npc.pos) > 30.0f) return;
        const float d = dist3(n.pos, npc.colonist ? npc.home : npc.pos);
        // Animals up to 8 away count as gathered. With animals at 5, 12, 25 and 31 the one at 25
        // is chosen.
        if (d <= 8.0f || d >= 30.0f || (stray && d <= farthest)) return;
        farthest = d;
        stray = &n;
    });
    if (stray) {
        npc.target = stray->pos;
        npc.state = Wander;
    } else if (npc.colonist) {
        // With nothing to fetch a colonist goes back home, while other herders keep their state
        // and target.
        npc.target = npc.home;
        npc.state = Wander;
    }
    npc.stateTimer = 10.0f;
}

void work(NPCManager& m, NPC& npc, World& world) {
    if (npc.state == Idle) npc.state = Wander;
    // Choosing a new errand waits for the timer; each branch below sets it again.
    if (npc.stateTimer > 0.0f) return;
    switch (npc.role) {
        case SCHEDULE_COLONY_FARMER: farm(npc, world); break;
        case SCHEDULE_HERDER: herd(m, npc); break;
        case SCHEDULE_MERCHANT:
            if (npc.colonist && dist3(npc.pos, npc.home) > 3.0f) {
                npc.target = npc.home;
                npc.state = Wander;
            } else {
                npc.state = Idle;
            }
            npc.stateTimer = 15.0f;
            break;
        default: npc.stateTimer = 8.0f; break;
    }
}

// Looks for the nearest waking villager, walks up if it is too far, and otherwise turns to it,
// gestures and may speak. One call does one of these and sets stateTimer for the next.
void socialise(NPCManager& m, NPC& npc) {
    if (npc.stateTimer > 0.0f) return;
    const NPC* partner = nullptr;
    float best = 0.0f;
    auto awakeVillager = [&npc](const NPC& n) {
        return &n != &npc && !n.dead && !n.sleeping && n.kind == MobKind::Human;
    };
    forEachNearInOrder(m, npc.pos, 10.0f, awakeVillager, [&](const NPC& n) {
        if (&n == &npc || n.dead || n.sleeping || n.kind != MobKind::Human) return;
        const float d = dist3(n.pos, npc.pos);
        if (d > 10.0f || (partner && d >= best)) return;
        best = d;
        partner = &n;
    });
    if (!partner) {
        npc.state = Idle;
        npc.stateTimer = 5.0f;
        return;
    }
    if (best > 4.0f) {
        // This is where the partner stands now. If it walks on, the next round in 5 s aims again.
        npc.target = partner->pos;
        npc.state = Wander;
        npc.stateTimer = 5.0f;
        return;
    }
    const glm::vec3 d = partner->pos - npc.pos;
    // Two villagers on the same spot give no direction, so the old facing is kept.
    if (best > 0.01f) npc.yaw = std::atan2(d.x, d.z);
    scheduleEmote(npc, SOCIAL_EMOTES[npcRand() % 5], 2.0f);
    // A line still being spoken is not cut off, and the test for an empty list also guards the
    // modulo below.
    if (!npc.dialogueLines.empty() && npc.speechTimer <= 0.0f) {
        npc.speechLine = npc.dialogueLines[npcRand() % npc.dialogueLines.size()];
        npc.speechTimer = 3.5f;
    }
    npc.state = Idle;
    npc.stateTimer = 8.0f + static_cast<float>(npcRand() % 8);
}

// Idle is set on every call, but the gesture waits for the timer. A failed roll leaves the timer
// at zero, so the 15 in 100 chance is tried again on the next call.
void rest(NPC& npc) {
    npc.state = Idle;
    if (npc.stateTimer > 0.0f) return;
    if (npc.role != 0 && npc.role != SCHEDULE_COLONY_FARMER && npc.role != SCHEDULE_MERCHANT) return;
    if (npcRand() % 100 < 15) {
        npc.stateTimer = 30.0f;
        scheduleEmote(npc, 2, 2.5f);
    }
}

void fallAsleep(NPC& npc) {
    npc.sleeping = true;
    npc.hasBed = false;
    npc.state = Idle;
    // The long time holds the sleeping emote through the night; useBed clears it on waking.
    scheduleEmote(npc, 5, 9999.0f);
}

// The first bed of the box around the villager; one at the world's origin is none.
bool findBed(NPC& npc, World& world) {
    const int x0 = cellOf(npc.pos.x), y0 = cellOf(npc.pos.y), z0 = cellOf(npc.pos.z);
    // Takes the first bed in x, y, z order, which need not be the nearest.
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            for (int dz = -12; dz <= 12; ++dz) {
                const int x = x0 + dx, y = y0 + dy, z = z0 + dz;
                if (y < 0 || y > 255 || world.getBlock(x, y, z) != B_BED) continue;
                // All zeros in bedPos means no bed to useBed, so this position could not be
                // remembered.
                if (x == 0 && y == 0 && z == 0) return false;
                npc.bedPos[0] = x;
                npc.bedPos[1] = y;
                npc.bedPos[2] = z;
                return true;
            }
    return false;
}

void useBed(NPC& npc, World& world, float t) {
    // Waking hours reach beyond scheduleDaytime on both sides: at t = 0.45 shops are shut and
    // lanterns lit, but nobody goes to bed yet.
    if (t >= 0.05f && t <= 0.5f) {
        if (npc.sleeping) {
            npc.sleeping = false;
            npc.bedPos[0] = npc.bedPos[1] = npc.bedPos[2] = 0;
            // Only the sleeping emote is cleared; one set by something else in the meantime stays.
            if (npc.emote == 5) npc.emote = 0;
            npc.state = Wander;
        }
        npc.hasBed = false;
        return;
    }
    if (npc.sleeping) return;
    const bool known = npc.hasBed && (npc.bedPos[0] != 0 || npc.bedPos[1] != 0 || npc.bedPos[2] != 0);
    if (!known) {
        if (!findBed(npc, world)) {
            // Without a bed in reach the villager sleeps where it stands.
            fallAsleep(npc);
            return;
        }
        npc.hasBed = true;
        npc.state = Wander;
        npc.stateTimer = 30.0f;
    }
    // Set again on every call, because the activity step that ran just before may have chosen
    // another target.
    npc.target = glm::vec3(npc.bedPos[0] + 0.5f, static_cast<float>(npc.bedPos[1]), npc.bedPos[2] + 0.5f);
    // Within 1.5 blocks horizontally counts as being in bed.
    if (flatDistance2(npc.pos, npc.target) < 2.25f) fallAsleep(npc);
}

}  // namespace

// t = 0.25 gives 12, t = 0.5 wraps to 0 and t = 0.75 gives 12 again.
int scheduleHour(float t) { return static_cast<int>(t * 48.0f) % 24; }

void keepSchedule(NPCManager& m, NPC& npc, float, World& world, const glm::vec3&) {
    const float t = world.sky.timeOfDay;
    // Written even when the villager is busy or asleep, so practiseSkills can read the current
    // entry.
    npc.activity = npc.schedule[scheduleHour(t)];
    // Fighting, chasing or being upset suspends both the activity and the way to bed; shop and
    // lantern still follow the clock.
    const bool busy = npc.state == Chase || npc.state == Fight || npc.upset;
    if (!busy && !npc.sleeping) {
        switch (npc.activity) {
            case Work: work(m, npc, world); break;
            case Socialise: socialise(m, npc); break;
            case Rest: rest(npc); break;
            case Roam:
            case Roam2:
                if (npc.state == Idle) npc.state = Wander;
                break;
            default: break;
        }
    }
    const bool day = scheduleDaytime(t);
    if (npc.hasShop) npc.shopOpen = day;
    if (npc.role == 0 || npc.role == 3 || npc.role == SCHEDULE_COLONY_FARMER) npc.lanternLit = !day;
    // Runs after the activity so that at night the bed has the last word on state and target.
    if ((npc.role == 0 || npc.role == SCHEDULE_COLONY_FARMER || npc.role == 9) && !npc.isCompanion && !busy)
        useBed(npc, world, t);
}
