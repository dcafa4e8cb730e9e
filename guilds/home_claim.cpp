/*
 * Turns a deed into a claimed home and back, and answers who may break the deed or stay inside. A
 * claim takes two steps: planHome works out the box and a possible refusal without changing groups
 * or homes, then claimHome writes the plan into the build groups and g_homes. claimHome does not
 * look at the refusal, so its caller must do so first. Homes are found by walking g_homes and
 * comparing deed cells, as the table is keyed by owner.
 */
#include "guilds/home_claim.h"

#include <cmath>

#include "guilds/group_perms.h"
#include "guilds/home_data.h"
#include "guilds/home_rules.h"
#include "world/world.h"

namespace {
// Inclusive boxes meet when their ranges share a cell on all three axes: one ending at x 10 meets
// one starting at 10, but not one starting at 11.
bool boxesMeet(glm::ivec3 a0, glm::ivec3 a1, glm::ivec3 b0, glm::ivec3 b1) {
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}
}  // namespace

HomePlan planHome(World* world, const GroupPerms& gp, const std::string& owner, glm::ivec3 deed) {
    HomePlan plan;
    plan.enclosed = scanEnclosedVolume(world, deed, 3000, plan.min, plan.max);
    if (!plan.enclosed) {
        // A failed scan leaves the box untouched, so it is set here. Both ends are inclusive: 21
        // cells along x and z, and 11 upward from the deed's own level.
        plan.min = glm::ivec3(deed.x - 10, deed.y, deed.z - 10);
        plan.max = glm::ivec3(deed.x + 10, deed.y + 10, deed.z + 10);
    }
    const std::string own = "home_" + owner;
    for (const CuboidRegion& r : gp.regions) {
        if (r.group == own || !gp.appliesHere(r)) continue;
        if (boxesMeet(plan.min, plan.max, r.min, r.max)) {
            plan.refusal = HOME_OVERLAP_TEXT;
            break;
        }
    }
    return plan;
}

std::vector<HomeNotice> claimHome(World* world, GroupPerms& gp, const std::string& owner, glm::ivec3 deed,
                                  const HomePlan& plan) {
    std::vector<HomeNotice> out;
    // A second deed moves the home; the old group takes its region with it.
    if (auto old = g_homes.find(owner); old != g_homes.end()) {
        // The old group goes before the new one is made, since both normally bear the same name.
        // Guests of the old home are not carried over.
        gp.deleteGroup(old->second.guestGroup);
        g_homes.erase(old);
    }
    if (plan.enclosed)
        out.push_back({"Home claimed! Enclosed volume detected.", 4.0f, 0.5f, 1.0f, 0.5f});
    else
        out.push_back({"Home claimed (open area \xE2\x80\x94 20x10x20 region)", 4.0f, 0.9f, 0.75f, 0.2f});
    const std::string group = "home_" + owner;
    gp.createGroup(group);
    gp.addPlayerToGroup(owner, group);
    gp.addRegion(group, plan.min, plan.max, owner + "'s Home");
    HomeData home;
    home.deedPos = deed;
    home.regionMin = plan.min;
    home.regionMax = plan.max;
    home.returnPos = glm::vec3(deed.x + 0.5f, deed.y + 1.0f, deed.z + 0.5f);
    home.guestGroup = group;
    // Relies on the region just added being the last in the list.
    home.regionIndex = static_cast<int32_t>(gp.regions.size()) - 1;  // kept for the player file only
    home.locked = false;
    g_homes[owner] = home;
    gp.saveIfLoaded();
    const int score = calcDecorScore(world, plan.min, plan.max);
    out.push_back({std::string("Home type: ") + homeTitle(score) +
                       " | Use /home to return, /home invite <player> to share",
                   5.0f, 0.8f, 0.9f, 1.0f});
    return out;
}

std::optional<HomeNotice> unclaimHomeAt(GroupPerms& gp, glm::ivec3 deed) {
    for (auto it = g_homes.begin(); it != g_homes.end(); ++it) {
        if (it->second.deedPos != deed) continue;
        // The home's region belongs to its group; deleting the group removes
        // it. The stored region index may name someone else's region by now.
        gp.deleteGroup(it->second.guestGroup);
        // The erase invalidates the iterator, so the group's name is used before it and the loop
        // is left right after.
        g_homes.erase(it);
        gp.saveIfLoaded();
        return HomeNotice{"Home deed removed \xE2\x80\x94 region unclaimed.", 3.5f, 1.0f, 0.5f, 0.2f};
    }
    return std::nullopt;
}

std::string deedOwnerAt(glm::ivec3 cell) {
    for (const auto& [owner, home] : g_homes)
        if (home.deedPos == cell) return owner;
    return {};
}

// A cell without a home's deed refuses nobody. An empty actor never counts as the owner, so only
// the privilege flag lets it through.
bool deedRefuses(glm::ivec3 cell, const std::string& actor, bool privilegedActor) {
    for (const auto& [owner, home] : g_homes)
        if (home.deedPos == cell) return !(privilegedActor || (!actor.empty() && owner == actor));
    return false;
}

bool insideHome(const HomeData& home, glm::ivec3 c) {
    return c.x >= home.regionMin.x && c.x <= home.regionMax.x && c.y >= home.regionMin.y &&
           c.y <= home.regionMax.y && c.z >= home.regionMin.z && c.z <= home.regionMax.z;
}

bool mayStayInHome(const std::string& owner, const std::string& player, const std::vector<std::string>& guests) {
    if (player == owner) return true;
    for (const std::string& g : guests)
        if (g == player) return true;
    return false;
}

glm::vec3 lockedHomeExit(World* world, const HomeData& home, float feetY) {
    // The box of an enclosed room holds only its open cells, with the wall at min - 1; two cells
    // out from the corner is therefore past it.
    const int x = home.regionMin.x - 2, z = home.regionMin.z - 2;
    int y = static_cast<int>(std::floor(feetY));
    // Cells outside the world's height count as clear, as does everything without a world, so the
    // search can stop at the top of the world.
    auto clear = [&](int cy) {
        if (!world || !inWorldHeight(cy)) return true;
        return !World::isSolidType(world->getBlock(x, cy, z));
    };
    // Feet at 64.3 start the search at 64; if 64 and 65 are solid and 66 and 67 are clear, the
    // exit is at 66. A height below the world starts at 0.
    if (y < 0) y = 0;
    while (y < CHUNK_H && !(clear(y) && clear(y + 1))) ++y;
    return glm::vec3(x + 0.5f, static_cast<float>(y), z + 0.5f);
}

std::string lockedHomeText(const std::string& owner) { return owner + "'s home is locked. You cannot enter."; }
