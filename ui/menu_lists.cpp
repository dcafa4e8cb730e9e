#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ui/menu.h"

// The save list ("saves/*.vxl") and the construct list of the front end.

namespace fs = std::filesystem;

namespace {
// Every entry directly in `dir` whose extension is exactly `ext`, as the walk
// yields its path; an unreadable folder gives what was found so far.
std::vector<std::string> listWithExtension(const fs::path& dir, const std::string& ext) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    const fs::directory_iterator end;
    while (!ec && it != end) {
        const fs::path& p = it->path();
        if (p.filename().extension().string() == ext) out.push_back(p.string());
        it.increment(ec);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The per-user construct folder; "constructs" in the working directory when
// HOME is not set.
fs::path constructFolder() {
    const char* home = std::getenv("HOME");
    if (!home) return fs::path("constructs");
    return fs::path(std::string(home) + "/.config/Brackenhold/constructs");
}
}  // namespace

void Menu::refreshSaveList() {
    saveFiles.clear();
    std::error_code ec;
    fs::create_directories("saves", ec);
    saveFiles = listWithExtension("saves", ".vxl");
}

void Menu::refreshConstructList() {
    constructFiles = listWithExtension(constructFolder(), ".vcs");
    // Settings follow positions; new positions start disabled.
    constructSettings.resize(constructFiles.size());
}

std::string Menu::saveDisplayName(const std::string& path) {
    std::string s = path;
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".vxl") == 0) s.resize(s.size() - 4);
    if (s.size() > 6 && s.compare(0, 6, "saves/") == 0) s = s.substr(6);
    return s;
}

std::string Menu::constructDisplayName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}
