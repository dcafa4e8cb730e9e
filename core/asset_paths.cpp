#include "core/asset_paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> g_assetFoldersOverride;

std::vector<std::string> assetSearchFolders() {
    if (!g_assetFoldersOverride.empty()) return g_assetFoldersOverride;
    std::vector<std::string> folders{""};
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.is_absolute()) {
        // An installed copy keeps assets/ beside it; a build folder sits
        // inside the tree it was built from, a level or two down.
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            folders.push_back(dir.string());
            if (dir == dir.root_path()) break;
        }
    }
#ifdef DM_SOURCE_DIR
    folders.emplace_back(DM_SOURCE_DIR);
#endif
    return folders;
}

std::string assetPath(const std::string& relative) {
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute()) return relative;
    for (const std::string& folder : assetSearchFolders()) {
        const fs::path candidate = folder.empty() ? rel : fs::path(folder) / rel;
        std::error_code ec;
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    return relative;
}
