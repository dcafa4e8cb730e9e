/*
 * Changes the world where a projectile strikes a block: the type number picks fire, ice, a swapped
 * block, a laid block, a blast or a tornado. Block writes become CellEdit lists that go through
 * applyEdits under the request from spellEditRequest, while fire is handed to the weather system.
 * For the length of one call projectileBlockEffect keeps the shot in s_shot, which is how the
 * request learns the shooter's name. Temporary blocks also queue a WorldModifier in the world, and
 * the two blasts hurt nearby creatures as well.
 */
#include "environment/combat/projectile_blocks.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/game_globals.h"
#include "core/health.h"
#include "environment/weather/weather_system.h"
#include "edit/world_edit.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "world/world.h"

namespace {

// The shot whose blocks are changing now: its shooter is the edits' actor.
const Projectile* s_shot = nullptr;

bool burnable(BlockType b) { return b == B_AIR || b == B_LEAVES || b == B_TALL_GRASS; }

// applyEdits returns one verdict per edit, so a list of one cell makes index 0 valid.
bool accepted(World& world, glm::ivec3 cell, BlockType block) {
    return applyEdits(world, spellEditRequest(), {CellEdit{cell, block}})[0] == EditVerdict::Accepted;
}

// Writes `temp` through the edit routine and, when accepted, restores
// `restore` after `seconds` (only while the cell still holds `temp`).
bool timedEdit(World& world, glm::ivec3 cell, BlockType temp, BlockType restore, float seconds) {
    // A refused cell must not get a modifier, or the restore would be queued for a block the spell
    // did not place.
    if (!accepted(world, cell, temp)) return false;
    World::WorldModifier m;
    m.x = cell.x, m.y = cell.y, m.z = cell.z;
    m.block = restore;
    m.timeLeft = seconds;
    m.tempBlock = temp;
    m.tempKnown = true;
    world.worldModifiers.push_back(m);
    return true;
}

// Every cell of the box around c (offsets lo..hi, inside r2 when r2 >= 0)
// passing `keep` becomes `to`, in one batched write.
template <class Keep>
void replaceAround(World& world, glm::ivec3 c, glm::ivec3 lo, glm::ivec3 hi, int r2, BlockType to, Keep keep) {
    std::vector<CellEdit> edits;
    for (int i = lo.x; i <= hi.x; ++i)
        for (int j = lo.y; j <= hi.y; ++j)
            for (int k = lo.z; k <= hi.z; ++k) {
                // r2 is a squared radius: with 9, offset (2,2,1) sums to 9 and stays, while
                // (2,2,2) sums to 12 and is skipped. A negative r2 takes the whole box.
                if (r2 >= 0 && i * i + j * j + k * k > r2) continue;
                const glm::ivec3 cell = c + glm::ivec3(i, j, k);
                if (!inWorldHeight(cell.y)) continue;
                if (keep(world.getBlock(cell.x, cell.y, cell.z))) edits.push_back(CellEdit{cell, to});
            }
    // Writing waits until the scan is over, so keep judges each cell on the terrain as it was
    // before the spell.
    if (!edits.empty()) applyEdits(world, spellEditRequest(), edits);
}

// Burnable cells of the box (inside i² + j² + k² <= R² + 1) catch fire.
void igniteAround(World& world, glm::ivec3 c, int r, int jLo, int jHi) {
    WeatherSystem* weather = WeatherSystem::get();
    if (!weather) return;
    for (int i = -r; i <= r; ++i)
        for (int j = jLo; j <= jHi; ++j)
            for (int k = -r; k <= r; ++k) {
                // The extra 1 rounds out small balls: with r = 1 the limit is 2, so (1,1,0) burns
                // and (1,1,1) does not.
                if (i * i + j * j + k * k > r * r + 1) continue;
                const glm::ivec3 cell = c + glm::ivec3(i, j, k);
                if (!inWorldHeight(cell.y)) continue;
                if (burnable(world.getBlock(cell.x, cell.y, cell.z)))
                    weather->igniteBlockTimed(cell.x, cell.y, cell.z, &world, 40.0f);
            }
}

void burstBack(const Projectile& p, float lift, float r, float g, float b, int count, float spread) {
    glm::vec3 dir(-p.vel.x, lift - p.vel.y, -p.vel.z);
    const float len = glm::length(dir);
    // A shot whose reversed velocity plus lift cancels to nothing has no direction to normalise,
    // so the burst goes straight up.
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    spawnWandMuzzle(p.pos, dir, r, g, b, count, spread);
}

// The cell beside c on the face turned toward the shooter.
glm::ivec3 faceStep(glm::vec3 vel) {
    // Takes the largest component of the reversed velocity. A shot with velocity (0,-20,5)
    // reverses to mostly +y and gives (0,1,0), the cell on top. On a tie x wins over y and y over
    // z, and a shot without speed also gives the top.
    const float len = glm::length(vel);
    const glm::vec3 d = len > 1e-6f ? -vel / len : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 a = glm::abs(d);
    if (a.x >= a.y && a.x >= a.z) return {d.x > 0.0f ? 1 : -1, 0, 0};
    if (a.y >= a.z) return {0, d.y > 0.0f ? 1 : -1, 0};
    return {0, 0, d.z > 0.0f ? 1 : -1};
}

// The blasts only lower HP; the NPC update settles a death.
void hurtAround(const Projectile& p, float reach, bool falloff, bool shove) {
    if (!g_npcs) return;
    for (NPC& n : g_npcs->npcs) {
        if (n.dead || n.isCompanion) continue;
        const float dist = glm::length(n.pos - p.pos);
        if (!(dist < reach)) continue;
        // Falloff takes a fifth of the damage per block: 60% is left at distance 2 and nothing at
        // 5. A reach above 5 would turn the damage negative, so a caller using falloff must stay
        // within 5.
        n.hp = healthAfterHit(n.hp, falloff ? p.damage * (1.0f - 0.2f * dist) : p.damage);
        n.hurtTimer = 0.3f;
        if (shove) {
            // The half block of lift gives a direction even to a creature standing exactly at the
            // impact, which is then moved 3 blocks straight up.
            const glm::vec3 away = n.pos - p.pos + glm::vec3(0.0f, 0.5f, 0.0f);
            const float len = glm::length(away);
            if (len > 1e-6f) n.pos += 3.0f * away / len;
        }
    }
}

// The length is repeated as rand() % 10 where type 3 picks from the table, so change both
// together.
const BlockType TRANSMUTES[10] = {B_GOLD_BLOCK, B_DIAMOND_BLOCK, B_LAVA, B_ICE,   B_SAND,
                                  B_GRAVEL,     B_WOOL,          B_GLASS, B_STONE, B_DIRT};

// The kinds the type 9 blast carves away; a kind not listed here survives it.
bool soft(BlockType b) {
    switch (b) {
    case B_DIRT: case B_GRASS: case B_SAND: case B_LEAVES: case B_FLOWER_RED: case B_FLOWER_YELLOW:
    case B_TALL_GRASS: case B_SNOW: case B_GRAVEL: case B_OAK_LEAVES: return true;
    default: return false;
    }
}

}  // namespace

EditRequest spellEditRequest() {
    EditRequest req;
    // Outside projectileBlockEffect s_shot is null, as when a comet digs its crater, and the local
    // player is named. A shot without an owner falls back the same way.
    req.actor = s_shot && !s_shot->owner.empty() ? s_shot->owner : g_localUsername;
    req.playerActs = true;
    // Spells may change cells that bodies occupy; type 7 turns the test back on for the block it
    // lays.
    req.checkBodies = false;
    return req;
}

void projectileBlockEffect(Projectile& p, glm::ivec3 c) {
    if (!g_world) return;
    // The destructor clears s_shot however the function is left, so the pointer never outlives the
    // shot and later requests do not name its owner.
    struct Shot {
        explicit Shot(const Projectile* p) { s_shot = p; }
        ~Shot() { s_shot = nullptr; }
    } shot(&p);
    World& world = *g_world;
    // A cell above or below the world counts as air, which turns off the effects below that need a
    // struck block.
    const BlockType struck = inWorldHeight(c.y) ? world.getBlock(c.x, c.y, c.z) : B_AIR;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    switch (p.type) {
    case 1: {
        // The open cell above is looked at before the fire takes it: the
        // flame lit there clears after 3 s.
        const glm::ivec3 above = c + glm::ivec3(0, 1, 0);
        const bool openAbove = inWorldHeight(above.y) && world.getBlock(above.x, above.y, above.z) == B_AIR;
        // The cast drops the fraction: param 1 gives radius 1 and param 2 gives radius 2. Heights
        // 0 to r follow, so nothing below the struck layer is lit.
        const int r = static_cast<int>(1.0f + 0.5f * p.param);
        igniteAround(world, c, r, 0, r);
        // The struck block becomes lava and sets to obsidian after 10 s. If the edit is refused,
        // the flame above gets no early clearing either.
        if (struck != B_AIR && timedEdit(world, c, B_LAVA, B_OBSIDIAN, 10.0f)) {
            if (openAbove) {
                World::WorldModifier m;
                m.x = above.x, m.y = above.y, m.z = above.z;
                m.block = B_AIR;
                m.timeLeft = 3.0f;
                world.worldModifiers.push_back(m);
            }
        }
        burstBack(p, 1.5f, 1.0f, 0.35f, 0.05f, 20, 1.2f);
        break;
    }
    case 2: {
        // Water in the 5 by 3 by 5 box freezes for good, since no modifier is queued here, unlike
        // the ice column below.
        replaceAround(world, c, {-2, -1, -2}, {2, 1, 2}, -1, B_ICE, [](BlockType b) { return b == B_WATER; });
        if (struck != B_AIR) {
            // One to three cells above the struck block. A filled cell is skipped without ending
            // the loop, so ice can form above it.
            const int n = std::rand() % 3 + 1;
            for (int m = 1; m <= n; ++m) {
                const glm::ivec3 cell = c + glm::ivec3(0, m, 0);
                if (inWorldHeight(cell.y) && world.getBlock(cell.x, cell.y, cell.z) == B_AIR)
                    timedEdit(world, cell, B_ICE, B_AIR, 30.0f);
            }
        }
        burstBack(p, 1.5f, 0.5f, 0.9f, 1.0f, 22, 1.1f);
        break;
    }
    case 3:
        if (struck != B_AIR) accepted(world, c, TRANSMUTES[std::rand() % 10]);
        spawnConfetti(p.pos + glm::vec3(0.0f, 0.5f, 0.0f), 18);
        break;
    case 5: {
        const int r = static_cast<int>(1.0f + 0.4f * p.param);
        igniteAround(world, c, r, -1, 1);
        burstBack(p, 1.0f, 0.8f, 0.95f, 1.0f, 30, 1.5f);
        break;
    }
    case 6:
        replaceAround(world, c, {-2, -1, -2}, {2, 2, 2}, -1, B_AIR,
                      [](BlockType b) { return b == B_LAVA || b == B_FIRE; });
        burstBack(p, 0.5f, 0.2f, 0.5f, 1.0f, 24, 1.2f);
        break;
    case 7: {
        if (p.carriedBlock == B_AIR) break;
        const glm::ivec3 cell = c + faceStep(p.vel);
        if (inWorldHeight(cell.y) && world.getBlock(cell.x, cell.y, cell.z) == B_AIR) {
            EditRequest req = spellEditRequest();
            req.checkBodies = true;  // a laid block never shuts anyone in
            applyEdits(world, req, {CellEdit{cell, static_cast<BlockType>(p.carriedBlock)}});
        }
        spawnConfetti(p.pos + glm::vec3(0.0f, 0.5f, 0.0f), 10);
        break;
    }
    case 8:
        // The box holds a ball of radius 3. Foundation stays, as do water and lava.
        replaceAround(world, c, {-3, -3, -3}, {3, 3, 3}, 9, B_AIR, [](BlockType b) {
            return b != B_AIR && b != B_WATER && b != B_LAVA && b != B_FOUNDATION;
        });
        hurtAround(p, 3.5f, false, true);
        spawnWandMuzzle(p.pos, up, 0.5f, 0.5f, 0.5f, 30, 2.5f);
        break;
    case 9:
        // The squared limit of 18 cuts the box corners: (4,1,1) sums to 18 and is carved, (4,2,0)
        // sums to 20 and stays.
        replaceAround(world, c, {-4, -2, -4}, {4, 4, 4}, 18, B_AIR, soft);
        hurtAround(p, 5.0f, true, false);
        spawnWandMuzzle(p.pos, up, 0.6f, 0.5f, 0.35f, 40, 3.0f);
        break;
    case 10:
        if (WeatherSystem* weather = WeatherSystem::get()) weather->forceSpawnTornado(p.pos);
        spawnWandMuzzle(p.pos, up, 0.2f, 0.7f, 0.3f, 35, 2.5f);
        break;
    default: break;  // 0, 4 and 11 leave the world alone
    }
}
