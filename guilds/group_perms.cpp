#include "guilds/group_perms.h"
#include "guilds/group_perms_hooks.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "core/player_name.h"
#include "core/text_lines.h"
#include "guilds/server_files.h"
#include "world/whole_file.h"

GroupPerms& GroupPerms::get() {
    static GroupPerms instance;
    return instance;
}

namespace {
// Far above any real table (10,000 regions take half a megabyte); a larger
// file is not read at all.
constexpr size_t MAX_FILE_BYTES = 64u << 20;

bool inside(const CuboidRegion& r, glm::ivec3 p) {
    return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y && p.z >= r.min.z &&
           p.z <= r.max.z;
}

// The files keep one record a line and names as single words.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isControlOrSpace(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    return c <= 32 || c == 127;
}
// Empty when the group name can be stored, else the refusal.
const char* groupNameProblem(const std::string& group) {
    if (group.empty()) return GROUP_NAME_EMPTY;
    if (std::any_of(group.begin(), group.end(), isControlOrSpace)) return GROUP_NAME_RULE;
    return nullptr;
}
std::string withoutLineBreaks(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }), s.end());
    return s;
}

// One line of a file, read the way the files are written: a one-character
// tag (the first character that is not white space), then words.
struct LineReader {
    std::string_view rest;
    void skipSpace() {
        while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
    }
    // The next white-space-delimited word; empty at the end of the line.
    std::string_view word() {
        skipSpace();
        size_t n = 0;
        while (n < rest.size() && !isSpace(rest[n])) ++n;
        std::string_view w = rest.substr(0, n);
        rest.remove_prefix(n);
        return w;
    }
    char tag() {
        skipSpace();
        if (rest.empty()) return 0;
        const char t = rest.front();
        rest.remove_prefix(1);
        return t;
    }
    // What follows, less exactly one leading space.
    std::string tail() const {
        std::string_view t = rest;
        if (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        return std::string(t);
    }
};

// A whole decimal word that fits a signed 32-bit integer: an optional '-',
// then digits only ("+5", "6x" and 2147483648 do not).
bool parseInt32(std::string_view w, int& out) {
    if (w.empty() || w.front() == '+') return false;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && end == w.data() + w.size();
}

// Calls f(line) for every line of the text; the last need not end with a line feed.
template <typename F>
void forEachLine(std::string_view text, F f) {
    std::string_view line;
    while (nextLine(text, line)) f(line);
}

void readFile(const std::string& path, const char* name, std::string& out) {
    bool tooLarge = false;
    if (!readWholeFile(path, MAX_FILE_BYTES, out, &tooLarge) && tooLarge)
        std::fprintf(stderr, "GroupPerms: %s is larger than %zu bytes; not read\n", name, MAX_FILE_BYTES);
}
}  // namespace

std::string GroupPerms::worldOf(const std::string& savePath) {
    return withoutLineBreaks(std::filesystem::path(savePath).filename().string());
}

bool GroupPerms::canBuildAt(glm::ivec3 pos, const std::string& player) const {
    for (const CuboidRegion& r : regions) {
        if (!inside(r, pos) || !appliesHere(r)) continue;
        auto g = groups.find(r.group);
        if (g == groups.end()) return false;
        const auto& m = g->second.members;
        return std::find(m.begin(), m.end(), player) != m.end();
    }
    return true;
}

std::string GroupPerms::createGroup(const std::string& group) {
    if (const char* problem = groupNameProblem(group)) return problem;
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
    if (!isValidPlayerName(player)) return PLAYER_NAME_RULE;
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
    if (const char* problem = groupNameProblem(group)) return problem;
    if (!groups.count(group)) return "Group '" + group + "' not found";
    std::string name = withoutLineBreaks(label);
    CuboidRegion r{group, glm::min(a, b), glm::max(a, b), name.empty() ? group : name, playedWorld};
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

void GroupPerms::continueWorldAs(const std::string& newWorld) {
    const std::string to = withoutLineBreaks(newWorld);
    if (!playedWorld.empty() && to != playedWorld) {
        std::vector<CuboidRegion> out;
        out.reserve(regions.size() * 2);
        for (const CuboidRegion& r : regions) {
            out.push_back(r);
            if (r.world == playedWorld) {
                out.push_back(r);
                out.back().world = to;
            }
        }
        regions = std::move(out);
    }
    playedWorld = to;
}

std::string GroupPerms::groupsText() const {
    std::string g;
    for (const auto& [key, grp] : groups) {
        g += "G " + key + "\n";
        for (const auto& m : grp.members) g += "M " + key + " " + m + "\n";
    }
    return g;
}

std::string GroupPerms::regionsText() const {
    // Each run of regions of one world follows a "W" line naming it ("W "
    // alone: every world again). Untagged regions at the start need none, so
    // files without worlds look exactly as before, and readers that skip
    // unknown tags see every region.
    std::string out, world;
    for (const auto& r : regions) {
        if (r.world != world) {
            world = r.world;
            out += "W " + world + "\n";
        }
        out += "R " + r.group + " " + std::to_string(r.min.x) + " " + std::to_string(r.min.y) + " " +
               std::to_string(r.min.z) + " " + std::to_string(r.max.x) + " " + std::to_string(r.max.y) + " " +
               std::to_string(r.max.z) + " " + r.name + "\n";
    }
    return out;
}

size_t GroupPerms::readGroups(std::string_view text) {
    size_t dropped = 0;
    forEachLine(text, [&](std::string_view line) {
        LineReader in{line};
        const char tag = in.tag();
        if (tag == 'G') {
            const std::string group(in.word());
            if (group.empty()) {
                ++dropped;
                return;
            }
            if (!groups.count(group)) groups[group] = PermGroup{group, {}};
        } else if (tag == 'M') {
            const std::string group(in.word()), player(in.word());
            if (player.empty()) {
                ++dropped;
                return;
            }
            auto& grp = groups[group];
            grp.name = group;
            if (std::find(grp.members.begin(), grp.members.end(), player) == grp.members.end())
                grp.members.push_back(player);
        }
        // Empty lines, lines of white space only and other tags are skipped.
    });
    return dropped;
}

size_t GroupPerms::readRegions(std::string_view text) {
    size_t dropped = 0;
    std::string world;
    forEachLine(text, [&](std::string_view line) {
        LineReader in{line};
        const char tag = in.tag();
        // Names never hold line breaks (the writers drop them); a file
        // edited by hand may leave carriage returns inside a line, which a
        // name keeping them would not survive being written and read back.
        if (tag == 'W') {
            world = withoutLineBreaks(in.tail());
            return;
        }
        if (tag != 'R') return;
        CuboidRegion r;
        r.group = std::string(in.word());
        int v[6];
        bool ok = !r.group.empty();
        for (int k = 0; k < 6 && ok; ++k) ok = parseInt32(in.word(), v[k]);
        // A line whose corners do not all read is dropped rather than
        // guarded with made-up corners.
        if (!ok) {
            ++dropped;
            return;
        }
        r.min = glm::ivec3(v[0], v[1], v[2]);
        r.max = glm::ivec3(v[3], v[4], v[5]);
        const std::string label = withoutLineBreaks(in.tail());
        r.name = label.empty() ? r.group : label;
        r.world = world;
        regions.push_back(std::move(r));
    });
    return dropped;
}

bool GroupPerms::save(const std::string& folder) const {
    // A process that does not hold the server files leaves the folder as it is.
    if (!holdsServerFiles()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Each file on its own: one failing does not keep the other from being written.
    const bool groupsOk =
        writeServerFile(folder + "/groups.dat", groupsText(), "GroupPerms: cannot write groups.dat");
    const bool regionsOk =
        writeServerFile(folder + "/regions.dat", regionsText(), "GroupPerms: cannot write regions.dat");
    return groupsOk && regionsOk;
}

void GroupPerms::load(const std::string& folder) {
    std::string text;
    readFile(folder + "/groups.dat", "groups.dat", text);
    if (size_t bad = readGroups(text))
        std::fprintf(stderr, "GroupPerms: dropped %zu unreadable lines of groups.dat\n", bad);
    readFile(folder + "/regions.dat", "regions.dat", text);
    if (size_t bad = readRegions(text))
        std::fprintf(stderr, "GroupPerms: dropped %zu unreadable lines of regions.dat\n", bad);
    std::printf("GroupPerms: loaded %zu groups, %zu regions\n", groups.size(), regions.size());
    std::fflush(stdout);
}

bool GroupPerms::saveIfLoaded() const {
    // Every change of groups or regions ends here, so the players hear of it here.
    g_groupPermsHooks.changed();
    return holdsServerFiles() && save("saves");
}
