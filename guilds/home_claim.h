#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class World;
class GroupPerms;

// The one road of a home's claim and removal, taken by the local player's
// clicks and by the host for a joined player's deed alike.

inline constexpr const char* HOME_OVERLAP_TEXT = "This area overlaps another player's claim.";

// A line for the owner: a notice on this screen, a console line for a
// joined player.
struct HomeNotice {
    std::string text;
    float seconds = 4.0f;
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

// What a deed at `deed` would claim. Worked out before the deed is set: the
// deed's cell counts as wall, so the room is the one it will have after.
struct HomePlan {
    bool enclosed = false;
    glm::ivec3 min{0}, max{0};
    std::string refusal;  // empty when the area may be claimed
};
// An area that reaches into a region of another group (of this world) is
// refused; the owner's own earlier home is moved, so it does not count.
HomePlan planHome(World* world, const GroupPerms& gp, const std::string& owner, glm::ivec3 deed);

// Claims the planned area for `owner` (removing an earlier home of theirs):
// the group "home_" + owner with the owner in it, the region owner + "'s
// Home", the record in g_homes; the group files are saved. The notices for
// the owner, in order.
std::vector<HomeNotice> claimHome(World* world, GroupPerms& gp, const std::string& owner, glm::ivec3 deed,
                                  const HomePlan& plan);

// Removes the home whose deed stands at the cell, whoever owns it: its group
// goes, and its regions with it. The notice, or none when no home is there.
std::optional<HomeNotice> unclaimHomeAt(GroupPerms& gp, glm::ivec3 deed);

// The owner of the home whose deed stands at the cell; empty when none.
std::string deedOwnerAt(glm::ivec3 cell);

// Only the owner breaks a home's deed, or a privileged player (a moderator
// or higher on the host). True when `actor` ("" for none) may not.
bool deedRefuses(glm::ivec3 cell, const std::string& actor, bool privilegedActor);

struct HomeData;

// Whether the cell lies in the home's area (inclusive).
bool insideHome(const HomeData& home, glm::ivec3 cell);
// Who may stay in a locked home: its owner and the members of its guest group.
bool mayStayInHome(const std::string& owner, const std::string& player, const std::vector<std::string>& guests);
// Where an intruder of a locked home is put (the feet): the column of cell
// (min.x - 2, min.z - 2), from the intruder's height up to the first cell
// with room to stand, feet and head clear of solid blocks.
glm::vec3 lockedHomeExit(World* world, const HomeData& home, float feetY);
// The one notice an intruder sees.
std::string lockedHomeText(const std::string& owner);
