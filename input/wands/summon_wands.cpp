// The fixed-spell wands 113-120: summons, the geyser, the thrown boulder,
// levitation and the slow field.
#include <cmath>
#include <limits>
#include <vector>

#include "core/game_globals.h"
#include "core/health.h"
#include "core/notices.h"
#include "environment/combat/projectile_blocks.h"
#include "environment/combat/spell_effects.h"
#include "edit/interact_hooks.h"
#include "input/wands/wand_kit.h"
#include "edit/world_edit.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {

// Floors before the conversion, because a plain cast rounds towards zero: x = -0.5 belongs to cell
// -1, not 0.
glm::ivec3 cellAt(glm::vec3 p) { return glm::ivec3(glm::floor(p)); }

// Whether the caster may take this block for a spell (its claims and homes).
bool mayTake(glm::ivec3 cell) { return editPermitted(g_localUsername, cell); }

// Three Stone blocks within reach become a golem; with fewer nothing changes.
bool castGolem(const WandAim& a) {
    if (!g_npcs || !g_world) return false;
    World& world = *g_world;
    // The cell 1.6 below the eye, near the caster's feet: an eye at 65.62 gives y = 64.
    const glm::ivec3 c = cellAt(glm::vec3(a.eye.x, a.eye.y - 1.6f, a.eye.z));
    std::vector<CellEdit> stones;
    // Each loop also tests the count, so the search ends at the third stone. It takes the first
    // stones in scan order, from the low x side, not the nearest ones.
    for (int dx = -10; dx <= 10 && stones.size() < 3; ++dx)
        for (int dy = -4; dy <= 4 && stones.size() < 3; ++dy)
            for (int dz = -10; dz <= 10 && stones.size() < 3; ++dz) {
                const glm::ivec3 cell = c + glm::ivec3(dx, dy, dz);
                // The height test must come first, as it keeps getBlock to cells inside the world.
                if (inWorldHeight(cell.y) && world.getBlock(cell.x, cell.y, cell.z) == B_STONE && mayTake(cell))
                    stones.push_back({cell, B_AIR});
            }
    bool taken = stones.size() == 3;
    if (taken) {
        // Once one edit is refused, taken stays false through the remaining verdicts and no golem
        // is summoned.
        for (EditVerdict v : applyEdits(world, spellEditRequest(), stones)) taken = taken && v == EditVerdict::Accepted;
    }
    if (!taken) {
        notifyFront("Need 3 nearby stone blocks!", 2.0f, 0.9f, 0.7f, 0.3f);
        return true;
    }
    glm::vec3 at(0.0f);
    // Averages the three cell centres, then goes one up: cells x = 0, 1 and 2 at y = 64, z = 0
    // give (1.5, 64.5, 0.5), so the golem appears at y = 65.5.
    for (const CellEdit& s : stones) at += glm::vec3(s.cell) + glm::vec3(0.5f);
    at = at / 3.0f + glm::vec3(0.0f, 1.0f, 0.0f);
    // Comes after the stones are paid for, so a failed cast leaves the earlier golem alone, and
    // before the summon, so the new one is not dismissed.
    dismissSummons([](const NPC& n) { return n.isCompanion && n.kind == MobKind::StoneGolem; });
    if (NPC* n = summon(at, MobKind::StoneGolem, 0.8f, 0.75f, 0.7f))
        makeFollower(*n, 120.0f, 15.0f, 120.0f, "Golem Companion");
    burstUp(at, 30, 0.65f, 0.55f, 0.4f, 1.3f);
    notifyFront("Golem assembled!", 2.5f, 0.8f, 0.7f, 0.5f);
    return true;
}

float spread01() { return static_cast<float>(interactRand() % 100) * 0.01f - 0.5f; }

bool castSwarm(const WandAim& a) {
    if (!g_npcs) return false;
    dismissSummons([](const NPC& n) { return n.isCompanion && n.name == "Swarm Bat"; });
    glm::vec3 target = a.eye + 15.0f * a.front;
    // Stays NO_NPC when no hostile is within 30 of the eye; the bats then get only the point 15
    // ahead as their target.
    NpcId quarry = NO_NPC;
    float best = 30.0f;
    for (const NPC& n : g_npcs->npcs) {
        if (!spellTarget(n) || n.disposition != Hostile) continue;
        const float d = glm::length(n.pos - a.eye);
        if (d < best) best = d, target = n.pos, quarry = n.id;
    }
    const glm::vec3 base = a.eye + 2.0f * a.front;
    for (int k = 0; k < 5; ++k) {
        // Drawn in two statements to fix the order of the random numbers; the order in which call
        // arguments are evaluated is not specified.
        const float sa = spread01();
        const float sb = spread01();
        NPC* bat = summon(base + glm::vec3(3.0f * sa, 0.4f * static_cast<float>(k), 3.0f * sb), MobKind::CaveBat, 0.3f,
                          0.3f, 0.3f);
        // One failed summon costs only that bat; the others are still tried.
        if (!bat) continue;
        bat->target = target;
        // The chase runs at the hostile found, never at the caster.
        bat->chaseTarget = quarry;
        bat->isCompanion = true;
        bat->owner = 0;
        bat->state = Chase;
        bat->stateTimer = 20.0f;
        bat->hp = bat->maxHp = 15.0f;
        bat->damage = 4.0f;
        bat->name = "Swarm Bat";
        bat->disposition = Hostile;
    }
    muzzle(a, 20, 0.2f, 0.1f, 0.3f, 1.0f);
    notifyFront("Bat Swarm summoned!", 2.0f, 0.4f, 0.2f, 0.8f);
    return true;
}

void castFunnel(const WandAim& a) {
    fireBolt(a, 10, 20.0f, 12.0f, 1.5f, false);
    muzzle(a, 28, 0.15f, 0.65f, 0.2f, 0.9f);
    notifyFront("Funnel launched!", 2.0f, 0.3f, 0.8f, 0.3f);
}

bool castGeyser(const WandAim& a) {
    if (!g_world) return false;
    const glm::vec3 centre = aimedBlockCentre(a, 25.0f).value_or(a.eye + 15.0f * a.front);
    if (g_npcs)
        for (NPC& n : g_npcs->npcs) {
            if (!spellTarget(n)) continue;
            // Height is left out, so creatures far above or below the centre are caught as well.
            glm::vec3 d(n.pos.x - centre.x, 0.0f, n.pos.z - centre.z);
            const float d2 = d.x * d.x + d.z * d.z;
            // The lower bound guards the division below: a creature within 0.01 of the centre has
            // no direction to be pushed in and is skipped.
            if (!(d2 < 25.0f && d2 > 0.0001f)) continue;
            d /= std::sqrt(d2);
            // Moved outwards at once, besides the knock that follows: a creature 3 blocks east of
            // the centre lands 11 blocks east.
            n.pos += 8.0f * d;
            n.knockX = 8.0f * d.x;
            n.knockZ = 8.0f * d.z;
            n.velY = 6.0f;
            n.state = Idle;
            n.stateTimer = 1.5f;
            n.hurtTimer = 0.25f;
            n.hp = healthAfterHit(n.hp, 10.0f);
        }
    spawnProjectile(centre, glm::vec3(0.0f, 1.0f, 0.0f), 11, 22.0f, 14.0f, 1.0f);
    burstUp(centre + glm::vec3(0.0f, 1.0f, 0.0f), 35, 0.2f, 0.6f, 1.0f, 2.0f);
    notifyFront("Geyser erupts!", 2.0f, 0.2f, 0.6f, 1.0f);
    return true;
}

bool boulderRock(BlockType b) { return b == B_STONE || b == B_COBBLESTONE || b == B_STONE_BRICKS; }

// The first rock near the caster that it may take is torn out and thrown.
bool castTectonic(const WandAim& a) {
    if (!g_world) return false;
    World& world = *g_world;
    const glm::ivec3 c = cellAt(a.eye);
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -4; dy <= 4; ++dy)
            for (int dz = -8; dz <= 8; ++dz) {
                const glm::ivec3 cell = c + glm::ivec3(dx, dy, dz);
                if (!inWorldHeight(cell.y) || !boulderRock(world.getBlock(cell.x, cell.y, cell.z))) continue;
                const glm::vec3 centre = glm::vec3(cell) + glm::vec3(0.5f);
                // Cuts the corners off the scanned box, whose far cells lie about 12 away.
                // Permission is asked last, only for rock that is in reach.
                if (!(glm::length(centre - a.eye) < 9.0f) || !mayTake(cell)) continue;
                // The block must be gone before the boulder flies. A refused edit moves on to the
                // next rock, so no boulder is thrown without its block being taken.
                if (applyEdits(world, spellEditRequest(), {CellEdit{cell, B_AIR}})[0] != EditVerdict::Accepted)
                    continue;
                spawnProjectile(centre, a.front, 9, 24.0f, 28.0f, 1.5f);
                spawnWandMuzzle(centre, a.front, 0.6f, 0.5f, 0.3f, 25, 1.2f);
                notifyFront("Tectonic boulder!", 2.0f, 0.7f, 0.6f, 0.4f);
                return true;
            }
    notifyFront("No stone nearby!", 2.0f, 0.7f, 0.5f, 0.3f);
    return true;
}

bool castIllusion(const WandAim& a) {
    if (!g_npcs) return false;
    // Matched by name alone, because a decoy is not marked as a companion.
    dismissSummons([](const NPC& n) { return n.name == "Illusion Decoy"; });
    glm::vec3 at = a.eye + 8.0f * a.front;
    if (g_world) {
        const RaycastHit hit = g_world->raycast(a.eye, a.front, 20.0f);
        // Half a block out from the face that was hit: the top of block (4, 64, 4) gives (4.5,
        // 65.5, 4.5), its +x side gives (5, 65, 4.5).
        if (hit.hit)
            at = glm::vec3(hit.block) + glm::vec3(0.5f, 1.0f, 0.5f) + 0.5f * glm::vec3(hit.normal);
    }
    if (NPC* n = summon(at, MobKind::Human, 0.9f, 0.75f, 0.55f)) {
        n->isCompanion = false;
        n->disposition = Neutral;
        n->stateTimer = 10.0f;
        n->hp = n->maxHp = 1.0f;
        n->name = "Illusion Decoy";
    }
    burstUp(at + glm::vec3(0.0f, 1.0f, 0.0f), 30, 0.9f, 0.8f, 1.0f, 1.5f);
    notifyFront("Illusion created!", 2.0f, 0.9f, 0.8f, 1.0f);
    return true;
}

bool castGravity(const WandAim& a) {
    if (!g_npcs) return false;
    NPC* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (NPC& n : g_npcs->npcs) {
        if (!spellTarget(n)) continue;
        // Aims one block above the creature's position, so the cone is tested against its body and
        // not its feet.
        const glm::vec3 to = n.pos + glm::vec3(0.0f, 1.0f, 0.0f) - a.eye;
        const float d = glm::length(to);
        // The tiny-distance test must precede the division by d. For a unit view direction 0.92 is
        // a cone of about 23 degrees: 3 aside at 10 ahead gives 0.958 and passes, 5 aside gives
        // 0.894 and fails.
        if (!(d <= 20.0f) || d < 1e-4f || !(glm::dot(to / d, a.front) > 0.92f)) continue;
        if (d < best) best = d, target = &n;
    }
    if (target) {
        target->velY = 12.0f;
        target->state = Idle;
        target->stateTimer = 5.0f;
        // As long as the Idle timer, so both run for the same five seconds.
        target->noGravityTimer = 5.0f;
        burstUp(target->pos + glm::vec3(0.0f, 1.5f, 0.0f), 25, 0.4f, 0.2f, 0.9f, 1.8f);
        notifyFront("Levitated!", 2.0f, 0.4f, 0.2f, 0.9f);
    } else {
        notifyFront("No target in range.", 1.5f, 0.6f, 0.6f, 0.6f);
    }
    muzzle(a, 20, 0.4f, 0.2f, 0.9f, 0.6f);
    return true;
}

bool castTime(const WandAim& a) {
    if (!g_npcs) return false;
    const glm::vec3 centre = a.eye + 6.0f * a.front;
    g_slowFields.push_back({centre, 6.0f, 8.0f});
    // Slows creatures already near the centre at once. The scale is assigned, not multiplied, so a
    // second cast leaves 0.3 and not 0.09.
    for (NPC& n : g_npcs->npcs)
        if (spellTarget(n) && glm::length(n.pos - centre) < 8.0f) n.speedScale = 0.3f;
    burstUp(centre, 32, 0.3f, 0.9f, 0.9f, 2.0f);
    notifyFront("Time Slow Field!", 2.0f, 0.3f, 0.9f, 0.9f);
    return true;
}

}  // namespace

// False also comes back when a spell lacks what it works on: the golem needs creatures and world,
// the geyser and the boulder the world, the funnel neither, the rest the creature list. A cast
// that finds no stone or no target still returns true and so uses up the press.
bool castSummonWand(ItemType item) {
    const WandAim a = wandAim();
    switch (item) {
    case IT_GOLEM_WAND: return castGolem(a);
    case IT_SWARM_WAND: return castSwarm(a);
    case IT_FUNNEL_WAND: castFunnel(a); return true;
    case IT_GEYSER_WAND: return castGeyser(a);
    case IT_TECTONIC_WAND: return castTectonic(a);
    case IT_ILLUSION_WAND: return castIllusion(a);
    case IT_GRAVITY_WAND: return castGravity(a);
    case IT_TIME_WAND: return castTime(a);
    default: return false;
    }
}
