/*
 * Turns the server's JSON replies into feed and mod entries, and supplies built-in samples in the
 * same types. Both parsers parse without exceptions, find the array, skip elements that lack what
 * a row needs and build the rest. A mod's archive name comes from its URL or title, and its folder
 * name from the archive name; that folder on disk then decides whether the mod counts as
 * installed.
 */
#include "ui/workshop/workshop_replies.h"
#include "kit/text_layout.h"

#include <filesystem>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::string str(const json& obj, const char* key) {
    const auto it = obj.find(key);
    // The type check comes first because get would throw on a value that is not a string.
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The array under `key` of a JSON object reply, or null when there is none.
const json* replyArray(const json& doc, const char* key) {
    if (!doc.is_object()) return nullptr;
    const auto it = doc.find(key);
    // The pointer leads into doc, so doc must outlive its use.
    return it != doc.end() && it->is_array() ? &*it : nullptr;
}

bool refusedName(const std::string& name) { return name.empty() || name[0] == '.'; }

// Works byte by byte: a two-byte UTF-8 letter becomes two underscores.
std::string printableOnly(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '_';
    return s;
}

}  // namespace

std::vector<FeedEntry> parseFeedReply(const std::string& reply) {
    std::vector<FeedEntry> out;
    if (reply.size() <= 10) return out;
    const json doc = json::parse(reply, nullptr, false);
    // A reply that fails to parse gives a discarded value, which is not an object, so this yields
    // null.
    const json* posts = replyArray(doc, "posts");
    if (!posts) return out;
    for (const json& p : *posts) {
        if (!p.is_object()) continue;
        FeedEntry e{str(p, "username"), str(p, "content")};
        if (e.username.empty() || e.text.empty()) continue;
        const std::string created = str(p, "created_at");
        // Ten characters hold a year-month-day date; a shorter value leaves the text without one.
        if (created.size() > 9) e.text += "  (" + created.substr(0, 10) + ")";
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<ModEntry> parseModsReply(const std::string& reply, const std::string& modsDir) {
    std::vector<ModEntry> out;
    if (reply.size() <= 5) return out;
    const json doc = json::parse(reply, nullptr, false);
    const json* mods = replyArray(doc, "mods");
    if (!mods) return out;
    for (const json& m : *mods) {
        if (!m.is_object()) continue;
        ModEntry e;
        e.title = str(m, "title");
        if (e.title.empty()) continue;
        e.version = str(m, "version");
        e.author = str(m, "username");
        e.description = str(m, "description");
        e.description = cutWithMark(e.description, 52);
        e.downloadUrl = str(m, "download_url");
        e.sha256 = str(m, "sha256");
        e.zipName = modArchiveName(e.downloadUrl, e.title);
        e.folder = modFolderName(e.zipName);
        std::error_code ec;
        // An empty folder name is ruled out first, or the path would name a "linux" entry of
        // modsDir itself. A symbolic link counts as present without being followed.
        if (!e.folder.empty() &&
            std::filesystem::symlink_status(std::filesystem::path(modsDir) / e.folder / "linux", ec).type() !=
                std::filesystem::file_type::not_found &&
            !ec)
            e.state = ModEntry::Installed;
        out.push_back(std::move(e));
    }
    return out;
}

std::string modArchiveName(const std::string& url, const std::string& title) {
    // Without a '?', find gives npos and substr keeps the whole URL. "files/cave.zip?v=2" becomes
    // "files/cave.zip" here and "cave.zip" after the last slash.
    std::string name = url.substr(0, url.find('?'));
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    for (char& c : name)
        if (c == ' ' || c == '/' || c == '\\' || c == '<' || c == '>' || c == '|') c = '_';
    // Empty when the URL ends in '/', for one: the title "Deep Shafts" then gives
    // "Deep_Shafts.zip".
    if (name.empty()) {
        name = title;
        for (char& c : name)
            if (c == ' ' || c == '/' || c == '\\') c = '_';
        name += ".zip";
    }
    name = printableOnly(name);
    return refusedName(name) ? std::string() : name;
}

std::string modFolderName(const std::string& archiveName) {
    std::string folder = archiveName;
    // "cave.zip" has 8 characters and is cut to "cave"; a bare ".zip" is not cut and is refused
    // below for its dot.
    if (folder.size() > 4 && folder.compare(folder.size() - 4, 4, ".zip") == 0)
        folder.resize(folder.size() - 4);
    folder = printableOnly(folder);
    return refusedName(folder) ? std::string() : folder;
}

std::vector<FeedEntry> sampleFeed() {
    return {
        {"Marrowkeeper", "Welcome to the Social Arena! Share your builds and find new mods here."},
        {"Hollin", "Finished a lighthouse on the north cliffs. The beacon circuit took all night."},
        {"Wrenna", "Tip: plant wheat near water and it grows faster than you think."},
        {"Gallowmere", "Anyone up for a fishing tournament this weekend? Bring your best rod."},
    };
}

std::vector<ModEntry> sampleMods() {
    auto mod = [](const char* title, const char* version, const char* author, const char* description) {
        ModEntry m;
        m.title = title;
        m.version = version;
        m.author = author;
        m.description = description;
        // With no URL the name comes from the title, and downloadWorkshopMod fails such a mod at
        // once.
        m.zipName = modArchiveName("", title);
        m.folder = modFolderName(m.zipName);
        return m;
    };
    return {
        mod("Lantern Paths", "1.2", "Hollin", "Glowing stones that light the roads at night."),
        mod("Deep Shafts", "0.9", "Wrenna", "Longer mine shafts with rails and ore carts."),
        mod("Harvest Moon", "2.0", "Gallowmere", "A festival every autumn with prizes for crops."),
        mod("Quiet Skies", "1.0", "Marrowkeeper", "Calmer weather and softer thunder."),
    };
}
