/*
 * Runs the spells that last longer than one frame. Their state sits in the globals below, and
 * stepSpellEffects, called with the seconds since the last step, advances the wand cooldown, the
 * rainbow volley, void holes, slow fields, summoned allies and comets in turn. Holes, fields and
 * comets are lists whose spent entries are erased after each pass. A comet waits out its delay,
 * then hurts creatures and digs its crater through the shared edit routine.
 */
#include "environment/combat/spell_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/game_globals.h"
#include "core/health.h"
#include "environment/combat/projectile_blocks.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "npc/npc_manager.h"
#include "render/sky_objects.h"
#include "world/world.h"

float g_wandCooldown = 0.0f;
bool g_rainbowVolleyActive = false;
float g_rainbowVolleyTimer = 0.0f;
int g_rainbowVolleyCycle = 0;
std::vector<ActiveVoidHole> g_voidHoles;
std::vector<ActiveSlowField> g_slowFields;
std::vector<PendingCometDmg> g_pendingCometDamage;

namespace {

// g_rainbowVolleyRot is left alone, so the turn added after each cycle carries over to the next
// arc.
void clearVolleyArc() { g_rainbowVolleyProgress = g_rainbowVolleyFade = g_rainbowVolleySpiral = 0.0f; }

void stepRainbowVolley(float dt) {
    if (!g_rainbowVolleyActive) return;
    g_rainbowVolleyTimer += dt;
    // The cycle count reaches 2 at the end of the second pass, and the volley is switched off on
    // the following step.
    if (g_rainbowVolleyCycle >= 2) {
        g_rainbowVolleyActive = false;
        clearVolleyArc();
        return;
    }
    const float t = g_rainbowVolleyTimer;
    g_rainbowVolleyProgress = std::clamp(t * 0.5f, 0.0f, 1.0f);
    // One cycle lasts 5 s: the arc is fully visible at 0.8 s and fully drawn at 2 s, holds until
    // 3.5 s, fades by 4.5 s and stays blank for the rest.
    if (t < 2.0f) {
        g_rainbowVolleySpiral = 0.0f;
        g_rainbowVolleyFade = std::clamp(t * 1.25f, 0.0f, 1.0f);
    } else if (t < 3.5f) {
        g_rainbowVolleyFade = 1.0f;
        g_rainbowVolleySpiral = 0.0f;
    } else {
        const float u = std::min(t - 3.5f, 1.0f);
        g_rainbowVolleyFade = 1.0f - u;
        // Squaring u makes the spiral start slowly: at 4 s u is 0.5, the fade 0.5 and the spiral
        // about 3.14.
        g_rainbowVolleySpiral = u * u * 12.56636f;
        if (t >= 5.0f) {
            g_rainbowVolleyTimer = 0.0f;
            ++g_rainbowVolleyCycle;
            clearVolleyArc();
            g_rainbowVolleyRot += 0.4487986f + 0.004f * static_cast<float>(interactRand() % 100);
        }
    }
}

bool affected(const NPC& n) { return !n.dead && !n.isCompanion; }

void stepVoidHoles(float dt) {
    // Without an NPC manager the holes do not age either; slow fields behave the same.
    if (!g_npcs || g_voidHoles.empty()) return;
    for (ActiveVoidHole& hole : g_voidHoles) {
        hole.secondsLeft -= dt;
        for (NPC& n : g_npcs->npcs) {
            if (!affected(n)) continue;
            const glm::vec3 to = hole.centre - n.pos;
            const float d2 = glm::dot(to, to);
            // Acts between 0.5 and 12 blocks. The inner limit keeps the division by d away from
            // zero and leaves a creature at the centre in peace.
            if (!(d2 > 0.25f && d2 < 144.0f)) continue;
            const float d = std::sqrt(d2);
            const float pull = 8.0f * (1.0f - d / 12.0f);
            // The pull weakens with distance, from 4 at 6 blocks to nothing at 12. The knock is
            // assigned, not added, so where holes overlap the last one in the list sets it, while
            // the position is moved by each.
            n.knockX = to.x / d * pull;
            n.knockZ = to.z / d * pull;
            n.pos.x += n.knockX * dt;
            n.pos.z += n.knockZ * dt;
        }
    }
    std::erase_if(g_voidHoles, [](const ActiveVoidHole& h) { return h.secondsLeft <= 0.0f; });
}

// The creature's own update lets speedScale recover; a field holds it down.
void stepSlowFields(float dt) {
    if (!g_npcs || g_slowFields.empty()) return;
    for (ActiveSlowField& field : g_slowFields) {
        field.secondsLeft -= dt;
        // A field that runs out in this step no longer slows, whereas a void hole still pulls in
        // its last step.
        if (field.secondsLeft <= 0.0f) continue;
        // Assigning a fixed 0.3 keeps overlapping fields from slowing a creature further.
        for (NPC& n : g_npcs->npcs)
            if (affected(n) && glm::length(n.pos - field.centre) < field.radius) n.speedScale = 0.3f;
    }
    std::erase_if(g_slowFields, [](const ActiveSlowField& f) { return f.secondsLeft <= 0.0f; });
}

bool summonedAlly(const NPC& n) {
    // The decoy is known by name alone; the other names count only on companions, so a wild
    // creature of the same name is not timed out.
    if (n.name == "Illusion Decoy") return true;
    return n.isCompanion && (n.name == "Specter" || n.name == "Swarm Bat" || n.name == "Golem Companion");
}

void stepSummonedAllies(float dt) {
    if (!g_npcs) return;
    for (NPC& n : g_npcs->npcs) {
        if (n.dead || !summonedAlly(n)) continue;
        // For these allies stateTimer is the remaining life, and dead is set directly, without the
        // kill rule or its rewards.
        n.stateTimer -= dt;
        if (n.stateTimer <= 0.0f) n.dead = true;
    }
}

void cometHurts(const PendingCometDmg& c) {
    if (!g_npcs) return;
    const float reach = 4.0f + 2.0f * c.size;
    for (NPC& n : g_npcs->npcs) {
        if (!affected(n)) continue;
        const float d = glm::length(n.pos - c.impact);
        if (!(d < reach)) continue;
        // Strength falls evenly to zero at the edge: for size 1 the reach is 6, so at 3 blocks f
        // is 0.5, giving 15 damage, an upward speed of 4 and a 2 block push.
        const float f = 1.0f - d / reach;
        n.hurtTimer = 0.4f;
        n.hp = healthAfterHit(n.hp, 30.0f * c.size * f);
        n.velY = 8.0f * f;
        glm::vec3 h(n.pos.x - c.impact.x, 0.0f, n.pos.z - c.impact.z);
        const float hl = glm::length(h);
        if (hl > 0.01f) h /= hl;
        n.pos += 4.0f * f * h;
    }
}

void stepComets(float dt) {
    for (PendingCometDmg& c : g_pendingCometDamage) {
        c.elapsed += dt;
        if (c.elapsed < 1.5f) continue;
        cometHurts(c);
        if (g_world) blastCometCrater(*g_world, c.impact, c.size);
        // Marks the comet as spent; the erase after the loop picks it out by a value below -1, so
        // the list is not altered while it is being walked.
        c.elapsed = -9999.0f;
    }
    std::erase_if(g_pendingCometDamage, [](const PendingCometDmg& c) { return c.elapsed < -1.0f; });
}

constexpr BlockType CRYSTALS[5] = {B_CRYSTAL_BLUE, B_CRYSTAL_GOLD, B_CRYSTAL_GREEN, B_CRYSTAL_PURPLE, B_CRYSTAL_RED};

bool soil(BlockType b) { return b == B_STONE || b == B_DIRT || b == B_GRAVEL; }

}  // namespace

void startRainbowVolley() {
    g_rainbowVolleyActive = true;
    g_rainbowVolleyTimer = 0.0f;
    g_rainbowVolleyCycle = 0;
    clearVolleyArc();
}

void blastCometCrater(World& world, glm::vec3 impact, float size) {
    // Floor, not a plain cast, keeps negative coordinates in the right cell: -3.5 becomes -4.
    const glm::ivec3 c(glm::floor(impact));
    const int r = static_cast<int>(2.0f * size);
    const int R = r + 3;
    // The crystal kind depends only on the impact column, so a comet landing there again grows the
    // same kind. The unsigned product may wrap, which is well defined.
    const uint32_t pick = (static_cast<uint32_t>(c.x) * 2654435761u) ^ (static_cast<uint32_t>(c.z) * 2246822519u);
    const BlockType crystal = CRYSTALS[pick % 5];
    std::vector<CellEdit> edits;
    for (int dx = -R; dx <= R; ++dx)
        for (int dy = -R; dy <= R; ++dy)
            for (int dz = -R; dz <= R; ++dz) {
                const int x = c.x + dx, y = c.y + dy, z = c.z + dz;
                if (!inWorldHeight(y)) continue;
                const float e = std::sqrt(static_cast<float>(dx * dx + dy * dy + dz * dz));
                if (e > static_cast<float>(R)) continue;
                const float t = e / static_cast<float>(R);
                const BlockType b = world.getBlock(x, y, z);
                // Three shells by share of R. For size 1, r is 2 and R is 5: cells nearer than 3
                // blocks are emptied, those up to 4.25 may turn to crystal, and dirt or grass
                // beyond that becomes stone.
                if (t < 0.6f) {
                    if (b != B_AIR && b != B_WATER) edits.push_back({{x, y, z}, B_AIR});
                } else if (t < 0.85f) {
                    // A hash of the position stands in for a random draw, so about a third of the
                    // soil cells are chosen and the same cell gets the same answer.
                    const uint32_t h = (13u * static_cast<uint32_t>(y)) ^ (7u * static_cast<uint32_t>(x)) ^
                                       (31u * static_cast<uint32_t>(z));
                    if (h % 3 == 0 && (soil(b) || b == B_GRASS)) edits.push_back({{x, y, z}, crystal});
                } else if (b == B_DIRT || b == B_GRASS) {
                    edits.push_back({{x, y, z}, B_STONE});
                }
            }
    // The shell is decided on the old terrain; the debris looks at the new.
    if (!edits.empty()) applyEdits(world, spellEditRequest(), edits);
    edits.clear();
    const float rim = static_cast<float>(r + 2);
    for (int dx = -R; dx <= R; ++dx)
        for (int dz = -R; dz <= R; ++dz) {
            if (std::sqrt(static_cast<float>(dx * dx + dz * dz)) > rim) continue;
            const int x = c.x + dx, z = c.z + dz;
            // Scans upward for the lowest soil cell with air above it. The bounds keep y within 0
            // to 255.
            for (int y = std::max(c.y - R, 0); y <= std::min(c.y + 2, 255); ++y) {
                if (!soil(world.getBlock(x, y, z))) continue;
                if (y < 255 && world.getBlock(x, y + 1, z) != B_AIR) continue;
                const uint32_t h = (23u * static_cast<uint32_t>(z)) ^ (17u * static_cast<uint32_t>(x)) ^
                                   (7u * static_cast<uint32_t>(y));
                // At y = 255 there is no cell above to fill, so nothing is placed.
                if (h % 3 == 0 && y < 255) edits.push_back({{x, y + 1, z}, crystal});
                // Stops at the first open soil whether or not a crystal was placed, so a column
                // gets at most one.
                break;
            }
        }
    if (!edits.empty()) applyEdits(world, spellEditRequest(), edits);
}

void stepSpellEffects(float dt) {
    // The last step can carry the value slightly below zero, so ready means not above 0.
    if (g_wandCooldown > 0.0f) g_wandCooldown -= dt;
    stepRainbowVolley(dt);
    stepVoidHoles(dt);
    stepSlowFields(dt);
    stepSummonedAllies(dt);
    stepComets(dt);
}
