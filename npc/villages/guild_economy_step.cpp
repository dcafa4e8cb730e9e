/*
 * Pays out blockade tax and starts hut building for guilds that have run out of housing. Each
 * frame the trade-route walk is handed taxOwed, which keeps its coins across frames until a bag is
 * there to take them. The expansion check pairs a full guild that can pay with a free builder and
 * loads that NPC's blueprintTask with the cells from hutCells, leaving the placing of blocks to
 * the builder.
 */
#include "npc/villages/guild_economy_step.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/notices.h"
#include "guilds/guild_registry.h"
#include "items/player_inventory.h"
#include "npc/npc_manager.h"
#include "world/block_type.h"
#include "world/item_type.h"
#include "world/world.h"

namespace {

constexpr NPCRole ROLE_GUILD_BUILDER = 9;
constexpr int EXPANSION_COST = 50;

bool freeBuilder(const NPC& n) {
    return n.role == ROLE_GUILD_BUILDER && !n.dead && !n.onDisk && !n.blueprintTask.repairing;
}

// A 5 x 5 x 3 hollow stone hut in front of (bx, by, bz), its doorway facing
// the builder: only the cells that are air now.
std::vector<NPC::GuildBlueprintTask::PlaceOp> hutCells(World& world, int bx, int by, int bz) {
    // On open air the hut comes to 55 cells: 13 in the front wall at bz + 4, 9 in each of the
    // three middle rows and 15 in the back wall. No floor is laid, since dy 0 is already the first
    // wall course.
    std::vector<NPC::GuildBlueprintTask::PlaceOp> out;
    auto add = [&](int x, int y, int z) {
        if (world.getBlock(x, y, z) == B_AIR) out.push_back({x, y, z, static_cast<uint16_t>(B_STONE_BRICKS)});
    };
    for (int dx = 0; dx <= 4; ++dx)
        for (int dy = 0; dy <= 2; ++dy) {
            const int x = bx + dx, y = by + dy;
            const bool doorway = dx == 2 && dy < 2;
            if (!doorway) add(x, y, bz + 4);
            if ((dx == 0 || dx == 4 || dy == 2) && !doorway) {
                add(x, y, bz + 5);
                add(x, y, bz + 6);
                add(x, y, bz + 7);
            }
            add(x, y, bz + 8);
        }
    return out;
}

}  // namespace

void GuildEconomyStep::frame(GuildManager& guilds, PlayerInventory* bag, float dt) {
    guilds.tickTradeRoutes(dt, taxOwed);
    if (taxOwed >= 1 && bag) {
        bag->addItem(IT_COIN, taxOwed);
        notifyBack("Blockade tax collected: " + std::to_string(taxOwed) + " coins!", 3.5f, 1.0f, 0.85f, 0.2f);
        taxOwed = 0;
    }
    guilds.tickColony(dt);
}

int GuildEconomyStep::expand(GuildManager& guilds, NPCManager& npcs, World& world) {
    int started = 0;
    for (size_t gi = 0; gi < guilds.guilds.size(); ++gi) {
        Guild* g = guilds.findById(guilds.guilds[gi].id);
        // A wealth of exactly 50 is enough and leaves 0.
        if (!g || g->population < g->populationCap || g->wealth < EXPANSION_COST) continue;
        for (NPC& n : npcs.npcs) {
            if (!freeBuilder(n)) continue;
            auto cells = hutCells(world, static_cast<int>(std::floor(n.pos.x)), static_cast<int>(std::floor(n.pos.y)),
                                  static_cast<int>(std::floor(n.pos.z)));
            // Where the hut stands whole already there is nothing to build:
            // no job, no cost.
            if (cells.empty()) break;
            std::reverse(cells.begin(), cells.end());  // the builder places from the back
            NPC::GuildBlueprintTask& t = n.blueprintTask;
            // Copied before cells is moved from on the next line; the other way round, work would
            // get a moved-from list.
            t.work = cells;
            t.blueprint = std::move(cells);
            // Makes freeBuilder turn this NPC down, so the next guild in the same check takes a
            // different builder.
            t.repairing = true;
            t.complete = false;
            t.post = n.pos;
            g->wealth -= EXPANSION_COST;
            notifyFront("Guild expansion started! Builder assigned.", 3.0f, 0.4f, 0.9f, 0.4f);
            ++started;
            break;  // one builder per guild and check
        }
    }
    return started;
}
