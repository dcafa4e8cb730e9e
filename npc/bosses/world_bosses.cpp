// The five world bosses: spawning in their habitat, phases, attacks, rewards.
#include "npc/bosses/world_bosses.h"

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/block_cell.h"
#include "core/notices.h"
#include "edit/world_edit.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "world/world.h"

namespace {

// Every field but habitat and kind keeps its default: no NPC, phase 1, timers at 0. The table
// below and resetWorldBosses both build their records here, so a new field needs only a correct
// default to be reset as well.
WorldBoss bossRecord(int habitat, MobKind kind) {
    WorldBoss b;
    b.habitat = habitat;
    b.kind = kind;
    return b;
}


// One position shared by all the bosses, so a check made for one boss also moves the point from
// which the next boss's travel is measured.
glm::vec3 s_lastSpawnCheckPos(0.0f);
// Bosses that died and left the list before their step saw them dead.
std::unordered_set<NpcId> s_fallen;

// 24 minutes, counted down in stepWorldBosses by its dt.
constexpr float RESPAWN_SECONDS = 1440.0f;

std::string bossName(MobKind k) { return mobDesc(k).name; }

// Squared and without height: callers compare it with squared ranges, and a boss high above the
// player is still in range.
float horizontalD2(glm::vec3 a, glm::vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Block changes of a boss: the shared edit routine, no actor.
void editCells(World& world, const std::vector<CellEdit>& cells) {
    // The verdicts are dropped, so a refused cell simply stays as it was while the attack goes on.
    if (cells.empty()) return;
    EditRequest req;
    applyEdits(world, req, cells);
}

void payOut(const WorldBoss& b, PlayerInventory* bag) {
    if (bag) {
        // The fossil scale is what a kind without its own case gets, here the Sand Colossus.
        ItemType material = IT_FOSSIL_SCALE;
        int coinBase = 200;
        switch (b.kind) {
            case MobKind::AncientTreant: material = IT_ANCIENT_HEARTWOOD; break;
            case MobKind::Kraken: material = IT_KRAKEN_INK; break;
            case MobKind::FrostWyrm: material = IT_FROST_CRYSTAL; break;
            case MobKind::SeaSerpent:
                material = IT_SERPENT_SCALE;
                coinBase = 250;
                break;
            default: break;
        }
        bag->addItem(material, 2 + npcRand() % 2);
        bag->addItem(IT_COIN, coinBase + npcRand() % 100);
    }
    notifyFront("WORLD BOSS SLAIN: " + bossName(b.kind), 6.0f, 1.0f, 0.8f, 0.1f);
    notifyFront("Unique materials added to inventory!", 4.0f, 0.9f, 0.7f, 0.2f);
}

void lowerHp(Player* p, float amount, MobKind boss) {
    if (p) p->loseHealth(amount, {DamageSource::Creature, "the " + bossName(boss)});
}

// The two tests run in sequence, not as alternatives, so one heavy hit can take a boss from phase
// 1 to 3 in a single step. Each phase is entered once and healing does not undo it. The factors
// multiply: a spawn damage of 25 becomes 35 in phase 2 and 45.5 in phase 3.
void phases(WorldBoss& b, NPC& n) {
    const float ratio = n.maxHp > 0.0f ? n.hp / n.maxHp : 0.0f;
    if (b.phase == 1 && ratio <= 0.66f) {
        b.phase = 2;
        n.damage *= 1.4f;
        notifyFront(n.name + " ENRAGES! Phase 2!", 4.0f, 1.0f, 0.4f, 0.1f);
    }
    if (b.phase == 2 && ratio <= 0.33f) {
        b.phase = 3;
        n.damage *= 1.3f;
        notifyFront(n.name + " GOES BERSERK! Phase 3!", 4.0f, 1.0f, 0.1f, 0.1f);
    }
}

void krakenAttack(WorldBoss& b, BossContext& c, float d2) {
    const float interval = b.phase == 1 ? 6.0f : 4.0f;
    // The timer restarts only when the slam lands. It goes on growing while the player is 15
    // blocks or more away, so a waiting boss strikes as soon as the player comes into range.
    if (b.attackTimer < interval || d2 >= 225.0f) return;
    b.attackTimer = 0.0f;
    lowerHp(c.player, b.phase == 3 ? 27.0f : 18.0f, b.kind);
    notifyFront("Kraken TENTACLE SLAM!", 2.0f, 0.2f, 0.5f, 0.9f);
}

void frostWyrmAttack(WorldBoss& b, NPC& n, BossContext& c, float d2, float dt) {
    const float interval = b.phase == 1 ? 5.0f : 3.5f;
    if (b.attackTimer >= interval && d2 < 784.0f) {
        b.attackTimer = 0.0f;
        const glm::vec3 toPlayer = c.playerPos - n.pos;
        // Normalizing a zero vector would give NaN cells, so no ice is laid when both positions
        // coincide.
        if (glm::dot(toPlayer, toPlayer) > 0.0f) {
            const glm::vec3 dir = glm::normalize(toPlayer);
            std::vector<CellEdit> ice;
            // Samples one unit apart along the line to the player, height included. Only air turns
            // to ice, so terrain in the way is kept.
            for (int k = 1; k <= 8; ++k) {
                const glm::vec3 p = n.pos + static_cast<float>(k) * dir;
                const glm::ivec3 cell(blockCell(p.x), blockCell(p.y), blockCell(p.z));
                if (c.world.getBlock(cell.x, cell.y, cell.z) == B_AIR) ice.push_back({cell, B_ICE, 255});
            }
            editCells(c.world, ice);
        }
        if (b.phase == 3) {
            lowerHp(c.player, 10.0f, b.kind);
            notifyFront("Frost Wyrm ICE BREATH!", 2.0f, 0.7f, 0.9f, 1.0f);
        }
    }
    // Outside the attack gate, so it runs on every step of phase 3. The wyrm closes half of its
    // height gap per second toward 8 above the surface: with a gap of 10 and a dt of 0.1 it rises
    // by 0.5.
    if (b.phase == 3) {
        int h = 0;
        c.world.getSurfaceBlock(blockCell(n.pos.x), blockCell(n.pos.z), &h);
        n.pos.y += 0.5f * dt * (static_cast<float>(h) + 8.0f - n.pos.y);
    }
}

void treantAttack(WorldBoss& b, NPC& n, BossContext& c, float d2) {
    // Tested before the timer and range, so the bark goes below 70 % health however far away the
    // player is. The flag keeps the notice to one per spawn.
    if (!b.barkStripped && n.maxHp > 0.0f && n.hp / n.maxHp < 0.7f) {
        b.barkStripped = true;
        notifyFront("Treant's bark stripped! Fire magic now effective!", 3.0f, 0.4f, 0.9f, 0.3f);
    }
    const float interval = b.phase == 1 ? 5.0f : 3.5f;
    if (b.attackTimer < interval || d2 >= 625.0f) return;
    b.attackTimer = 0.0f;
    std::vector<CellEdit> leaves;
    for (int i = 0; i < 8; ++i) {
        // A remainder of 0 to 16 less 8 gives an offset from -8 to 8 around the trunk.
        const int x = blockCell(n.pos.x) + npcRand() % 17 - 8;
        const int z = blockCell(n.pos.z) + npcRand() % 17 - 8;
        int h = 0;
        c.world.getSurfaceBlock(x, z, &h);
        if (h >= 1) leaves.push_back({{x, h + 1, z}, B_LEAVES, 255});
    }
    editCells(c.world, leaves);
}

void colossusAttack(WorldBoss& b, NPC& n, BossContext& c, float d2) {
    const float interval = b.phase == 1 ? 10.0f : 6.0f;
    if (b.attackTimer < interval || d2 >= 400.0f) return;
    b.attackTimer = 0.0f;
    // The layer just below the player's feet. The loops cover 5 by 5 cells of it and skip air, so
    // no gravel is laid over a hole.
    const int px = blockCell(c.playerPos.x), pz = blockCell(c.playerPos.z), y = blockCell(c.playerPos.y) - 1;
    std::vector<CellEdit> gravel;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dz = -2; dz <= 2; ++dz)
            if (c.world.getBlock(px + dx, y, pz + dz) != B_AIR) gravel.push_back({{px + dx, y, pz + dz}, B_GRAVEL, 255});
    editCells(c.world, gravel);
    if (b.phase == 3) {
        const glm::vec3 at = n.pos;  // n may move when the list grows
        for (int k = 0; k < 3; ++k) {
            // 2.094 radians is about 120 degrees, which spaces the three golems evenly on a circle
            // of radius 4.
            const float a = static_cast<float>(k) * 2.094f;
            c.npcs.spawnMob(at + glm::vec3(4.0f * std::cos(a), 0.0f, 4.0f * std::sin(a)), MobKind::StoneGolem, 0.8f,
                            0.65f, 0.3f);
        }
    }
    notifyFront("Sand Colossus SLAMS! Quicksand!", 2.0f, 0.85f, 0.65f, 0.1f);
}

// The attack comes last because the colossus may grow the NPC list, after which n may no longer be
// valid. Nothing here or in stepWorldBosses may touch n after the switch.
void liveStep(WorldBoss& b, NPC& n, BossContext& c, float dt) {
    // Ends the protection spawnCheck gave, at the first step that finds the boss alive.
    n.deathProtected = false;
    phases(b, n);
    b.attackTimer += dt;
    const float d2 = horizontalD2(c.playerPos, n.pos);
    switch (b.kind) {
        case MobKind::Kraken: krakenAttack(b, c, d2); break;
        case MobKind::FrostWyrm: frostWyrmAttack(b, n, c, d2, dt); break;
        case MobKind::AncientTreant: treantAttack(b, n, c, d2); break;
        case MobKind::SandColossus: colossusAttack(b, n, c, d2); break;
        default: break;
    }
}

// Picks a spawn point in reach of the player; false when this check fails.
bool pickSpawnPoint(WorldBoss& b, BossContext& c) {
    // Whole degrees turned into radians; the distance below runs from 55 to 74 blocks.
    const float angle = static_cast<float>(npcRand() % 360) * 0.01745f;
    const float dist = static_cast<float>(55 + npcRand() % 20);
    const int x = blockCell(c.playerPos.x + dist * std::cos(angle));
    const int z = blockCell(c.playerPos.z + dist * std::sin(angle));
    int h = 0;
    c.world.getSurfaceBlock(x, z, &h);
    if (h < 1) return false;
    if (b.kind == MobKind::Kraken) {
        const BlockType w = c.world.getBlock(x, h, z);
        if (w != B_WATER && w != B_SWAMP_WATER) return false;
    }
    while (h < 250 && c.world.getBlock(x, h + 1, z) != B_AIR) ++h;
    // Opens a space 3 by 3 wide and 5 high above the ground found, so the boss has room to appear.
    std::vector<CellEdit> clear;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = 1; dy <= 5; ++dy)
            for (int dz = -1; dz <= 1; ++dz) clear.push_back({{x + dx, h + dy, z + dz}, B_AIR, 255});
    editCells(c.world, clear);
    // Centred on the column and 0.1 above the top face of block h, which lies at h + 1.
    b.spawnPoint = glm::vec3(static_cast<float>(x) + 0.5f, static_cast<float>(h) + 1.1f, static_cast<float>(z) + 0.5f);
    b.spawnPointSet = true;
    return true;
}

void spawnCheck(WorldBoss& b, BossContext& c, float dt) {
    b.spawnCheckTimer += dt;
    if (b.spawnCheckTimer < 10.0f) return;
    b.spawnCheckTimer = 0.0f;
    // The habitat first: a boss of another habitat must not use up the
    // player's travel, or the first boss in the table would check for all.
    if (habitatOf(c.world.getSurfaceBlock(blockCell(c.playerPos.x), blockCell(c.playerPos.z))) !=
        b.habitat)
        return;
    const glm::vec3 last = s_lastSpawnCheckPos;
    // Stored before the distance test, so travel is not summed over checks: 20 blocks between each
    // two checks never reaches the 30 needed. A failed pick below likewise costs a fresh 30
    // blocks.
    s_lastSpawnCheckPos = c.playerPos;
    if (horizontalD2(last, c.playerPos) < 900.0f) return;
    // The point outlives its boss, so the next one returns to the same place while the player is
    // within 200 blocks of it.
    if (!b.spawnPointSet || glm::length(b.spawnPoint - c.playerPos) > 200.0f) {
        b.spawnPointSet = false;
        if (!pickSpawnPoint(b, c)) return;
    }
    const MobDesc& d = mobDesc(b.kind);
    const NpcId id = c.npcs.spawnMob(b.spawnPoint, b.kind, d.r, d.g, d.b);
    NPC* n = c.npcs.find(id);
    // The record still holds NO_NPC here, so a later check can try again.
    if (!n) return;
    n->hp = n->maxHp = 1200.0f;
    n->damage = 25.0f;
    n->level = 50;
    n->tier = 4;
    n->persistent = true;
    n->deathProtected = true;
    n->name = d.name;
    b.npc = id;
    b.phase = 1;
    b.barkStripped = false;
    notifyFront("WORLD BOSS APPEARS: " + bossName(b.kind), 6.0f, 0.9f, 0.2f, 0.1f);
}

}  // namespace

// Steps run in this order. Kraken and Sea Serpent share the water habitat.
WorldBoss g_worldBosses[WORLD_BOSS_COUNT] = {
    bossRecord(0, MobKind::SandColossus), bossRecord(1, MobKind::AncientTreant), bossRecord(2, MobKind::Kraken),
    bossRecord(3, MobKind::FrostWyrm), bossRecord(2, MobKind::SeaSerpent)};

// An index is good only until the list changes, so it is turned into the stable id that the
// records hold. The NO_NPC test keeps empty records from matching.
bool barkStrippedAt(const NPCManager& npcs, size_t index) {
    if (index >= npcs.npcs.size()) return false;
    const NpcId id = npcs.npcs[index].id;
    for (const WorldBoss& b : g_worldBosses)
        if (b.npc != NO_NPC && b.npc == id) return b.barkStripped;
    return false;
}

void resetWorldBosses() {
    // Habitat and kind identify the record and are carried over; all else starts anew.
    for (WorldBoss& b : g_worldBosses) b = bossRecord(b.habitat, b.kind);
    s_lastSpawnCheckPos = glm::vec3(0.0f);
    s_fallen.clear();
}

int habitatOf(BlockType s) {
    switch (s) {
        case B_WATER:
        case B_OCEAN_MUD: return 2;
        case B_SAND:
        case B_RED_SAND:
        case B_SANDSTONE: return 0;
        case B_SNOW:
        case B_TUNDRA_GRASS:
        case B_MOUNTAIN_SNOW:
        case B_ICE: return 3;
        // Whatever is not listed counts as land, swamp water included.
        default: return 1;
    }
}

void stepWorldBosses(BossContext& c, float dt) {
    for (WorldBoss& b : g_worldBosses) {
        if (b.respawnTimer > 0.0f) {
            b.respawnTimer -= dt;
            continue;
        }
        if (b.npc != NO_NPC) {
            NPC* n = c.npcs.find(b.npc);
            if (n && !n->dead && n->kind == b.kind) {
                liveStep(b, *n, c, dt);
                continue;
            }
            // Only a boss found dead pays; one that left alive (or was never
            // killed) just frees its record.
            const bool slain = n ? n->dead : s_fallen.count(b.npc) > 0;
            // Must come before the id is cleared, as the id is the key.
            s_fallen.erase(b.npc);
            b.npc = NO_NPC;
            b.phase = 1;
            b.barkStripped = false;
            if (slain) {
                payOut(b, c.bag);
                b.respawnTimer = RESPAWN_SECONDS;
                continue;
            }
        }
        spawnCheck(b, c, dt);
    }
}

// Must run while the record still holds the id. Only ids named by a record are stored, so ordinary
// deaths do not fill the set.
void noteFallenBoss(const NPC& n) {
    if (!n.dead) return;
    for (const WorldBoss& b : g_worldBosses)
        if (b.npc == n.id) s_fallen.insert(n.id);
}
