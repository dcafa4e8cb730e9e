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

// Where the boss bar and the minimap's markers read the world-boss table,
// rows in the table's fixed order. Filled by the world bosses' owner; unset,
// no boss is shown.
extern std::function<void(std::vector<WorldBossRow>& rows)> g_readWorldBosses;

// The table as it stands (empty when nobody fills it).
std::vector<WorldBossRow> readWorldBosses();

// The NPC a row names while it is out and alive: null for an index outside
// the list (the list may have shrunk since the row was written) or a dead NPC.
const NPC* liveBossNpc(const WorldBossRow& row, const NpcList& npcs);
