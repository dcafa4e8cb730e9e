#include "guilds/reputation.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "guilds/server_files.h"
#include "world/whole_file.h"

Reputation* g_rep = nullptr;

namespace {
// Far more than any number of names a game meets; a larger file is not ours.
constexpr size_t REPUTATION_MAX_BYTES = size_t(16) << 20;

int32_t clampScore(long long s) {
    return static_cast<int32_t>(std::clamp<long long>(s, REPUTATION_MIN, REPUTATION_MAX));
}

// A JSON number as a whole number within lo..hi (fractions dropped); nothing
// for any other value.
std::optional<long long> reputationWholeNumber(const nlohmann::json& v, long long lo, long long hi) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            return u > static_cast<unsigned long long>(hi) ? hi : static_cast<long long>(u);
        }
        return std::clamp(v.get<long long>(), lo, hi);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d <= static_cast<double>(lo)) return lo;
        if (d >= static_cast<double>(hi)) return hi;
        return static_cast<long long>(d);
    }
    return std::nullopt;
}

bool flag(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_boolean() && it->get<bool>();
}

std::string reputationQuoted(const std::string& name) {
    // Bytes that are not UTF-8 cannot be written as a JSON string; they are
    // replaced rather than lose the whole file.
    return nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

Reputation& Reputation::get() {
    if (!g_rep) g_rep = new Reputation();  // never freed: read until the process ends
    return *g_rep;
}

void Reputation::addScore(const std::string& name, int delta) {
    ReputationEntry& e = entries[name];
    e.score = clampScore(static_cast<long long>(e.score) + delta);
}

bool Reputation::read(std::string_view text) {
    const nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    // A name written twice has already been settled by the parser: the last
    // object counts.
    for (const auto& [name, o] : doc.items()) {
        if (!o.is_object()) continue;
        ReputationEntry& e = entries[name];
        const auto score = o.find("score");
        e.score = score == o.end() ? 0 : clampScore(reputationWholeNumber(*score, REPUTATION_MIN, REPUTATION_MAX).value_or(0));
        e.thief = flag(o, "thief");
        e.bounty = flag(o, "bounty");
        const auto coins = o.find("bountyCoins");
        // Coins that do not fit the record read as none, not as a made-up amount.
        std::optional<long long> c;
        if (coins != o.end()) c = reputationWholeNumber(*coins, INT64_MIN, INT64_MAX);
        e.bountyCoins = c && *c >= INT32_MIN && *c <= INT32_MAX ? static_cast<int32_t>(*c) : 0;
    }
    return true;
}

void Reputation::load(const std::string& dir) {
    const std::string path = dir + "/" + REPUTATION_FILE;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string text;
    bool tooLarge = false;
    if (!readWholeFile(path, REPUTATION_MAX_BYTES, text, &tooLarge)) {
        if (tooLarge)
            std::fprintf(stderr, "Reputation: %s is larger than %zu bytes; not read\n", path.c_str(), REPUTATION_MAX_BYTES);
        return;
    }
    if (!read(text)) std::fprintf(stderr, "Reputation: %s is not a JSON object; nothing read from it\n", path.c_str());
}

std::string Reputation::text() const {
    std::vector<const std::pair<const std::string, ReputationEntry>*> sorted;
    sorted.reserve(entries.size());
    for (const auto& kv : entries) sorted.push_back(&kv);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    std::string out = "{\n";
    bool first = true;
    for (const auto* kv : sorted) {
        if (!first) out += ",\n";
        first = false;
        const ReputationEntry& e = kv->second;
        out += "  " + reputationQuoted(kv->first) + ":{\"score\":" + std::to_string(e.score) +
               ",\"thief\":" + (e.thief ? "true" : "false") + ",\"bounty\":" + (e.bounty ? "true" : "false") +
               ",\"bountyCoins\":" + std::to_string(e.bountyCoins) + "}";
    }
    out += "\n}\n";
    return out;
}

bool Reputation::save(const std::string& dir) const {
    if (!holdsServerFiles()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return writeServerFile(dir + "/" + REPUTATION_FILE, text(), "Reputation: cannot write reputation.json");
}
