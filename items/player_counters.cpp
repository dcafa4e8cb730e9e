// The table of the player's lifetime counters and the values carried for
// counters this build keeps nowhere.
#include "items/player_counters.h"

#include <algorithm>

#include "items/achievements.h"
#include "items/cook_count.h"
#include "items/fish_species.h"
#include "items/game_stats.h"
#include "items/kill_counters.h"
#include "items/vault_coins.h"
#include "core/mob_kind.h"
#include "world/crop_timers.h"

// Ties counter keys to the places their values live, so that callers reach counters by name.
// findRow looks a key up in a table; rowValue and storeRowValue then use the row's own storage
// through get and set, or the carried map when the row is missing, has no storage or is too short
// for the index. storeRowValue clamps to the row's range first, so the narrowing casts in the
// setters keep the value. The running game has one table and one carried map, which the reset and
// playerCounter share.
int64_t CounterRow::clamp(int64_t v) const { return flags ? (v != 0 ? 1 : 0) : std::clamp(v, lo, hi); }

namespace {

// The lambdas keep the bare pointer, so the array must outlive the row. set checks no range
// itself: the cast to T relies on v having been clamped already.
template <class T> CounterRow pointerRow(const char* key, T* values, int size, int64_t hi) {
    CounterRow r;
    r.key = key;
    r.size = size;
    r.hi = hi;
    r.get = [values](int i) { return static_cast<int64_t>(values[i]); };
    r.set = [values](int i, int64_t v) { values[i] = static_cast<T>(v); };
    return r;
}

CounterRow achievementsRow() {
    // Starts as a row without storage; the get and set added below are what make owned() true.
    CounterRow r = carriedRow("achievements", ACHIEVEMENT_TABLE_SIZE, 1, true);
    r.get = [](int i) { return int64_t{g_achievements[i].unlocked ? 1 : 0}; };
    // Straight into the table, not through unlockAchievement: an achievement
    // earned in an earlier session is neither announced nor sent again.
    r.set = [](int i, int64_t v) { g_achievements[i].unlocked = v != 0; };
    return r;
}

}  // namespace

CounterRow int32Row(const char* key, int32_t* values, int size) { return pointerRow(key, values, size, INT32_MAX); }
CounterRow int64Row(const char* key, int64_t* values, int size) { return pointerRow(key, values, size, INT64_MAX); }

CounterRow flagRow(const char* key, bool* values, int size) {
    CounterRow r = pointerRow(key, values, size, 1);
    r.flags = true;
    r.set = [values](int i, int64_t v) { values[i] = v != 0; };
    return r;
}

CounterRow carriedRow(const char* key, int size, int64_t hi, bool flags) {
    CounterRow r;
    r.key = key;
    r.size = size;
    r.hi = hi;
    r.flags = flags;
    return r;
}

const CounterRow* findRow(const CounterTable& table, const std::string& key) {
    for (const CounterRow& r : table)
        if (r.key == key) return &r;
    return nullptr;
}

int64_t rowValue(const CounterRow* row, const CarriedCounters* carried, const std::string& key, int i) {
    if (row && row->owned() && i < row->size) return row->get(i);
    if (carried) {
        const auto it = carried->find(key);
        if (it != carried->end() && i >= 0 && static_cast<size_t>(i) < it->second.size()) return it->second[i];
    }
    return 0;
}

void storeRowValue(const CounterRow* row, CarriedCounters* carried, const std::string& key, int i, int64_t v) {
    if (i < 0) return;
    // Clamped before the storage is chosen, so carried values of a known row are limited too: -5
    // becomes 0, and 7 in a flag row becomes 1. Without a row the value is kept as given.
    if (row) v = row->clamp(v);
    if (row && row->owned() && i < row->size) {
        row->set(i, v);
        return;
    }
    if (!carried) return;
    std::vector<int64_t>& values = (*carried)[key];
    // Storing i = 5 into an empty row makes six values, the first five 0.
    if (values.size() <= static_cast<size_t>(i)) values.resize(static_cast<size_t>(i) + 1, 0);
    values[i] = v;
}

const CounterTable& runningGameCounters() {
    static_assert(sizeof(int) == sizeof(int32_t));
    // A counter that a later subsystem keeps replaces its carriedRow line
    // with the row of its storage; a new counter is a new line.
    static const CounterTable rows = {
        int32Row("totalKills", &g_totalKills),
        int32Row("fishCaught", &g_fishCaught),
        int32Row("cropHarvests", &g_cropHarvests),
        int32Row("cookCount", &g_cookCount),
        int32Row("rangedKills", &g_rangedKills),
        int32Row("magicKills", &g_magicKills),
        int64Row("stepsTaken", &g_stats.stepsTaken),
        int64Row("blocksPlaced", &g_stats.blocksPlaced),
        int64Row("blocksBroken", &g_stats.blocksBroken),
        int64Row("chunksTraversed", &g_stats.chunksTraversed),
        int32Row("oresMined", g_stats.oreCounts, 7),
        achievementsRow(),
        int32Row("vaultCoins", &g_vaultCoins),
        int32Row("mobKills", g_mobKills, MOB_KIND_COUNT),
        flagRow("mobSeen", g_mobSeen, MOB_KIND_COUNT),
    };
    return rows;
}

CarriedCounters& runningGameCarriedCounters() {
    static CarriedCounters carried;
    return carried;
}

// Calls set directly, without clamp, since 0 lies in the range of every row here. Rows without
// storage are emptied by clearing the map.
void resetRunningGameCounters() {
    for (const CounterRow& row : runningGameCounters())
        if (row.owned())
            for (int i = 0; i < row.size; ++i) row.set(i, 0);
    runningGameCarriedCounters().clear();
}

int64_t playerCounter(const std::string& key, int i) {
    return rowValue(findRow(runningGameCounters(), key), &runningGameCarriedCounters(), key, i);
}
