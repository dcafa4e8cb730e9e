#include "guilds/group_perms.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

GroupPerms& GroupPerms::get() {
    static GroupPerms instance;
    return instance;
}

namespace {
bool inside(const CuboidRegion& r, glm::ivec3 p) {
    return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y && p.z >= r.min.z &&
           p.z <= r.max.z;
}

bool writeWhole(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f << text;
        f.flush();
        if (!f) {
            f.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::remove(tmp.c_str());
    return !ec;
}
}  // namespace

bool GroupPerms::canBuildAt(glm::ivec3 pos, const std::string& player) const {
    for (const CuboidRegion& r : regions) {
        if (!inside(r, pos)) continue;
        auto g = groups.find(r.group);
        if (g == groups.end()) return false;
        const auto& m = g->second.members;
        return std::find(m.begin(), m.end(), player) != m.end();
    }
    return true;
}

std::string GroupPerms::createGroup(const std::string& group) {
    if (group.empty()) return "Group name cannot be empty";
    if (groups.count(group)) return "Group '" + group + "' already exists";
    groups[group] = PermGroup{group, {}};
    return "Created group '" + group + "'";
}

std::string GroupPerms::deleteGroup(const std::string& group) {
    if (!groups.erase(group)) return "Group '" + group + "' not found";
    regions.erase(std::remove_if(regions.begin(), regions.end(),
                                 [&](const CuboidRegion& r) { return r.group == group; }),
                  regions.end());
    return "Deleted group '" + group + "'";
}

std::string GroupPerms::addPlayerToGroup(const std::string& player, const std::string& group) {
    auto g = groups.find(group);
    if (g == groups.end()) return "Group '" + group + "' not found";
    auto& m = g->second.members;
    if (std::find(m.begin(), m.end(), player) != m.end()) return player + " is already in group '" + group + "'";
    m.push_back(player);
    return "Added " + player + " to group '" + group + "'";
}

std::string GroupPerms::removePlayerFromGroup(const std::string& player, const std::string& group) {
    auto g = groups.find(group);
    if (g == groups.end()) return "Group '" + group + "' not found";
    auto& m = g->second.members;
    auto it = std::find(m.begin(), m.end(), player);
    if (it == m.end()) return player + " is not in group '" + group + "'";
    m.erase(it);
    return "Removed " + player + " from group '" + group + "'";
}

std::vector<std::string> GroupPerms::playerGroups(const std::string& player) const {
    std::vector<std::string> out;
    for (const auto& [key, g] : groups)
        if (std::find(g.members.begin(), g.members.end(), player) != g.members.end()) out.push_back(key);
    return out;
}

std::vector<std::string> GroupPerms::groupMembers(const std::string& group) const {
    auto g = groups.find(group);
    return g == groups.end() ? std::vector<std::string>{} : g->second.members;
}

std::string GroupPerms::addRegion(const std::string& group, glm::ivec3 a, glm::ivec3 b, const std::string& label) {
    if (!groups.count(group)) return "Group '" + group + "' not found";
    CuboidRegion r{group, glm::min(a, b), glm::max(a, b), label.empty() ? group : label};
    regions.push_back(r);
    char buf[256];
    std::snprintf(buf, sizeof buf, "Region '%s' [%d,%d,%d to %d,%d,%d] assigned to group '%s'", r.name.c_str(),
                  r.min.x, r.min.y, r.min.z, r.max.x, r.max.y, r.max.z, group.c_str());
    return buf;
}

std::string GroupPerms::removeRegion(int index) {
    if (index < 0 || index >= static_cast<int>(regions.size())) return "Invalid region index";
    std::string label = regions[index].name;
    regions.erase(regions.begin() + index);
    return "Removed region '" + label + "'";
}

bool GroupPerms::save(const std::string& folder) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string g;
    for (const auto& [key, grp] : groups) {
        g += "G " + key + "\n";
        for (const auto& m : grp.members) g += "M " + key + " " + m + "\n";
    }
    bool ok = true;
    if (!writeWhole(folder + "/groups.dat", g)) {
        std::fputs("GroupPerms: cannot write groups.dat\n", stderr);
        ok = false;
    }
    std::string r;
    for (const auto& reg : regions) {
        r += "R " + reg.group + " " + std::to_string(reg.min.x) + " " + std::to_string(reg.min.y) + " " +
             std::to_string(reg.min.z) + " " + std::to_string(reg.max.x) + " " + std::to_string(reg.max.y) + " " +
             std::to_string(reg.max.z) + " " + reg.name + "\n";
    }
    if (!writeWhole(folder + "/regions.dat", r)) {
        std::fputs("GroupPerms: cannot write regions.dat\n", stderr);
        ok = false;
    }
    return ok;
}

void GroupPerms::load(const std::string& folder) {
    std::string line;
    if (std::ifstream f(folder + "/groups.dat"); f) {
        while (std::getline(f, line)) {
            std::istringstream in(line);
            char tag = 0;
            if (!(in >> tag)) continue;
            std::string group, player;
            if (tag == 'G') {
                in >> group;
                if (!groups.count(group)) groups[group] = PermGroup{group, {}};
            } else if (tag == 'M') {
                in >> group >> player;
                auto& grp = groups[group];
                grp.name = group;
                if (std::find(grp.members.begin(), grp.members.end(), player) == grp.members.end())
                    grp.members.push_back(player);
            }
        }
    }
    if (std::ifstream f(folder + "/regions.dat"); f) {
        while (std::getline(f, line)) {
            std::istringstream in(line);
            char tag = 0;
            if (!(in >> tag) || tag != 'R') continue;
            CuboidRegion r;
            // A line whose six corners do not all read is dropped rather than
            // guarded with made-up corners.
            if (!(in >> r.group >> r.min.x >> r.min.y >> r.min.z >> r.max.x >> r.max.y >> r.max.z)) continue;
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            r.name = rest.empty() ? r.group : rest;
            regions.push_back(r);
        }
    }
    loadedFromDisk = true;
    std::printf("GroupPerms: loaded %zu groups, %zu regions\n", groups.size(), regions.size());
}

void GroupPerms::saveIfLoaded() const {
    if (loadedFromDisk) save("saves");
}
