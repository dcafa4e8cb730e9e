#include "ui/readouts/world_boss_rows.h"

#include "npc/npc_manager.h"

std::function<void(std::vector<WorldBossRow>& rows)> g_readWorldBosses;

std::vector<WorldBossRow> readWorldBosses() {
    std::vector<WorldBossRow> rows;
    if (g_readWorldBosses) g_readWorldBosses(rows);
    return rows;
}

const NPC* liveBossNpc(const WorldBossRow& row, const NpcList& npcs) {
    if (row.npcIndex < 0 || static_cast<size_t>(row.npcIndex) >= npcs.size()) return nullptr;
    const NPC& n = npcs[static_cast<size_t>(row.npcIndex)];
    return n.dead ? nullptr : &n;
}
