/*
 * Checks how the front end builds its lists of saved worlds and constructs from folders on disk,
 * and how it turns a path into the name it shows. The list tests fill a folder with near misses as
 * well as real files, refresh the menu, and compare the whole vector, so order counts as much as
 * content. Construct settings sit in a second vector beside the file list, and a refresh has to
 * keep the two the same length.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/temp_home.h"
#include "ui/frontend/menu.h"

namespace fs = std::filesystem;

using TempDirs = TempHome;

TEST(MenuLists, SaveListKeepsExactlyTheWorldFilesInByteOrder) {
    TempDirs t("dm_frontend_");
    Menu m;
    // A leftover entry shows that a refresh replaces the list instead of adding to it.
    m.saveFiles = {"stale"};
    m.refreshSaveList();
    EXPECT_TRUE(fs::is_directory("saves"));  // a missing folder is created
    EXPECT_TRUE(m.saveFiles.empty());
    for (const char* f : {"b.vxl", "a.vxl", "A.vxl", "c.vxl.tmp", "notes.txt", "d.VXL", ".vxl", "construct_temp.vxl"})
        TempDirs::touch(fs::path("saves") / f);
    // A folder with the right ending is listed too: the name decides, not the file type.
    fs::create_directory("saves/x.vxl");
    m.refreshSaveList();
    const std::vector<std::string> want = {"saves/A.vxl", "saves/a.vxl", "saves/b.vxl", "saves/construct_temp.vxl",
                                           "saves/x.vxl"};
    EXPECT_EQ(m.saveFiles, want);
}

TEST(MenuLists, DisplayNames) {
    struct Case {
        std::string path, save, construct;
    };
    // The save name loses its folder and ending only when something is left between them. The
    // construct name is cut after the last slash or backslash and before the last dot, so
    // castle.v2.vcs keeps its .v2.
    const Case cases[] = {
        {"saves/world_20250101_120000.vxl", "world_20250101_120000", "world_20250101_120000"},
        {"saves/construct_temp.vxl", "construct_temp", "construct_temp"},
        {".vxl", ".vxl", ""},
        {"saves/", "saves/", ""},
        {"/home/p/.config/Brackenhold/constructs/tower.vcs", "/home/p/.config/Brackenhold/constructs/tower.vcs",
         "tower"},
        {"C:\\c\\castle.v2.vcs", "C:\\c\\castle.v2.vcs", "castle.v2"},
        {"/c/plain", "/c/plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Menu::saveDisplayName(c.path), c.save) << c.path;
        EXPECT_EQ(Menu::constructDisplayName(c.path), c.construct) << c.path;
    }
}

TEST(MenuLists, ConstructListFollowsTheConstructFolder) {
    TempDirs t("dm_frontend_");
    const fs::path dir = t.root / ".config/Brackenhold/constructs";
    Menu m;
    m.refreshConstructList();  // no folder yet
    EXPECT_TRUE(m.constructFiles.empty());
    fs::create_directories(dir);
    for (const char* f : {"tower.vcs", "tower.VCS", "arch.vcs", "keep.vcs", "notes.txt"}) TempDirs::touch(dir / f);
    m.refreshConstructList();
    const std::vector<std::string> want = {(dir / "arch.vcs").string(), (dir / "keep.vcs").string(),
                                           (dir / "tower.vcs").string()};
    EXPECT_EQ(m.constructFiles, want);
    ASSERT_EQ(m.constructSettings.size(), 3u);
    EXPECT_FALSE(m.constructSettings[2].enabled);
    EXPECT_FLOAT_EQ(m.constructSettings[2].rarity, 0.5f);
    m.constructSettings[0].enabled = true;
    m.constructSettings[1].biome = 4;
    m.constructSettings[2].enabled = true;
    // tower.vcs is last in the list, so the two files that stay keep their indices, 0 and 1.
    fs::remove(dir / "tower.vcs");
    m.refreshConstructList();
    ASSERT_EQ(m.constructSettings.size(), 2u);  // the third setting goes, the first two stay
    EXPECT_TRUE(m.constructSettings[0].enabled);
    EXPECT_EQ(m.constructSettings[1].biome, 4);
}
