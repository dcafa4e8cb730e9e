// Colony growth around the player: colonists settle on settlement and
// dungeon floors, dock hands become coastal guards, tradespeople plan a
// workshop first and pioneers make frontier camps far from home.
#include <cmath>
#include <string>
#include <vector>

#include "core/block_cell.h"
#include "npc/npc_manager.h"
#include "npc/npc_random.h"
#include "npc/society/society.h"
#include "world/world.h"

namespace {

// Role a tradesperson wears while its workshop is still to be built; planWorkshop keeps the real
// trade in pendingRole.
constexpr NPCRole COLONY_GUILD_BUILDER = 9;
constexpr NPCRole ROLE_HOUSE_MERCHANT = 11;
constexpr NPCRole ROLE_CARAVAN_GUARD = 12;
constexpr NPCRole ROLE_PIONEER = 13;
constexpr NPCRole ROLE_COASTAL_GUARD = 14;
constexpr NPCRole ROLE_DUNGEON_SURVIVOR = 15;

struct ColonySite {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool dungeon = false;
};

enum class ShopChange { Unchanged, Opened, CaravanStock, Closed };

struct ColonistRow {
    int lastRoll;  // the row takes d up to this value
    NPCRole role;
    const char* title;
    float hp;
    float damage;  // below 0: as spawned
    ShopChange shop;
};

// Keep the rows in ascending lastRoll with 99 at the end, since colonistRowFor takes the first
// match. A row's share is its lastRoll less the one before: Colony Farmer takes rolls 25 to 39, 15
// in 100.
const ColonistRow COLONIST_ROWS[] = {
    {24, 0, "Villager", 25.0f, 3.0f, ShopChange::Unchanged},
    {39, 6, "Colony Farmer", 25.0f, 3.0f, ShopChange::Unchanged},
    {51, 3, "Settlement Guard", 60.0f, 8.0f, ShopChange::Unchanged},
    {61, ROLE_PIONEER, "Pioneer", 50.0f, 6.0f, ShopChange::Unchanged},
    {67, 7, "Traveller", 35.0f, 7.0f, ShopChange::Unchanged},
    {71, 5, "Villager", 25.0f, 3.0f, ShopChange::Unchanged},
    {74, ROLE_HOUSE_MERCHANT, "House Merchant", 30.0f, -1.0f, ShopChange::CaravanStock},
    {78, ROLE_DUNGEON_SURVIVOR, "Villager", 25.0f, 3.0f, ShopChange::Unchanged},
    {82, 17, "Blacksmith", 40.0f, 6.0f, ShopChange::Opened},
    {86, 18, "Innkeeper", 30.0f, 4.0f, ShopChange::Opened},
    {90, 19, "Alchemist", 30.0f, 4.0f, ShopChange::Opened},
    {94, 20, "Carpenter", 35.0f, 5.0f, ShopChange::Opened},
    {97, 21, "Librarian", 25.0f, 3.0f, ShopChange::Closed},
    {99, 22, "Miller", 35.0f, 4.0f, ShopChange::Opened},
};

const ColonistRow& colonistRowFor(int d) {
    for (const ColonistRow& r : COLONIST_ROWS)
        if (d <= r.lastRoll) return r;
    // Reached just for d above 99, which the caller's % 100 rules out.
    return COLONIST_ROWS[0];
}

const std::vector<std::string> PIRATE_LINES = {"Arr, these be our waters.",
                                               "You won't find treasure here \u2014 I've already taken it.",
                                               "Walk the plank, landlubber."};

// Decides who counts toward the cap in tickColonySpawns. The three roles count even without the
// colonist flag.
bool isColonist(const NPC& n) {
    return !n.dead && (n.colonist || n.role == ROLE_PIONEER || n.role == ROLE_COASTAL_GUARD ||
                       n.role == ROLE_DUNGEON_SURVIVOR);
}

// Home is set on the first call alone, so a colonist who later takes up dock duty keeps its old
// home.
void settle(NPC& n) {
    if (n.colonist) return;
    n.colonist = true;
    n.home = n.pos;
}

// Humans and pirates standing on docks (dark oak planks, cobblestone) guard
// the coast; a pirate with no role turns guard wherever it stands.
void dockPass(NPCManager& m, World& world) {
    for (NPC& n : m.npcs) {
        if (n.dead || (n.kind != MobKind::Human && n.kind != MobKind::Pirate)) continue;
        if (n.role == ROLE_HOUSE_MERCHANT || n.role == ROLE_CARAVAN_GUARD || n.role == ROLE_COASTAL_GUARD) continue;
        // Floor, not truncation: below zero a truncated cell is the neighbour's.
        const BlockType under = world.getBlock(blockCell(n.pos.x), blockCell(n.pos.y - 0.5f), blockCell(n.pos.z));
        if (under == B_DARK_OAK_PLANKS || under == B_COBBLESTONE) {
            n.role = ROLE_COASTAL_GUARD;
            settle(n);
            if (n.dialogueLines.empty()) n.dialogueLines = roleDialogue(ROLE_COASTAL_GUARD);
        }
        // A pirate caught by the dock test above has a non-zero role by now, so it keeps the guard
        // dialogue and does not get PIRATE_LINES.
        if (n.kind == MobKind::Pirate && n.role == 0) {
            n.role = ROLE_COASTAL_GUARD;
            settle(n);
            if (n.dialogueLines.empty()) n.dialogueLines = PIRATE_LINES;
        }
    }
}

// Samples every fourth column up to 40 blocks either way, 21 by 21 columns, and keeps those whose
// surface is a built floor.
std::vector<ColonySite> findSites(World& world, const glm::vec3& player) {
    std::vector<ColonySite> sites;
    const int px = static_cast<int>(player.x), pz = static_cast<int>(player.z);
    for (int x = px - 40; x <= px + 40; x += 4)
        for (int z = pz - 40; z <= pz + 40; z += 4) {
            int h = 0;
            world.getSurfaceBlock(x, z, &h);
            // h stays 0 if the lookup leaves it unset, so such a column is skipped too.
            if (h < 1 || h > 255) continue;
            const BlockType b = world.getBlock(x, h, z);
            bool dungeon;
            // Cobblestone counts as a dungeon floor here, while dockPass reads the same block as a
            // dock.
            if (b == B_COBBLESTONE || b == B_DUNGEON_BRICK) dungeon = true;
            else if (b == B_STONE_BRICKS || b == B_OAK_PLANKS || b == B_PLANKS || b == B_BIRCH_PLANKS ||
                     b == B_MAGIC_PLANKS || b == B_WOOD_TOP)
                dungeon = false;
            else continue;
            const float cx = x + 0.5f, cz = z + 0.5f;
            const float dx = cx - player.x, dz = cz - player.z;
            if (dx * dx + dz * dz < 99.99999f) continue;  // the player's own doorstep
            // The site is the centre of the column, one above the floor block, so the colonist
            // stands on the floor and not in it.
            sites.push_back(ColonySite{cx, static_cast<float>(h + 1), cz, dungeon});
        }
    return sites;
}

// Six living humans within 20 blocks in x and z fill a site, colonists or not. Height is ignored,
// so people on other levels count.
bool crowded(const NPCManager& m, const ColonySite& s) {
    int near = 0;
    for (const NPC& n : m.npcs) {
        if (n.kind != MobKind::Human || n.dead) continue;
        const float dx = n.pos.x - s.x, dz = n.pos.z - s.z;
        if (dx * dx + dz * dz < 399.99997f) ++near;
    }
    return near >= 6;
}

// A heading in radians from 0 to 6.27 in steps of 0.01, just short of a full circle.
float angleRoll() { return static_cast<float>(npcRand() % 628) * 0.01f; }

void dungeonSurvivor(NPC& n, const glm::vec3& player) {
    n.role = ROLE_DUNGEON_SURVIVOR;
    n.name = "Dungeon Survivor";
    n.dialogueLines = roleDialogue(ROLE_DUNGEON_SURVIVOR);
    n.damage = 5.0f;
    const int u = npcRand() % 20;
    n.maxHp = static_cast<float>(u + 30);
    // Survivors start at 60% health: u = 10 gives maxHp 40 and hp 24.
    n.hp = 0.6f * static_cast<float>(u + 30);
    // Drawn here and not inside the vec3 call, where the order of evaluating arguments is
    // unspecified. v comes first and moves z, w moves x, each by -10 to 9 blocks.
    const int v = npcRand(), w = npcRand();
    n.state = Wander;
    n.stateTimer = 30.0f;
    n.target = glm::vec3(player.x + static_cast<float>(w % 20 - 10), player.y, player.z + static_cast<float>(v % 20 - 10));
}

// A tradesperson becomes a Guild Builder until its workshop stands, 10
// blocks out at a random heading; the builder gives the trade back then.
void planWorkshop(NPC& n, World& world) {
    const float theta = angleRoll();
    const float wx = n.pos.x + 10.0f * std::cos(theta), wz = n.pos.z + 10.0f * std::sin(theta);
    const int ox = static_cast<int>(wx), oz = static_cast<int>(wz);
    int h = 0;
    world.getSurfaceBlock(ox, oz, &h);
    // With no surface found, the workshop is planned at the tradesperson's own height.
    const int oy = h >= 1 ? h : static_cast<int>(n.pos.y);
    NPC::GuildBlueprintTask& job = n.blueprintTask;
    // The blueprint depends on the trade, so it must be made before n.role becomes the builder's
    // below.
    job.blueprint = workshopBlueprint(n.role, {ox, oy, oz});
    job.work = job.blueprint;
    job.repairing = true;
    job.post = glm::vec3(static_cast<float>(ox) + 3.5f, static_cast<float>(oy + 1), static_cast<float>(oz) + 3.5f);
    // Save the trade before the next line overwrites it. Role 0 is a valid role, so pendingRoleSet
    // tells whether one is being held.
    n.pendingRole = n.role;
    n.role = COLONY_GUILD_BUILDER;
    n.pendingRoleSet = true;
}

void settlementColonist(NPCManager& m, NPC& n, const ColonySite& site, World& world) {
    const ColonistRow& row = colonistRowFor(npcRand() % 100);
    n.role = row.role;
    n.name = row.title;
    n.hp = n.maxHp = row.hp;
    // The House Merchant's -1 keeps the damage that spawnMob gave it.
    if (row.damage >= 0.0f) n.damage = row.damage;
    switch (row.shop) {
        case ShopChange::Unchanged: break;
        case ShopChange::Opened: n.hasShop = n.shopOpen = true; break;
        case ShopChange::CaravanStock:
            n.hasShop = n.shopOpen = true;
            m.fillCaravanShop(n);
            break;
        case ShopChange::Closed:
            n.hasShop = false;
            n.trait = 6;  // scholarly and verbose
            break;
    }
    if (row.role == ROLE_PIONEER) {
        const float theta = angleRoll();
        // 220 blocks is beyond the 187 that frontierPass asks for, so a pioneer can make camp
        // before it reaches its target.
        const float tx = site.x + 220.0f * std::cos(theta), tz = site.z + 220.0f * std::sin(theta);
        int h = 0;
        world.getSurfaceBlock(blockCell(tx), blockCell(tz), &h);
        n.target = glm::vec3(tx, h >= 1 ? static_cast<float>(h + 1) : site.y, tz);
        n.state = Wander;
        n.stateTimer = 60.0f;
    }
    // Must follow the role change and precede planWorkshop, or a blacksmith would get the Guild
    // Builder's lines.
    n.dialogueLines = roleDialogue(n.role);
    // Hours 22 to 5 get 4, hours 6 to 21 get 0.
    for (int hour = 0; hour < 24; ++hour) n.schedule[hour] = (hour < 6 || hour >= 22) ? 4 : 0;
    // Roles 17 to 22 are the trades from Blacksmith to Miller. This goes last because planWorkshop
    // replaces n.role.
    if (n.role >= 17 && n.role <= 22 && !n.pendingRoleSet) planWorkshop(n, world);
}

// Pioneers more than 187 blocks from home make camp where they stand.
void frontierPass(NPCManager& m) {
    for (NPC& n : m.npcs) {
        if (n.dead || n.role != ROLE_PIONEER || !n.colonist) continue;
        const float dx = n.pos.x - n.home.x, dz = n.pos.z - n.home.z;
        if (dx * dx + dz * dz <= 34969.0f) continue;
        n.state = Idle;
        // Moving home here brings the distance back to 0, so the camp is founded once and not
        // again on the next pass.
        n.home = n.pos;
        n.stateTimer = 30.0f;
        n.emote = 2;
        n.emoteTimer = 3.0f;
        n.addMemory("Established frontier camp at this location");
    }
}

}  // namespace

// Runs one growth step every 4 / rate seconds: a rate of 0.5 gives a step each 8 seconds and a cap
// of 80. A step places at most one new colonist, and a full cap, no site or a crowded site ends it
// early, frontierPass included.
void NPCManager::tickColonySpawns(float dt, World& world, const glm::vec3& player) {
    const float rate = world.config.villageFrequency;
    const int cap = static_cast<int>(rate * 160.0f);
    // Also guards the division by rate below. A tiny rate stops growth as well: 0.005 * 160 is
    // 0.8, which truncates to a cap of 0.
    if (!(rate > 0.0f) || cap <= 0) return;
    if (colonySpawnTimer - dt > 0.0f) {
        colonySpawnTimer -= dt;
        return;
    }
    colonySpawnTimer = 4.0f / rate;

    int living = 0;
    for (const NPC& n : npcs)
        if (isColonist(n)) ++living;
    // The count is taken before dockPass, so guards it recruits in this step count from the next
    // one on.
    if (living >= cap) return;

    dockPass(*this, world);

    const std::vector<ColonySite> sites = findSites(world, player);
    if (sites.empty()) return;
    const ColonySite site = sites[static_cast<size_t>(npcRand()) % sites.size()];
    // No other site is tried; the next chance comes when the timer runs out again.
    if (crowded(*this, site)) return;

    float tint[3];
    // Each colour channel falls between 0.55 and 0.99.
    for (float& c : tint) c = 0.55f + 0.01f * static_cast<float>(npcRand() % 45);
    const glm::vec3 at(site.x, site.y, site.z);
    const NpcId id = spawnMob(at, MobKind::Human, tint[0], tint[1], tint[2]);
    // Look the colonist up by id after spawning, since adding to the list may move its NPCs; if
    // the id is not found, setup is skipped.
    if (NPC* n = find(id)) {
        n->home = at;
        n->colonist = true;
        n->persistent = true;
        if (site.dungeon) dungeonSurvivor(*n, player);
        else settlementColonist(*this, *n, site, world);
    }
    frontierPass(*this);
}
