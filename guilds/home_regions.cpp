/*
 * Walks the home records and rebuilds whatever group or region is lacking, then points each record
 * at its region. The group comes first because the region is added under its name.
 */
#include "guilds/home_regions.h"

#include <algorithm>

#include "guilds/group_perms.h"

void restoreHomeRegions(GroupPerms& gp, std::unordered_map<std::string, HomeData>& homes) {
    for (auto& entry : homes) {
        // Named references, not a structured binding: lambdas below capture them.
        const std::string& owner = entry.first;
        HomeData& home = entry.second;
        if (home.guestGroup.empty()) continue;
        // createGroup reports by text, so success is read from its first word; on failure the home
        // is skipped and its index stays as it was.
        if (!gp.groups.count(home.guestGroup)) {
            // The guests were kept with the group; only the owner is known here.
            if (!gp.createGroup(home.guestGroup).starts_with("Created")) continue;
            gp.addPlayerToGroup(owner, home.guestGroup);
        }
        // Sorting the corners lets a record with swapped ends still match its region.
        const glm::ivec3 lo = glm::min(home.regionMin, home.regionMax), hi = glm::max(home.regionMin, home.regionMax);
        const auto& rs = gp.regions;
        auto found = std::find_if(rs.begin(), rs.end(), [&](const CuboidRegion& r) {
            return r.group == home.guestGroup && r.min == lo && r.max == hi && gp.appliesHere(r);
        });
        if (found == rs.end()) {
            const size_t before = rs.size();
            gp.addRegion(home.guestGroup, lo, hi, owner + "'s Home");
            // An unchanged size means no region was added, so there is nothing to point at.
            if (rs.size() == before) continue;
            // Adding may have moved the vector's storage, so the iterator is taken anew.
            found = rs.end() - 1;
        }
        home.regionIndex = static_cast<int32_t>(found - rs.begin());
    }
}
