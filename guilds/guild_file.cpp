// The guild file, "saves/guilds.json": the guilds with their leaders, levels
// and members. Colony figures, wars, routes and posts are not kept: a guild
// read back starts its colony afresh.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "guilds/guild_registry.h"
#include "guilds/server_files.h"
#include "world/whole_file.h"

namespace {
// Far more than any number of guilds a game founds; a larger file is not ours.
constexpr size_t GUILD_FILE_MAX_BYTES = size_t(16) << 20;

std::string guildQuoted(const std::string& s) {
    // Bytes that are not UTF-8 cannot be written as a JSON string; they are
    // replaced rather than lose the whole file.
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A field of the right kind, or what a missing one reads as: empty text,
// the number 0, false.
std::optional<std::string> guildText(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

int32_t whole(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return 0;
    if (it->is_number_unsigned()) {
        const auto u = it->get<unsigned long long>();
        return u > static_cast<unsigned long long>(std::numeric_limits<int32_t>::max()) ? 0 : static_cast<int32_t>(u);
    }
    const long long v = it->get<long long>();
    // A number that does not fit is no number at all.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(v);
}

bool isTrue(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_boolean() && it->get<bool>();
}

std::vector<GuildMember> readMembers(const nlohmann::json& guild) {
    std::vector<GuildMember> out;
    const auto it = guild.find("members");
    if (it == guild.end() || !it->is_array()) return out;
    for (const auto& m : *it) {
        if (!m.is_object()) continue;
        GuildMember member;
        member.name = guildText(m, "name").value_or("");
        if (member.name.empty()) continue;  // a nameless member is nobody
        member.rank = whole(m, "rank");
        member.npc = isTrue(m, "npc");
        out.push_back(std::move(member));
    }
    return out;
}

// A guild written without its name goes by its first member's: older files
// were read that way, by the first "name" in the object.
std::string firstMemberName(const nlohmann::json& guild) {
    const auto it = guild.find("members");
    if (it == guild.end() || !it->is_array()) return {};
    for (const auto& m : *it)
        if (m.is_object())
            if (auto n = guildText(m, "name")) return *n;
    return {};
}
}  // namespace

std::string GuildManager::fileText() const {
    std::string out = "[\n";
    bool first = true;
    for (const Guild& g : guilds) {
        if (!first) out += ",\n";
        first = false;
        out += "  {\"id\":" + guildQuoted(g.id) + ",\"name\":" + guildQuoted(g.name) + ",\"leader\":" + guildQuoted(g.leader) +
               ",\"level\":" + std::to_string(g.level) + ",\"xp\":" + std::to_string(g.xp) + ",\"members\":[";
        bool firstMember = true;
        for (const GuildMember& m : g.members) {
            if (!firstMember) out += ",";
            firstMember = false;
            out += "{\"name\":" + guildQuoted(m.name) + ",\"rank\":" + std::to_string(m.rank) +
                   ",\"npc\":" + (m.npc ? "true" : "false") + "}";
        }
        out += "]}";
    }
    out += "\n]\n";
    return out;
}

bool GuildManager::readFile(std::string_view bytes) {
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return false;
    for (const auto& o : doc) {
        if (!o.is_object()) continue;
        Guild g;  // every figure the file does not keep starts as a founded guild's
        g.id = guildText(o, "id").value_or("");
        if (g.id.empty()) continue;
        // A second start of hosting, or an id written twice, adds no twin.
        if (findById(g.id)) continue;
        const auto name = guildText(o, "name");
        g.name = name ? *name : firstMemberName(o);
        g.leader = guildText(o, "leader").value_or("");
        g.level = whole(o, "level");
        g.xp = whole(o, "xp");
        g.members = readMembers(o);
        guilds.push_back(std::move(g));
    }
    return true;
}

bool GuildManager::save(const std::string& dir) const {
    if (!holdsServerFiles()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return writeServerFile(dir + "/" + GUILD_FILE, fileText(), "Guilds: cannot write guilds.json");
}

void GuildManager::load(const std::string& dir) {
    const std::string path = dir + "/" + GUILD_FILE;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::string bytes;
    bool tooLarge = false;
    if (!readWholeFile(path, GUILD_FILE_MAX_BYTES, bytes, &tooLarge)) {
        if (tooLarge)
            std::fprintf(stderr, "Guilds: %s is larger than %zu bytes; not read\n", path.c_str(), GUILD_FILE_MAX_BYTES);
        else
            std::fprintf(stderr, "Guilds: %s cannot be read; no guilds loaded\n", path.c_str());
        return;
    }
    if (!readFile(bytes)) std::fprintf(stderr, "Guilds: %s is not a list of guilds; nothing read from it\n", path.c_str());
}

bool GuildManager::saveIfHeld() const {
    if (!holdsServerFiles()) return false;
    return save("saves");
}
