/*
 * Fills the save and construct lists from disk and turns their paths into the names shown on
 * screen.
 */
#include <filesystem>
#include <system_error>

#include "ui/frontend/menu.h"
#include "world/constructs/construct_loader.h"
#include "world/dir_listing.h"

// The save list ("saves/*.vxl") and the construct list of the front end.

namespace fs = std::filesystem;

void Menu::refreshSaveList() {
    saveFiles.clear();
    std::error_code ec;
    // The error code overload does not throw when the folder cannot be made; a folder already
    // there is no error.
    fs::create_directories("saves", ec);
    saveFiles = listWithExtension("saves", ".vxl");
}

void Menu::refreshConstructList() {
    // A setting belongs to a position, not a file, so it stays put if the order changes.
    constructFiles = ConstructLoader::listAll();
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
    // Cuts at the last dot only: "a/b.c.txt" becomes "b.c".
    if (dot != std::string::npos) name.resize(dot);
    return name;
}
