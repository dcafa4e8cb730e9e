/*
 * Tests the keys that mark two corners and save the box between them as a construct file. F6 and
 * F7 store the cell holding the camera and F8 writes the file, which the tests find again through
 * the loader's listing. The home directory points to a temporary folder meanwhile, because the
 * files are stored below it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <GLFW/glfw3.h>

#include "app/action_keys_wiring.h"
#include "combat_fixture.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "ui/frontend/menu.h"
#include "input/construct_keys.h"
#include "world/constructs/construct_loader.h"

namespace fs = std::filesystem;

namespace {

struct Constructs : CombatGame {
    fs::path home;
    std::string oldHome;
    void SetUp() override {
        CombatGame::SetUp();
        if (const char* h = std::getenv("HOME")) oldHome = h;
        // The process id gives test programs running side by side separate folders.
        home = fs::temp_directory_path() / ("dm_constructs_" + std::to_string(::getpid()));
        fs::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        // The corners are globals, so a selection left by another test would let F8 save too
        // early.
        g_sel1Set = g_sel2Set = false;
    }
    void TearDown() override {
        setenv("HOME", oldHome.c_str(), 1);
        fs::remove_all(home);
        g_sel1Set = g_sel2Set = false;
        CombatGame::TearDown();
    }
    void standAt(glm::vec3 p) { camera.position = p; }
};

TEST_F(Constructs, TheTwoCornersCaptureTheBoxBetweenThemIntoAFileThatReadsBack) {
    // A checkerboard of glass and dirt in one layer, so that a shifted box does not read back the
    // same.
    for (int x = 2; x <= 5; ++x)
        for (int z = 5; z <= 9; ++z) poke(world, x, 62, z, (x + z) % 2 ? B_GLASS : B_DIRT);
    constructKey(GLFW_KEY_F8);  // no corners yet: nothing is written
    EXPECT_TRUE(ConstructLoader::listAll().empty());

    standAt({5.5f, 64.2f, 5.9f});
    constructKey(GLFW_KEY_F6);
    standAt({2.1f, 60.0f, 9.5f});
    constructKey(GLFW_KEY_F7);
    EXPECT_EQ(g_sel1, glm::ivec3(5, 64, 5));
    EXPECT_EQ(g_sel2, glm::ivec3(2, 60, 9));
    constructKey(GLFW_KEY_F8);

    const std::vector<std::string> files = ConstructLoader::listAll();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::path(files[0]).parent_path(), home / ".config/Brackenhold/constructs");
    ConstructDef def;
    ASSERT_TRUE(ConstructLoader::load(files[0], def));
    // The corners were marked in mixed order, x falling and z rising. The saved box runs from the
    // smaller to the larger value on each axis with both ends included, so x from 2 to 5 gives a
    // size of 4.
    const ConstructDef want = ConstructLoader::capture(world, {2, 60, 5}, {5, 64, 9}, def.name);
    EXPECT_EQ(def.sizeX, 4);
    EXPECT_EQ(def.sizeY, 5);
    EXPECT_EQ(def.sizeZ, 5);
    EXPECT_EQ(def.blocks, want.blocks);
    // Cells are stored x first, then y, then z: x + sizeX * (y + sizeY * z). Here y is 62 - 60 =
    // 2, which gives index 8.
    EXPECT_EQ(def.blocks[0 + 4 * (2 + 5 * 0)], B_GLASS);  // (2, 62, 5)
}

// Through the game's key wiring, a construct saved with F8 shows at once in
// the front end's construct list.
TEST_F(Constructs, ASavedConstructJoinsTheFrontEndsList) {
    poke(world, 3, 62, 6, B_DIRT);
    installActionKeys();
    Menu menu;
    g_menu = &menu;
    menu.refreshConstructList();
    ASSERT_TRUE(menu.constructFiles.empty());
    standAt({3.5f, 62.2f, 6.5f});
    g_inputHooks.constructKey(GLFW_KEY_F6);
    standAt({4.5f, 63.2f, 7.5f});
    g_inputHooks.constructKey(GLFW_KEY_F7);
    g_inputHooks.constructKey(GLFW_KEY_F8);
    // Cleared before the assertions, since a failing one returns at once and would leave the
    // global pointing at a dead local menu.
    g_menu = nullptr;
    g_inputHooks = InputHooks{};
    ASSERT_EQ(menu.constructFiles.size(), 1u);
    EXPECT_EQ(menu.constructFiles, ConstructLoader::listAll());
}

TEST_F(Constructs, CornersUseTheCellUnderfootAndAHugeBoxIsRefused) {
    standAt({-3.7f, 61.0f, 0.2f});
    constructKey(GLFW_KEY_F6);
    // Rounded down, not towards zero: -3.7 lies in cell -4.
    EXPECT_EQ(g_sel1, glm::ivec3(-4, 61, 0));
    // From -4 to 4000 the box is 4005 cells long.
    standAt({4000.0f, 61.0f, 0.0f});
    constructKey(GLFW_KEY_F7);
    constructKey(GLFW_KEY_F8);
    EXPECT_TRUE(ConstructLoader::listAll().empty());
}

}  // namespace
