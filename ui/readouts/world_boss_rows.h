#pragma once
#include <functional>
#include <vector>

class NpcList;
struct NPC;

// One row of the world-boss table as the HUD reads it.
struct WorldBossRow {
    int kind = 0;       // MobKind value of the boss
    int npcIndex = -1;  // its index in the NPC list; -1 while it is not out
    int phase = 1;      // 1 to 3 as the fight goes on
};

// The world-boss table as the boss bar and the minimap's markers read it,
// rows in the table's fixed order, each with the index of its boss in the
// NPC list as it stands now; no rows without the NPC manager (g_npcs).
void readWorldBossTable(std::vector<WorldBossRow>& rows);

// Where the HUD reads the table, the game's own by default. Tests put their
// own rows here, and restore it with `g_worldBossRowSteps = WorldBossRowSteps{};`.
struct WorldBossRowSteps {
    std::function<void(std::vector<WorldBossRow>& rows)> read = readWorldBossTable;
};
extern WorldBossRowSteps g_worldBossRowSteps;

// The table as it stands.
std::vector<WorldBossRow> readWorldBosses();

// The NPC a row names while it is out and alive: null for an index outside
// the list (the list may have shrunk since the row was written) or a dead NPC.
const NPC* liveBossNpc(const WorldBossRow& row, const NpcList& npcs);
