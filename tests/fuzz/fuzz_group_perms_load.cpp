// Any bytes as the two group files (before the first NUL byte the groups, after
// it the regions): reading never crashes, keeps only regions whose corners
// parsed, and what it keeps is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "guilds/group_perms.h"

namespace {
bool sameRegion(const CuboidRegion& a, const CuboidRegion& b) {
    return a.group == b.group && a.min == b.min && a.max == b.max && a.name == b.name && a.world == b.world;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t cut = all.find('\0');
    const std::string_view groupsText = all.substr(0, cut);
    const std::string_view regionsText = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);

    GroupPerms first;
    first.readGroups(groupsText);
    first.readRegions(regionsText);
    for (const auto& [key, g] : first.groups) {
        if (key.empty() || g.name != key) std::abort();
        for (const auto& m : g.members)
            if (m.empty()) std::abort();
    }
    for (const CuboidRegion& r : first.regions)
        if (r.group.empty() || r.name.empty() || r.name.find('\n') != std::string::npos) std::abort();

    GroupPerms again;
    if (again.readGroups(first.groupsText()) != 0 || again.readRegions(first.regionsText()) != 0) std::abort();
    if (again.groups.size() != first.groups.size() || again.regions.size() != first.regions.size()) std::abort();
    for (const auto& [key, g] : first.groups) {
        auto it = again.groups.find(key);
        if (it == again.groups.end() || it->second.members != g.members) std::abort();
    }
    for (size_t i = 0; i < first.regions.size(); ++i)
        if (!sameRegion(first.regions[i], again.regions[i])) std::abort();

    // The build check walks what was read without trouble.
    first.playedWorld = first.regions.empty() ? std::string() : first.regions.back().world;
    (void)first.canBuildAt({0, 64, 0}, "Player");
    return 0;
}
