// Any bytes as the guild file: reading never crashes, every guild it keeps
// has an id and only named members, ids are not repeated, and what it keeps
// is written and read back unchanged, one guild a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "guilds/guild_registry.h"

namespace {
bool same(const std::vector<Guild>& a, const std::vector<Guild>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const Guild &x = a[i], &y = b[i];
        if (x.id != y.id || x.name != y.name || x.leader != y.leader || x.level != y.level || x.xp != y.xp ||
            x.members.size() != y.members.size())
            return false;
        for (size_t k = 0; k < x.members.size(); ++k)
            if (x.members[k].name != y.members[k].name || x.members[k].rank != y.members[k].rank ||
                x.members[k].npc != y.members[k].npc)
                return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GuildManager& gm = GuildManager::get();
    gm.guilds.clear();
    if (!gm.readFile(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (!gm.guilds.empty()) std::abort();  // a refused file adds nothing
        return 0;
    }
    std::set<std::string> ids;
    for (const Guild& g : gm.guilds) {
        if (g.id.empty() || !ids.insert(g.id).second) std::abort();
        for (const GuildMember& m : g.members)
            if (m.name.empty()) std::abort();
    }
    const std::vector<Guild> first = gm.guilds;
    const std::string text = gm.fileText();
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (lines != 2 + (first.empty() ? 1 : first.size())) std::abort();
    gm.guilds.clear();
    if (!gm.readFile(text) || !same(gm.guilds, first)) std::abort();
    return 0;
}
