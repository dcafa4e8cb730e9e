/*
 * Writes the quest log as a JSON array with one object per giver, and reads it back. The keys the
 * writer uses must match those the reader asks for, since one missing key refuses the whole line;
 * a new step field therefore belongs in both stepJson and readStep. Reading goes through small
 * getters that throw on bad input, and the entries gather in a local map that replaces the
 * caller's log only once the whole line has passed.
 */
#include "story/quest_log_file.h"

#include <cmath>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

constexpr size_t MAX_ENTRIES = 4096;
constexpr size_t MAX_STEPS = 1024;
constexpr size_t MAX_TEXT = 4096;
// Fits a 32-bit int, so counts checked against it can be cast to int32_t without loss.
constexpr int64_t MAX_COUNT = 1000000000;

json vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

json stepJson(const QuestStep& s) {
    return json{{"description", s.description}, {"kind", s.kind},
                {"item", s.item},               {"block", s.block},
                {"requiredCount", s.requiredCount}, {"countDone", s.countDone},
                {"target", vec(s.target)},      {"targetName", s.targetName},
                {"markerPlaced", s.markerPlaced}, {"markerColor", vec(s.markerColor)},
                {"mob", s.mob},                 {"killCount", s.killCount},
                {"killsDone", s.killsDone},     {"skill", s.skill},
                {"targetLevel", s.targetLevel}, {"timeLimit", s.timeLimit},
                {"timeUsed", s.timeUsed},       {"timerRunning", s.timerRunning},
                {"findName", s.findName}};
}

// Each getter throws on a missing key, a wrong type or a value out of range;
// the caller refuses the whole line then.
struct Bad {};

// The caller picks lo and hi to fit the field it casts to, so the cast cannot change the value: an
// item of 256 is refused here instead of becoming 0. A missing key throws json::exception from
// at(), not Bad.
int64_t integer(const json& o, const char* key, int64_t lo, int64_t hi) {
    const json& v = o.at(key);
    if (!v.is_number_integer()) throw Bad{};
    const int64_t x = v.get<int64_t>();
    if (x < lo || x > hi) throw Bad{};
    return x;
}
// Takes the value itself rather than a key, so it serves both plain fields and the elements of a
// vector. Whole numbers pass too: 30 and 30.0 read the same.
float real(const json& v) {
    if (!v.is_number()) throw Bad{};
    const double x = v.get<double>();
    if (!std::isfinite(x) || std::fabs(x) > 1e9) throw Bad{};
    return static_cast<float>(x);
}
std::string text(const json& o, const char* key) {
    const json& v = o.at(key);
    // The limit counts bytes, not characters, so a name in a multi-byte script reaches it sooner.
    if (!v.is_string() || v.get_ref<const std::string&>().size() > MAX_TEXT) throw Bad{};
    return v.get<std::string>();
}
glm::vec3 vec3(const json& o, const char* key) {
    const json& v = o.at(key);
    if (!v.is_array() || v.size() != 3) throw Bad{};
    return glm::vec3(real(v[0]), real(v[1]), real(v[2]));
}

QuestStep readStep(const json& o) {
    if (!o.is_object()) throw Bad{};
    QuestStep s;
    s.description = text(o, "description");
    s.kind = static_cast<uint8_t>(integer(o, "kind", 0, 6));
    s.item = static_cast<uint8_t>(integer(o, "item", 0, 255));
    s.block = static_cast<uint16_t>(integer(o, "block", 0, 65535));
    s.requiredCount = static_cast<int32_t>(integer(o, "requiredCount", -MAX_COUNT, MAX_COUNT));
    s.countDone = static_cast<int32_t>(integer(o, "countDone", -MAX_COUNT, MAX_COUNT));
    s.target = vec3(o, "target");
    s.targetName = text(o, "targetName");
    s.markerPlaced = static_cast<uint8_t>(integer(o, "markerPlaced", 0, 1));
    s.markerColor = vec3(o, "markerColor");
    s.mob = static_cast<uint8_t>(integer(o, "mob", 0, 255));
    s.killCount = static_cast<int32_t>(integer(o, "killCount", -MAX_COUNT, MAX_COUNT));
    s.killsDone = static_cast<int32_t>(integer(o, "killsDone", -MAX_COUNT, MAX_COUNT));
    s.skill = static_cast<uint8_t>(integer(o, "skill", 0, 255));
    s.targetLevel = static_cast<int32_t>(integer(o, "targetLevel", -MAX_COUNT, MAX_COUNT));
    s.timeLimit = real(o.at("timeLimit"));
    s.timeUsed = real(o.at("timeUsed"));
    s.timerRunning = static_cast<uint8_t>(integer(o, "timerRunning", 0, 1));
    s.findName = text(o, "findName");
    return s;
}

}  // namespace

// The entries come out in the map's own order, which is unspecified; the reader does not depend on
// it.
std::string questLogText(const std::unordered_map<std::string, QuestDef>& log) {
    json entries = json::array();
    for (const auto& [giver, q] : log) {
        json steps = json::array();
        for (const QuestStep& s : q.steps) steps.push_back(stepJson(s));
        entries.push_back({{"giver", giver},
                           {"title", q.title},
                           {"rewardCoins", q.rewardCoins},
                           {"rewardItem", q.rewardItem},
                           {"rewardItemCount", q.rewardItemCount},
                           {"rewardXp", q.rewardXp},
                           {"status", q.status},
                           {"currentStep", q.currentStep},
                           {"steps", std::move(steps)}});
    }
    // Replacement of invalid UTF-8 keeps a name with stray bytes writable.
    return entries.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool readQuestLogText(const std::string& line, std::unordered_map<std::string, QuestDef>& log) {
    // Cleared before any check, so each early return below leaves the log empty.
    log.clear();
    if (line.empty()) return true;
    // The false turns off exceptions for malformed text; the parser returns a discarded value
    // instead, tested on the next line.
    const json root = json::parse(line, nullptr, false);
    if (root.is_discarded() || !root.is_array() || root.size() > MAX_ENTRIES) return false;
    std::unordered_map<std::string, QuestDef> read;
    try {
        for (const json& e : root) {
            if (!e.is_object()) throw Bad{};
            QuestDef q;
            q.title = text(e, "title");
            q.rewardCoins = static_cast<int32_t>(integer(e, "rewardCoins", -MAX_COUNT, MAX_COUNT));
            q.rewardItem = static_cast<uint8_t>(integer(e, "rewardItem", 0, 255));
            q.rewardItemCount = static_cast<int32_t>(integer(e, "rewardItemCount", -MAX_COUNT, MAX_COUNT));
            q.rewardXp = static_cast<int32_t>(integer(e, "rewardXp", -MAX_COUNT, MAX_COUNT));
            q.status = static_cast<uint8_t>(integer(e, "status", 0, 4));
            const json& steps = e.at("steps");
            if (!steps.is_array() || steps.size() > MAX_STEPS) throw Bad{};
            // The steps must be read before currentStep, whose upper bound is their number: with
            // three steps, 0 to 3 pass and 4 is refused.
            for (const json& s : steps) q.steps.push_back(readStep(s));
            // The step index may stand one past the last step (a quest done).
            q.currentStep = static_cast<int32_t>(integer(e, "currentStep", 0, static_cast<int64_t>(q.steps.size())));
            // A giver named twice makes emplace fail, and the whole line is refused rather than
            // one of the two entries silently winning.
            if (!read.emplace(text(e, "giver"), std::move(q)).second) throw Bad{};
        }
    } catch (const Bad&) {
        return false;
    } catch (const json::exception&) {
        // Reached when at() finds no such key, for example in an entry without "steps".
        return false;
    }
    log = std::move(read);
    return true;
}
