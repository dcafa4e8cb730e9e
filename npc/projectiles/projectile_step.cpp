// One frame of projectile flight: it only finds what a projectile meets;
// what the hit does belongs to the slots of g_projectileHooks.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/game_globals.h"
#include "core/projectile_hooks.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "world/world.h"

namespace {
constexpr float TRAIL_INTERVAL = 0.025f;
constexpr float HOMING_REACH = 30.0f;
constexpr float HOMING_RATE = 3.0f;

float unitRand() { return static_cast<float>(std::rand()) / 2147483648.0f; }

bool projectileFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool targetable(const NPC& n) { return !n.dead && !n.isCompanion; }

// The NPCs a projectile can meet, packed for the per-projectile scans and
// taken again after every hook, which may move, kill or add NPCs.
struct Target {
    glm::vec3 pos;
    size_t index;
};
void gatherTargets(const NPCManager* npcs, std::vector<Target>& out) {
    out.clear();
    if (!npcs) return;
    for (size_t i = 0; i < npcs->npcs.size(); ++i)
        if (targetable(npcs->npcs[i])) out.push_back({npcs->npcs[i].pos, i});
}

// The nearest target strictly within reach (the first of equals), or null.
const Target* homingTarget(const std::vector<Target>& targets, glm::vec3 pos) {
    const Target* best = nullptr;
    float bestSq = HOMING_REACH * HOMING_REACH;
    for (const Target& t : targets) {
        const glm::vec3 d = t.pos - pos;
        const float sq = glm::dot(d, d);
        if (sq < bestSq) best = &t, bestSq = sq;
    }
    return best;
}

void steerProjectile(Projectile& p, glm::vec3 target, float dt) {
    const float speed = glm::length(p.vel);
    const glm::vec3 toward = target + glm::vec3(0.0f, 1.0f, 0.0f) - p.pos;
    if (!(speed > 0.0f) || !(glm::length(toward) > 0.0f)) return;  // no heading to turn from or to
    const float k = HOMING_RATE * dt;
    const glm::vec3 mixed = (p.vel / speed) * (1.0f - k) + glm::normalize(toward) * k;
    if (!(glm::length(mixed) > 1e-6f)) return;
    p.vel = glm::normalize(mixed) * speed;
}

void layTrail(Projectile& p, float dt) {
    p.trailTimer -= dt;
    if (p.trailTimer <= 0.0f) {
        p.trailTimer = TRAIL_INTERVAL;
        const ProjTypeLook& look = projTypeLook(p.type);
        TrailPoint t;
        t.pos = p.pos;
        const float vx = unitRand(), vy = unitRand(), vz = unitRand();
        t.vel = glm::vec3(vx - 0.5f, vy - 0.5f, vz - 0.5f) * 0.5f;
        t.life = 0.35f;
        t.size = look.trailSize > 0.0f ? look.trailSize : 0.08f + 0.06f * unitRand();
        t.r = look.trailColor.r, t.g = look.trailColor.g, t.b = look.trailColor.b;
        p.trail.push_back(t);
    }
    for (TrailPoint& t : p.trail) {
        t.pos += t.vel * dt;
        t.life -= dt;
    }
    std::erase_if(p.trail, [](const TrailPoint& t) { return t.life <= 0.0f; });
}

// The cell holding a coordinate: floor, so x = -0.5 lies in cell -1. Far
// outside any world it is no cell at all.
bool projectileCell(glm::vec3 pos, glm::ivec3& cell) {
    constexpr float LIMIT = 1.0e9f;
    if (!(std::fabs(pos.x) < LIMIT && std::fabs(pos.y) < LIMIT && std::fabs(pos.z) < LIMIT)) return false;
    cell = glm::ivec3(static_cast<int>(std::floor(pos.x)), static_cast<int>(std::floor(pos.y)),
                      static_cast<int>(std::floor(pos.z)));
    return true;
}

// The first NPC in list order whose chest point is closer than the reach to `at`.
const Target* touchedNpc(const std::vector<Target>& targets, const Projectile& p, glm::vec3 at) {
    const float reach = p.radius + 0.5f;
    for (const Target& t : targets) {
        const glm::vec3 d = t.pos + glm::vec3(0.0f, 1.0f, 0.0f) - at;
        if (glm::dot(d, d) < reach * reach) return &t;
    }
    return nullptr;
}

// A frame moves a bolt of 16 blocks a second 1.6 blocks when the game runs at
// ten frames a second: looking only where it ends, it would pass through a
// wall one block thick, or strike the block under the grass it was aimed at.
// The path of the frame is therefore walked: cell by cell for blocks, and in
// pieces no longer than a creature's smallest reach for creatures.
constexpr float NPC_CHECK_PIECE = 0.25f;
// Travel no real shot makes in one frame; beyond it only the end is looked at,
// so a shot sent with an absurd speed costs no more than any other.
constexpr float MAX_SWEPT_TRAVEL = 256.0f;

// How far along the segment a→b (0 at a, 1 at b) it enters the first solid
// cell other than `passed`, a's own cell first; that cell goes to `cell`.
std::optional<float> firstSolidCell(World& world, glm::vec3 a, glm::vec3 b, const std::optional<glm::ivec3>& passed,
                                    glm::ivec3& cell) {
    glm::ivec3 c;
    glm::ivec3 end;
    if (!projectileCell(a, c) || !projectileCell(b, end)) return std::nullopt;
    if (c != passed && world.isSolid(c.x, c.y, c.z)) {
        cell = c;
        return 0.0f;
    }
    const glm::vec3 d = b - a;
    constexpr float NEVER = 2.0f;  // past the segment's end
    glm::ivec3 step(0);
    glm::vec3 tNext(NEVER), tStep(NEVER);
    for (int i = 0; i < 3; ++i) {
        if (d[i] > 0.0f) step[i] = 1, tNext[i] = (static_cast<float>(c[i] + 1) - a[i]) / d[i], tStep[i] = 1.0f / d[i];
        else if (d[i] < 0.0f) step[i] = -1, tNext[i] = (static_cast<float>(c[i]) - a[i]) / d[i], tStep[i] = -1.0f / d[i];
    }
    // Rounding may leave the walk a cell short of or past b's: the count of
    // cells between them bounds it either way.
    int left = std::abs(end.x - c.x) + std::abs(end.y - c.y) + std::abs(end.z - c.z) + 1;
    while (c != end && left-- > 0) {
        int axis = 0;
        if (tNext[1] < tNext[axis]) axis = 1;
        if (tNext[2] < tNext[axis]) axis = 2;
        const float t = tNext[axis];
        if (t > 1.0f) break;
        c[axis] += step[axis];
        tNext[axis] += tStep[axis];
        if (c != passed && world.isSolid(c.x, c.y, c.z)) {
            cell = c;
            return t;
        }
    }
    return std::nullopt;
}

// What the frame's path from `from` to the projectile's new position meets
// first. The projectile's position becomes where it met it.
enum class Met { Nothing, Block, Creature };
Met walkPath(Projectile& p, glm::vec3 from, World* world, const std::vector<Target>& targets, glm::ivec3& cell,
             const Target*& who) {
    const glm::vec3 to = p.pos;
    float travel = glm::length(to - from);
    if (!(travel <= MAX_SWEPT_TRAVEL)) {
        from = to;
        travel = 0.0f;
    }
    // The cell the frame starts in was looked at when the last frame ended
    // there, or is where the shot was made: a shot made inside a block that
    // leaves it this frame flies on. Only one that stays in it meets it.
    glm::ivec3 first, last;
    std::optional<glm::ivec3> passed;
    if (projectileCell(from, first) && projectileCell(to, last) && first != last) passed = first;
    const std::optional<float> block = world ? firstSolidCell(*world, from, to, passed, cell) : std::nullopt;
    // A creature counts where the path reaches it before the block.
    const int pieces = std::max(1, static_cast<int>(std::ceil(travel / NPC_CHECK_PIECE)));
    for (int k = 1; k <= pieces; ++k) {
        const float t = static_cast<float>(k) / pieces;
        if (block && t >= *block) break;
        const glm::vec3 at = k == pieces ? to : from + (to - from) * t;
        if ((who = touchedNpc(targets, p, at))) {
            p.pos = at;
            return Met::Creature;
        }
    }
    if (!block) return Met::Nothing;
    p.pos = from + (to - from) * *block;
    return Met::Block;
}
}  // namespace

void stepProjectiles(std::vector<Projectile>& list, float dt, World* world, NPCManager* npcs) {
    // Hooks may spawn more: those wait for the next frame.
    const size_t count = list.size();
    std::vector<Target> targets;
    gatherTargets(npcs, targets);
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Projectile& p = list[i];
        if (!p.alive) continue;
        p.life -= dt;
        if (p.life <= 0.0f) {
            p.alive = false;
            continue;
        }
        if (p.homing)
            if (const Target* target = homingTarget(targets, p.pos)) steerProjectile(p, target->pos, dt);
        p.vel.y -= projTypeLook(p.type).gravity * dt;
        const glm::vec3 from = p.pos;
        p.pos += p.vel * dt;
        layTrail(p, dt);
        glm::ivec3 cell;
        if (!projectileFinite(p.pos) || !projectileCell(p.pos, cell)) {
            p.alive = false;  // flew out of every world
            continue;
        }
        const Target* who = nullptr;
        const Met met = walkPath(p, from, world, targets, cell, who);
        if (met == Met::Nothing) continue;
        if (met == Met::Block) {
            // Ended before the hook runs, and the hook gets its own copy: it
            // may add projectiles, which can move this one in the list.
            p.alive = false;
            Projectile hit = p;
            g_projectileHooks.blockEffect(hit, cell);
            gatherTargets(npcs, targets);
            continue;
        }
        p.alive = false;
        Projectile hit = p;
        g_projectileHooks.hitCreature(hit, npcs->npcs[who->index], who->index);
        gatherTargets(npcs, targets);
    }
    std::erase_if(list, [](const Projectile& p) { return !p.alive; });
}

void updateProjectiles(float dt) { stepProjectiles(g_projectiles, dt, g_world, g_npcs); }
