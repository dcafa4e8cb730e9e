// Any bytes as the reputation file: reading never crashes, every score it
// keeps is within -1000..1000, and what it keeps is written and read back
// unchanged, one entry a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "guilds/reputation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reputation& rep = Reputation::get();
    rep.entries.clear();
    if (!rep.read(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!rep.entries.empty()) std::abort();  // a refused file adds nothing
        return 0;
    }
    for (const auto& [name, e] : rep.entries)
        if (e.score < REPUTATION_MIN || e.score > REPUTATION_MAX) std::abort();
    const auto first = rep.entries;
    const std::string text = rep.text();
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (lines != 2 + (first.empty() ? 1 : first.size())) std::abort();
    rep.entries.clear();
    if (!rep.read(text) || rep.entries.size() != first.size()) std::abort();
    for (const auto& [name, e] : first) {
        const auto it = rep.entries.find(name);
        if (it == rep.entries.end()) std::abort();
        const ReputationEntry& b = it->second;
        if (b.score != e.score || b.thief != e.thief || b.bounty != e.bounty || b.bountyCoins != e.bountyCoins)
            std::abort();
    }
    return 0;
}
