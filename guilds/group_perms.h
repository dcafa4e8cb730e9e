#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

// A named build group: the players allowed to build in its regions.
struct PermGroup {
    std::string name;
    std::vector<std::string> members;
};

// A box of the world (inclusive corners) that only its group may change.
struct CuboidRegion {
    std::string group;
    glm::ivec3 min{0};
    glm::ivec3 max{0};
    std::string name;   // the label; the group name when none was given
    std::string world;  // the world file's name it was made in; empty: every world
};

// Build groups and regions. Inside a region only the members of its group
// may change blocks; outside every region anybody may, so a world without
// regions is open to everyone. Main thread only.
class GroupPerms {
public:
    static GroupPerms& get();

    std::unordered_map<std::string, PermGroup> groups;
    // Every world's regions; the first one containing a cell decides, among
    // those of the world being played and the untagged ones.
    std::vector<CuboidRegion> regions;
    // The world being played, by its world file's name (worldOf); new regions
    // are made for it. Empty: no world known, regions are made for every world.
    std::string playedWorld;

    // The name a world is known by: the last part of its save path.
    static std::string worldOf(const std::string& savePath);
    // Whether a region counts in the world being played.
    bool appliesHere(const CuboidRegion& r) const { return r.world.empty() || r.world == playedWorld; }

    bool canBuildAt(glm::ivec3 pos, const std::string& player) const;

    // Names that the files could not carry (empty ones, white space, control
    // characters; players outside isValidPlayerName) are refused.
    std::string createGroup(const std::string& group);
    // Removes the group and every region that belongs to it.
    std::string deleteGroup(const std::string& group);
    std::string addPlayerToGroup(const std::string& player, const std::string& group);
    std::string removePlayerFromGroup(const std::string& player, const std::string& group);
    std::vector<std::string> playerGroups(const std::string& player) const;
    std::vector<std::string> groupMembers(const std::string& group) const;
    // For the world being played; the label loses its line breaks.
    std::string addRegion(const std::string& group, glm::ivec3 a, glm::ivec3 b, const std::string& label);
    std::string removeRegion(int index);
    // SAVE AS: the world being played goes on under a new name. Its regions
    // are copied to that name, each right after its original so that the
    // first-region-decides order stays; the old name keeps its own.
    void continueWorldAs(const std::string& newWorld);

    // folder + "/groups.dat" and folder + "/regions.dat", each written whole
    // through writeServerFile, so only in a process that holds the server
    // files. One failing does not stop the other. False when either was not written.
    bool save(const std::string& folder) const;
    // Adds what the two files hold; missing files are skipped; prints the count line.
    void load(const std::string& folder);
    // Saves to "saves" in a process that holds the server files; false when
    // nothing was written (not held, or the files could not be written).
    bool saveIfLoaded() const;

    // The two files' texts, and their readers, which add to what is held and
    // return the number of lines dropped as unreadable.
    std::string groupsText() const;
    std::string regionsText() const;
    size_t readGroups(std::string_view text);
    size_t readRegions(std::string_view text);
};

// The messages of the name rules.
inline constexpr const char* GROUP_NAME_EMPTY = "Group name cannot be empty";
inline constexpr const char* GROUP_NAME_RULE = "Group names cannot hold spaces or control characters";
