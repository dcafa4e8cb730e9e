#pragma once
// A fresh working directory with an empty assets/Textures/, so a test chooses
// which atlas files the game finds; the old working directory comes back and
// the scratch one is removed at the end. Needs DM_SOURCE_DIR (the source tree).
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/asset_paths.h"

struct ScratchAssetsDir {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir;
    ScratchAssetsDir() {
        char tmpl[] = "/tmp/dm_assets_XXXXXX";
        dir = ::mkdtemp(tmpl);
        std::filesystem::create_directories(dir / "assets" / "Textures");
        std::filesystem::current_path(dir);
        // Only what the test puts here counts: the game would otherwise find
        // the real atlases beside the test binary or in the source tree.
        g_assetFoldersOverride = {""};
    }
    ~ScratchAssetsDir() {
        g_assetFoldersOverride.clear();
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScratchAssetsDir(const ScratchAssetsDir&) = delete;
    ScratchAssetsDir& operator=(const ScratchAssetsDir&) = delete;

    // Links one of the atlases the build paints into the source tree.
    void linkPaintedAtlas(const char* name) const {
        std::filesystem::create_symlink(std::filesystem::path(DM_SOURCE_DIR) / "assets" / "Textures" / name,
                                        dir / "assets" / "Textures" / name);
    }
};
