/*
 * Reads the world-boss table into plain rows and turns a row back into its living NPC. The read
 * goes through a replaceable step. Rows hold list indices, which go stale when the list changes,
 * so liveBossNpc checks the range again.
 */
#include "ui/readouts/world_boss_rows.h"

#include "core/game_globals.h"
#include "npc/bosses/world_bosses.h"
#include "npc/npc_manager.h"

WorldBossRowSteps g_worldBossRowSteps;

void readWorldBossTable(std::vector<WorldBossRow>& rows) {
    const NPCManager* npcs = g_npcs;
    if (!npcs) return;
    for (const WorldBoss& b : g_worldBosses) {
        const NPC* n = b.npc != NO_NPC ? npcs->find(b.npc) : nullptr;
        // Needs find to return an element of this same list, as the distance from its start is the
        // index.
        const int index = n ? static_cast<int>(n - npcs->npcs.data()) : -1;
        rows.push_back({static_cast<int>(b.kind), index, b.phase});
    }
}

std::vector<WorldBossRow> readWorldBosses() {
    std::vector<WorldBossRow> rows;
    g_worldBossRowSteps.read(rows);
    return rows;
}

const NPC* liveBossNpc(const WorldBossRow& row, const NpcList& npcs) {
    if (row.npcIndex < 0 || static_cast<size_t>(row.npcIndex) >= npcs.size()) return nullptr;
    const NPC& n = npcs[static_cast<size_t>(row.npcIndex)];
    return n.dead ? nullptr : &n;
}
