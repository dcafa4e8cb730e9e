#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The player's lifetime counters as the player file keeps them: one row per
// counter (or counter array), named by a key. A row says how many values it
// has, their range, and where the running game keeps them.
struct CounterRow {
    std::string key;    // one word: letters, digits and '_'
    int size = 1;
    int64_t lo = 0, hi = INT32_MAX;
    bool flags = false;  // 0 or 1; any non-zero value in the file reads as 1
    // Empty while no code keeps this counter: its values are then carried
    // from the file they were read from to the next one written.
    std::function<int64_t(int i)> get;
    std::function<void(int i, int64_t v)> set;

    bool owned() const { return static_cast<bool>(get) && static_cast<bool>(set); }
    int64_t clamp(int64_t v) const;
};
using CounterTable = std::vector<CounterRow>;

// Row makers. `values` points at `size` counters the row reads and writes.
CounterRow int32Row(const char* key, int32_t* values, int size = 1);
CounterRow int64Row(const char* key, int64_t* values, int size = 1);
CounterRow flagRow(const char* key, bool* values, int size);
// A counter no code keeps yet (a later build's, or one whose subsystem is not
// built): its values are carried through unchanged.
CounterRow carriedRow(const char* key, int size = 1, int64_t hi = INT32_MAX, bool flags = false);

// Values a player file held that nothing else in this build keeps, by row key:
// the rows of carried counters, values past the end of a row that is longer
// in the file than here, and rows this build does not know. They are written
// back as they were read, so a file from a later build loses nothing here.
using CarriedCounters = std::map<std::string, std::vector<int64_t>>;

const CounterRow* findRow(const CounterTable& table, const std::string& key);

// Value i of a row as it is written: the running game's, or the carried one
// (0 when there is none).
int64_t rowValue(const CounterRow* row, const CarriedCounters* carried, const std::string& key, int i);
// Stores value i read from the file (range-checked) where the row keeps it.
void storeRowValue(const CounterRow* row, CarriedCounters* carried, const std::string& key, int i, int64_t v);

// The running game's counters: the lifetime stats, ores mined, crop
// harvests, achievements, vault coins and every counter a later subsystem
// adds. Adding a counter to the file is one line in this table.
const CounterTable& runningGameCounters();
// What the running game carries between loading and saving its player file.
CarriedCounters& runningGameCarriedCounters();
// Every running-game counter back to 0 and nothing carried: a world entered
// after another starts from its own player file, or from nothing.
void resetRunningGameCounters();

// Value i of a running-game counter by key, as the panels read it: the value
// of the code that keeps it, else the one the player file carried, else 0.
int64_t playerCounter(const std::string& key, int i = 0);
