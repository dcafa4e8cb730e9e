// The game started from any folder finds its atlases: in the working folder
// when it has its own, else beside the executable or in the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/item_atlas_image.h"
#include "core/asset_paths.h"
#include "world/persistence/temp_dir.h"
#include "render/atlas_image.h"

namespace {

namespace fs = std::filesystem;

// A working folder of the test's own for the block; the old one comes back.
struct AssetFolder {
    fs::path was = fs::current_path();
    explicit AssetFolder(const fs::path& p) { fs::current_path(p); }
    ~AssetFolder() { fs::current_path(was); }
};

TEST(AssetPaths, AWorkingFolderWithoutAssetsStillFindsTheAtlases) {
    TempDir dir;
    const AssetFolder in(dir.path);
    for (const char* rel : {BLOCK_ATLAS_PATH, BLOCK_ATLAS_NORMAL_PATH, BLOCK_ATLAS_SPECULAR_PATH}) {
        SCOPED_TRACE(rel);
        const std::string found = assetPath(rel);
        EXPECT_TRUE(fs::path(found).is_absolute()) << found;
        EXPECT_TRUE(fs::is_regular_file(found)) << found;
        EXPECT_EQ(found.rfind(dir.path.string(), 0), std::string::npos) << "not in the empty working folder";
        EXPECT_TRUE(decodeImageFile(found).ok()) << found;
    }
    const std::string sprites = assetPath(ITEM_SPRITE_DIR);
    EXPECT_TRUE(fs::is_directory(sprites)) << sprites;
    EXPECT_EQ(sprites.back(), '/');  // a folder other paths are appended to
    EXPECT_FALSE(fs::exists("assets"));
}

TEST(AssetPaths, TheWorkingFoldersOwnCopyComesFirst) {
    TempDir dir;
    const AssetFolder in(dir.path);
    fs::create_directories("assets/Textures");
    writeFile(BLOCK_ATLAS_PATH, "mine");
    EXPECT_EQ(assetPath(BLOCK_ATLAS_PATH), BLOCK_ATLAS_PATH);
    // The others, missing here, still come from beside the game.
    EXPECT_TRUE(fs::path(assetPath(BLOCK_ATLAS_NORMAL_PATH)).is_absolute());
}

TEST(AssetPaths, SearchOrderAndWhatIsFoundNowhere) {
    const std::vector<std::string> folders = assetSearchFolders();
    ASSERT_GE(folders.size(), 3u);
    EXPECT_EQ(folders.front(), "");  // the working folder
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(folders[1], exe.parent_path().string());
    EXPECT_EQ(folders.back(), DM_SOURCE_DIR);
    EXPECT_EQ(assetPath("assets/Textures/no_such_picture.png"), "assets/Textures/no_such_picture.png");
    EXPECT_EQ(assetPath("/nowhere/block_atlas.png"), "/nowhere/block_atlas.png");
    EXPECT_EQ(assetPath(""), "");
    // The seam that lets a test decide which files exist.
    g_assetFoldersOverride = {""};
    {
        TempDir dir;
        const AssetFolder in(dir.path);
        EXPECT_EQ(assetPath(BLOCK_ATLAS_PATH), BLOCK_ATLAS_PATH);
        EXPECT_FALSE(decodeImageFile(assetPath(BLOCK_ATLAS_PATH)).ok());
    }
    g_assetFoldersOverride.clear();
}

}  // namespace
