/*
 * Founds guild villages, spreading the work over many frames. checkGuilds finds guilds without a
 * village that have enough members and an idle builder, fixes centre, radius and plateau, and
 * queues a job. work then advances the front job within a time budget, and step takes it through
 * levelling tile by tile, streets and paths, the monument, and finally finish, which hands out the
 * building sites and spawns the role NPCs. Jobs hold ids and copied values and not pointers, since
 * guilds and NPCs can change between frames. Land is edited in the leader's name.
 */
#include "npc/villages/village_founding.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/notices.h"
#include "guilds/guild_registry.h"
#include "edit/world_edit.h"
#include "npc/npc_manager.h"
#include "npc/villages/village_jobs.h"
#include "npc/villages/village_layout.h"
#include "world/block_type.h"
#include "world/world.h"

namespace {

// Levelling goes a tile of 4 x 4 columns at a time, inside one chunk: a
// frame stops between tiles once its budget is spent.
constexpr int TILE = 4;

// Rounds down where plain division would round toward zero, so tiles keep their size across the
// origin: with b = 4, -1 gives -1, -4 gives -1 and -5 gives -2. b must be positive.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Gives the height of the surface block itself, so callers add 1 for the cell above it. It stays 0
// if the lookup sets nothing, a case finish tests for.
int surfaceAt(World& world, int x, int z) {
    int y = 0;
    world.getSurfaceBlock(x, z, &y);
    return y;
}

EditRequest leaderEdit(const std::string& leader) {
    EditRequest req;
    req.actor = leader;
    req.checkBodies = false;  // the land rises under whoever stands on it
    return req;
}

// The tiles of the levelled square, in rows.
struct TileGrid {
    // Tile indices and tile counts, not block coordinates; levelTile multiplies by TILE to get
    // back to blocks.
    int x0, z0, nx, nz;
};
TileGrid tilesOf(int cx, int cz, int radius) {
    // The square includes the blend margin around the radius. With cx 10 and a reach of 30, x runs
    // from -20 to 40, which is tiles -5 to 10 and an nx of 16.
    const int reach = radius + VILLAGE_BLEND;
    const int tx0 = floorDiv(cx - reach, TILE), tx1 = floorDiv(cx + reach, TILE);
    const int tz0 = floorDiv(cz - reach, TILE), tz1 = floorDiv(cz + reach, TILE);
    return {tx0, tz0, tx1 - tx0 + 1, tz1 - tz0 + 1};
}

// May founding change this cell in the leader's name?
bool mayChange(World& world, const std::string& leader, glm::ivec3 cell) {
    // Asked before the edit is sent, so that levelTile can drop a whole column and not have part
    // of it applied.
    if (!editPermitted(leader, cell)) return false;
    return !cellHoldsRecord(world, cell) && !kindCarriesRecord(world.getBlock(cell.x, cell.y, cell.z));
}

struct RoleRow {
    NPCRole role;
    const char* label;
    float r, g, b;
    int trait;  // -1: left as spawned
};

const std::vector<std::string> BARD_LINES = {
    "\u266a A wanderer came to the village one day... \u266a", "Every story deserves a song. Even yours.",
    "\u266a Steel and stone, hearth and home... \u266a", "Toss a coin, hear a verse. That's the deal.",
    "\u266a The tower stands tall, the well runs deep... \u266a"};

std::vector<std::string> roleLines(NPCRole role) {
    switch (role) {
        case 25:
            return {"Nothing moves in this village without me knowing.", "The tower sees everything. Remember that.",
                    "Quiet night. Let's keep it that way.",
                    "Sound the horn if you spot trouble. I'll be watching."};
        case 26:
            return {"Fresh goods \u2014 best prices in the village!",
                    "Come, have a look. You won't find better stock anywhere.",
                    "I've got what you need. Tell me what you're after.", "Everything's negotiable. Almost."};
        case 27:
            return {"The animals don't tend themselves, you know.",
                    "Good hay and clean water \u2014 that's all they ask for.", "The barn's full tonight. Good harvest.",
                    "These creatures trust me. I won't let them down."};
        case 28: return BARD_LINES;
        default:
            return {"What'll it be? We've got ale, stew, and strong opinions.",
                    "The inn's a safe place \u2014 as long as you keep the peace.",
                    "Coin on the counter, friend. First drink's cheap.", "Sit down, traveller. Rest those boots."};
    }
}

// Spawns a human and turns it into a villager of the given role. The starting values of hp, damage
// and shop are those of role 24, and the switch changes them for the others. The id is returned
// even when the NPC can't be found, and then nothing is set up.
NpcId spawnRoleNpc(NPCManager& npcs, glm::vec3 pos, const RoleRow& row) {
    const NpcId id = npcs.spawnMob(pos, MobKind::Human, row.r, row.g, row.b);
    NPC* n = npcs.find(id);
    if (!n) return id;
    n->role = row.role;
    n->name = row.label;
    n->colonist = true;
    // Keeps despawnDistant from removing the villager once the player is more than 80 blocks away.
    n->persistent = true;
    n->home = pos;
    float hp = 30.0f, damage = 4.0f;
    bool shop = true;
    switch (row.role) {
        case 25: hp = 50.0f, damage = 8.0f, shop = false; break;
        case 26: hp = 25.0f, damage = 3.0f; break;
        case 27: hp = 35.0f, damage = 5.0f; break;
        case 28: hp = 20.0f, damage = 2.0f, shop = false; break;
        default: break;
    }
    n->hp = n->maxHp = hp;
    n->damage = damage;
    n->hasShop = shop;
    if (shop) n->shopOpen = true;
    if (row.trait >= 0) n->trait = static_cast<uint8_t>(row.trait);
    n->dialogueLines = roleLines(row.role);
    if (row.role == 28) {
        n->mood = 1;
        n->moodTimer = 9999.0f;
        n->emote = 2;
        n->emoteTimer = 3.0f;
    }
    return id;
}

}  // namespace

// Stands the villagers around the centre by offsets of A, with feet at plateau + 1, one above the
// levelled ground. The surface is not looked up, so levelling must be done first. With centre
// (100, 200) and A 20 the Barkeep stands at x 120, z 218.
std::vector<NpcId> spawnVillageRoleNpcs(NPCManager& npcs, int cx, int cz, int radius, int plateau) {
    const int A = specialOffset(radius);
    const float y = static_cast<float>(plateau + 1);
    auto at = [&](int x, int z) { return glm::vec3(static_cast<float>(x), y, static_cast<float>(z)); };
    std::vector<NpcId> ids;
    ids.push_back(spawnRoleNpc(npcs, at(cx + A, cz + A - 2), {24, "Barkeep", 0.85f, 0.65f, 0.45f, 1}));
    ids.push_back(spawnRoleNpc(npcs, at(cx + A + 2, cz + A + 1), {28, "Bard", 0.6f, 0.4f, 0.8f, 1}));
    ids.push_back(spawnRoleNpc(npcs, at(cx - A, cz + A + 3), {25, "Watchman", 0.5f, 0.5f, 0.6f, 4}));
    ids.push_back(spawnRoleNpc(npcs, at(cx + A, cz - A - 1), {26, "Market Vendor", 0.75f, 0.8f, 0.45f, 1}));
    ids.push_back(spawnRoleNpc(npcs, at(cx - A, cz - A - 2), {27, "Stableman", 0.7f, 0.55f, 0.4f, -1}));
    ids.push_back(spawnRoleNpc(npcs, at(cx + 3, cz + 3), {28, "Town Bard", 0.65f, 0.35f, 0.85f, 1}));
    return ids;
}

int VillageFounder::checkGuilds(GuildManager& guilds, NPCManager& npcs, World& world) {
    int started = 0;
    for (Guild& g : guilds.guilds) {
        if (g.villageBuilt || g.members.size() < 3) continue;
        // This pointer is good only while the NPC list stays unchanged, so the job keeps the
        // founder's id.
        const NPC* founder = nullptr;
        for (const NPC& n : npcs.npcs)
            if (idleVillageBuilder(n, g)) {
                founder = &n;
                break;
            }
        if (!founder) continue;  // tried again at the next check
        Job job;
        job.guildId = g.id;
        job.leader = g.leader;
        job.founder = founder->id;
        job.cx = static_cast<int>(std::floor(founder->pos.x));
        job.cz = static_cast<int>(std::floor(founder->pos.z));
        // The first cell above the ground. It becomes the height of villageCenter, while the job
        // builds at the plateau worked out from the surrounding surface.
        const int y0 = surfaceAt(world, job.cx, job.cz) + 1;
        const VillageDims dims = villageDims(static_cast<int>(g.members.size()));
        job.radius = dims.radius;
        job.plateau = plateauHeight(job.cx, job.cz, dims.radius, y0,
                                    [&](int x, int z) { return surfaceAt(world, x, z); });
        g.villageCenter = glm::vec3(static_cast<float>(job.cx), static_cast<float>(y0), static_cast<float>(job.cz));
        g.villageSize = dims.size;
        // This also lets level-up and victory dioramas appear from now on, before the first house
        // stands.
        g.villageBuilt = true;  // never founded twice, even while the work goes on
        jobs.push_back(std::move(job));
        ++started;
    }
    return started;
}

void VillageFounder::work(NPCManager& npcs, World& world) {
    if (jobs.empty()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The touched chunks are re-meshed once, when the frame's work ends (by
    // the mesh workers where they run).
    World::RemeshBatch batch(world, World::RemeshBy::Workers);
    const auto msSince = [](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
    };
    // A step is not begun when what it is likely to take would carry the
    // frame past its budget: checking only after each step let the last
    // tile overrun it by a whole tile's time.
    do {
        const Clock::time_point stepStart = Clock::now();
        if (step(jobs.front(), npcs, world)) jobs.erase(jobs.begin());
        // A slow step raises the estimate at once and quick ones lower it by a tenth each: after 4
        // ms it goes to 3.6, then 3.24. One fast tile therefore doesn't hide that the next may be
        // slow.
        stepEstimateMs = std::max(msSince(stepStart), stepEstimateMs * 0.9);
    } while (!jobs.empty() && msSince(start) + stepEstimateMs < budgetMs);
}

// Does one piece of the job and returns true when the job can leave the queue. The stage and
// nextTile carry the progress from one call to the next.
bool VillageFounder::step(Job& job, NPCManager& npcs, World& world) {
    switch (job.stage) {
        case 0: {
            const TileGrid grid = tilesOf(job.cx, job.cz, job.radius);
            const size_t count = static_cast<size_t>(grid.nx) * static_cast<size_t>(grid.nz);
            if (job.nextTile < count) {
                const int i = static_cast<int>(job.nextTile);
                // A row runs along z, hence nz in both the quotient and the remainder: with nz 16,
                // tile 35 is row 2, place 3.
                levelTile(job, world, grid.x0 + i / grid.nz, grid.z0 + i % grid.nz);
                ++job.nextTile;
            }
            if (job.nextTile >= count) job.stage = 1;
            return false;
        }
        case 1: {
            // The streets and the paths to the special sites first: the plaza
            // and the well go down over them, so no street paves the well.
            std::vector<CellEdit> ways = layStreets(job.cx, job.cz, job.radius, job.plateau).cells;
            for (const SpecialSite& s : specialSites(job.cx, job.cz, job.radius, job.plateau))
                ways.insert(ways.end(), s.path.begin(), s.path.end());
            applyEdits(world, leaderEdit(job.leader), ways);
            job.stage = 2;
            return false;
        }
        case 2:
            applyEdits(world, leaderEdit(job.leader), monumentEdits(job.cx, job.cz, job.plateau));
            job.stage = 3;
            return false;
        default: {
            // If the guild is gone by now the job still ends, without sites or villagers; the land
            // already changed stays changed.
            if (Guild* g = GuildManager::get().findById(job.guildId)) finish(job, *g, npcs, world);
            return true;
        }
    }
}

void VillageFounder::levelTile(const Job& job, World& world, int tx, int tz) {
    const int reach = job.radius + VILLAGE_BLEND;
    // Tiles at the rim stick out past the square, so their columns are cut back to the reach.
    const int x0 = std::max(tx * TILE, job.cx - reach), x1 = std::min(tx * TILE + TILE - 1, job.cx + reach);
    const int z0 = std::max(tz * TILE, job.cz - reach), z1 = std::min(tz * TILE + TILE - 1, job.cz + reach);
    std::vector<CellEdit> edits, column;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            if (!world.isColumnReady(x, z)) continue;  // unloaded land stays as it is
            const int y = levelledHeight(x, z, job.cx, job.cz, job.radius, job.plateau, surfaceAt(world, x, z));
            column.clear();
            const int top = std::min(y + 12, CHUNK_H - 1);
            // With y 70, air and water from 1 to 69 become dirt, 70 becomes grass, 71 to 80 are
            // emptied, and at 81 and 82 only water goes. Solid blocks below the ground are kept,
            // and layer 0 is never touched.
            for (int h = 1; h <= top; ++h) {
                const BlockType b = world.getBlock(x, h, z);
                BlockType want = b;
                if (h < y) {
                    if (b == B_AIR || b == B_WATER) want = B_DIRT;
                } else if (h == y) {
                    want = B_GRASS;
                } else if (h <= y + 10) {
                    want = B_AIR;
                } else if (b == B_WATER) {
                    want = B_AIR;  // drained up to 12 over the new ground
                }
                // Cells that are already right stay out of the list, so a protected block that
                // needs no change doesn't hold up its column.
                if (want != b) column.push_back(CellEdit{{x, h, z}, want});
            }
            // One forbidden cell leaves the whole column as it was, which avoids half-levelled
            // columns around someone's property.
            const bool refused = std::any_of(column.begin(), column.end(), [&](const CellEdit& e) {
                return !mayChange(world, job.leader, e.cell);
            });
            if (!refused) edits.insert(edits.end(), column.begin(), column.end());
        }
    if (!edits.empty()) applyEdits(world, leaderEdit(job.leader), edits);
}

void VillageFounder::finish(const Job& job, Guild& guild, NPCManager& npcs, World& world) {
    // Laid out again from the same values as in stage 1, this time for the sites and not the
    // street cells.
    StreetPlan streets = layStreets(job.cx, job.cz, job.radius, job.plateau);
    std::vector<VillageSite> sites = std::move(streets.sites);
    for (const SpecialSite& s : specialSites(job.cx, job.cz, job.radius, job.plateau)) {
        // Read after levelling, so the site rests on the new ground. Columns that were not loaded
        // or were refused keep their old height, and the site follows that; with no surface found,
        // the plateau stands in.
        int sy = surfaceAt(world, job.cx + s.ex, job.cz + s.ez);
        if (sy < 1) sy = job.plateau;
        sites.push_back({job.cx + s.ex, sy + 1, job.cz + s.ez, s.type});
    }
    // The sites must be on the guild before dealVillageSites receives it, street sites first and
    // special ones after.
    guild.villageSites.insert(guild.villageSites.end(), sites.begin(), sites.end());
    dealVillageSites(guild, npcs, world);
    spawnVillageRoleNpcs(npcs, job.cx, job.cz, job.radius, job.plateau);
    notifyFront(guild.name + " colony begins village construction!", 5.0f, 0.4f, 0.9f, 0.5f);
}
