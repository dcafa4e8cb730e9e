// The world bosses' table as the boss bar and the minimap read it.
#include "app/creatures/world_boss_rows.h"

#include <vector>

#include "npc/bosses/world_bosses.h"
#include "npc/npc_manager.h"
#include "ui/readouts/world_boss_rows.h"

void installWorldBossRows(NPCManager& m) {
    NPCManager* npcs = &m;
    g_readWorldBosses = [npcs](std::vector<WorldBossRow>& rows) {
        for (const WorldBoss& b : g_worldBosses) {
            const NPC* n = b.npc != NO_NPC ? npcs->find(b.npc) : nullptr;
            const int index = n ? static_cast<int>(n - npcs->npcs.data()) : -1;
            rows.push_back({static_cast<int>(b.kind), index, b.phase});
        }
    };
}
