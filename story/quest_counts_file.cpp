/*
 * Turns the turn-in counters into one line of JSON and back. Reading clears the globals first,
 * checks the line into local variables and assigns them only at the end, so a refused line leaves
 * zeros and an empty map. The number of distinct givers is not written; it is taken again from the
 * size of the map.
 */
#include "story/quest_counts_file.h"

#include <map>

#include <nlohmann/json.hpp>

#include "story/quest_turn_in.h"

using nlohmann::json;

namespace {
constexpr size_t MAX_TURN_IN_GIVERS = 100000;
constexpr size_t MAX_TURN_IN_NAME = 4096;
constexpr int64_t MAX_TURN_INS = 1000000000;

bool turnInCount(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const int64_t x = v.get<int64_t>();
    // A value too big for int64_t turns negative in the conversion and fails here as well; the
    // upper bound makes the cast to int lossless.
    if (x < 0 || x > MAX_TURN_INS) return false;
    out = static_cast<int>(x);
    return true;
}
}  // namespace

std::string questCountsText() {
    json givers = json::object();
    for (const auto& [name, n] : g_questNPCSet) givers[name] = n;
    const json root{{"sideQuestsCompleted", g_sideQuestsCompleted}, {"givers", std::move(givers)}};
    // Replacement of invalid UTF-8 keeps a name with stray bytes writable.
    return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

void clearQuestCounts() {
    g_sideQuestsCompleted = 0;
    g_questNPCSet.clear();
    g_uniqueQuestNPCs = 0;
}

bool readQuestCountsText(const std::string& line) {
    clearQuestCounts();
    if (line.empty()) return true;
    const json root = json::parse(line, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    int done = 0;
    std::map<std::string, int> givers;
    const auto d = root.find("sideQuestsCompleted");
    if (d == root.end() || !turnInCount(*d, done)) return false;
    const auto g = root.find("givers");
    // A line without givers is accepted and gives the total with no names.
    if (g != root.end()) {
        if (!g->is_object() || g->size() > MAX_TURN_IN_GIVERS) return false;
        for (const auto& [name, n] : g->items()) {
            int c = 0;
            if (name.empty() || name.size() > MAX_TURN_IN_NAME || !turnInCount(n, c)) return false;
            givers[name] = c;
        }
    }
    g_sideQuestsCompleted = done;
    g_questNPCSet = std::move(givers);
    g_uniqueQuestNPCs = static_cast<int>(g_questNPCSet.size());
    return true;
}
