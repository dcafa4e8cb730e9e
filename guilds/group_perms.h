#pragma once
#include <string>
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
    std::string name;  // the label; the group name when none was given
};

// Build groups and regions. Inside a region only the members of its group
// may change blocks; outside every region anybody may, so a world without
// regions is open to everyone. Main thread only.
class GroupPerms {
public:
    static GroupPerms& get();

    std::unordered_map<std::string, PermGroup> groups;
    std::vector<CuboidRegion> regions;  // the first one containing a cell decides
    // Set once the group and region files were read (when hosting began);
    // only then do saves write them, so a single-player run never replaces
    // the server's files with its own few groups.
    bool loadedFromDisk = false;

    bool canBuildAt(glm::ivec3 pos, const std::string& player) const;

    std::string createGroup(const std::string& group);
    // Removes the group and every region that belongs to it.
    std::string deleteGroup(const std::string& group);
    std::string addPlayerToGroup(const std::string& player, const std::string& group);
    std::string removePlayerFromGroup(const std::string& player, const std::string& group);
    std::vector<std::string> playerGroups(const std::string& player) const;
    std::vector<std::string> groupMembers(const std::string& group) const;
    std::string addRegion(const std::string& group, glm::ivec3 a, glm::ivec3 b, const std::string& label);
    std::string removeRegion(int index);

    // folder + "/groups.dat" and folder + "/regions.dat", each written whole
    // (temporary file, then rename). False when either could not be written.
    bool save(const std::string& folder) const;
    // Adds what the two files hold; missing files are skipped.
    void load(const std::string& folder);
    // Saves to "saves" when this process read the files, else does nothing.
    void saveIfLoaded() const;
};
