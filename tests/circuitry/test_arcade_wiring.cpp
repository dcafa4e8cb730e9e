// Cabinets, cartridges and exhibits as the start-up wiring installs them:
// the E key's slots, the quit key, the station step and the placement rules
// all reach the game's own circuitry object, the vault and the camera.
#include <gtest/gtest.h>

#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "core/game_globals.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "core/station_hooks.h"
#include "body/camera.h"
#include "edit/interact_hooks.h"
#include "edit/world_edit.h"
#include "input/panel_state.h"
#include "input/use/block_use.h"
#include "core/notices.h"
#include "input/use/use_hooks.h"
#include "items/vault_coins.h"
#include "support/world_fixture.h"

namespace {
// The fixture works on the game's one shared circuitry object, so records left by one test would
// still be there for the next. The constructor installs the wiring, then points the circuitry and
// the global world and camera pointers at this test's own objects. Tests call the installed hooks
// and compare their answers with the records behind them. The destructor empties those records and
// puts the hook tables back.
struct ArcadeWired : ::testing::Test {
    Circuitry& c = Circuitry::get();
    World w{WorldThreads::None};
    Camera cam;
    ArcadeWired() {
        installCircuitry();
        c.readWorld = &w;
        g_world = &w;
        g_camera = &cam;
    }
    // The world and the camera are members and die after this body, so the pointers to them are
    // cleared here first.
    ~ArcadeWired() override {
        c.arcades.clear();
        c.cartridges.clear();
        c.ghostReplays.clear();
        c.displayCases.clear();
        c.blockTypes.clear();
        c.readWorld = nullptr;
        c.world = nullptr;
        g_world = nullptr;
        g_camera = nullptr;
        g_vaultCoins = 0;
        g_circuitryHooks = CircuitryHooks{};
        g_useHooks = UseHooks{};
        g_inputHooks = InputHooks{};
        g_stationDeviceHooks = StationDeviceHooks{};
        // These two members are reset one by one, while the other tables are replaced whole.
        // Whatever else is set in this table stays as it was.
        g_interactHooks.circuitryBlockPlaced = InteractHooks{}.circuitryBlockPlaced;
        g_interactHooks.circuitryBlockBroken = InteractHooks{}.circuitryBlockBroken;
        g_blockEditHooks = BlockEditHooks{};
        g_hudPassHooks = HudPassHooks{};
    }
};
}  // namespace

TEST_F(ArcadeWired, AWorldsCabinetPlaysForAVaultCoinAndQuits) {
    // Both blocks came with the world: nothing registered them yet.
    const glm::ivec3 cab{5, 64, 5};
    poke(w, cab.x, cab.y, cab.z, B_ARCADE_CABINET);
    poke(w, cab.x, cab.y, cab.z - 1, B_GAME_CARTRIDGE);
    UseHooks& u = g_useHooks;
    ASSERT_TRUE(u.arcade && u.adjacentCartridge && u.arcadeInsertCoin && u.cycleCartridge);
    // The cabinet has no record yet, so it has no view, but the cartridge next to it can already
    // be named from the blocks.
    EXPECT_FALSE(u.arcade(cab).has_value());
    EXPECT_EQ(u.adjacentCartridge(cab), "snake");
    // The cycling slot takes the cartridge's own cell, one step back in z, not the cabinet's. The
    // game chosen here is the one the view shows after the coin.
    EXPECT_EQ(u.cycleCartridge(cab - glm::ivec3(0, 0, 1)), "pong");
    g_vaultCoins = 1;
    EXPECT_EQ(u.arcadeInsertCoin(cab), "");
    EXPECT_EQ(g_vaultCoins, 0);
    ASSERT_TRUE(g_stationDeviceHooks.arcades);
    g_stationDeviceHooks.arcades(1.0f / 60.0f);
    const std::optional<UseHooks::ArcadeView> v = u.arcade(cab);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(v->playing);
    EXPECT_EQ(v->cartridge, "pong");
    c.getArcade(cab)->score = 12;
    c.getArcade(cab)->bestScore = 30;
    // The view held in v was taken before these writes, so the slot is asked again to see the new
    // scores.
    EXPECT_EQ(u.arcade(cab)->score, 12);
    EXPECT_EQ(u.arcade(cab)->best, 30);
    ASSERT_TRUE(g_inputHooks.stopArcade);
    g_inputHooks.stopArcade(cab);
    EXPECT_FALSE(u.arcade(cab)->playing);
    g_stationDeviceHooks.arcades(1.0f / 60.0f);
    EXPECT_EQ(g_vaultCoins, 0);
    // Breaking the cabinet takes its record away.
    ASSERT_TRUE(g_interactHooks.circuitryBlockBroken);
    // The cabinet block is not poked out of the world here. The missing view therefore comes from
    // the lost record, as it did before the coin.
    g_interactHooks.circuitryBlockBroken(cab);
    EXPECT_FALSE(u.arcade(cab).has_value());
}

TEST_F(ArcadeWired, ExhibitsRecordTheCameraAndFillFromTheChest) {
    ASSERT_TRUE(g_interactHooks.circuitryBlockPlaced);
    const glm::ivec3 diorama{0, 64, 0}, shelf{2, 64, 0}, chest{0, 64, 3};
    g_interactHooks.circuitryBlockPlaced(diorama, B_EXHIBIT_DIORAMA);
    g_interactHooks.circuitryBlockPlaced(shelf, B_DISPLAY_CASE);
    ASSERT_TRUE(g_useHooks.displayCase);
    EXPECT_FALSE(g_useHooks.displayCase(shelf).has_value()) << "an empty case answers nothing";
    EXPECT_FALSE(g_useHooks.displayCase(chest).has_value());
    // Twelve stone go into the first slot. The fill is given just the chest's cell and has to find
    // the case itself, two blocks away in x and three in z.
    w.getChest(chest)[0] = ChestSlot{B_STONE, 12, IT_NONE};
    ASSERT_TRUE(g_useHooks.guildAutoFillExhibits);
    g_useHooks.guildAutoFillExhibits(chest);
    ASSERT_TRUE(g_useHooks.displayCase(shelf).has_value());
    EXPECT_EQ(g_useHooks.displayCase(shelf)->block, B_STONE);
    EXPECT_EQ(g_useHooks.displayCase(shelf)->count, 12);
    EXPECT_EQ(g_useHooks.displayCase(shelf)->label, "");

    // The diorama's recorder, as its panel's record button runs it.
    const auto recording = [&](glm::ivec3 cell) {
        // A lookup with find leaves the map alone, where the index operator would create a record
        // for the cell being asked about.
        const auto it = c.ghostReplays.find(cell);
        return it != c.ghostReplays.end() && it->second.recording;
    };
    EXPECT_FALSE(recording(diorama));
    c.startGhostRecord(diorama);
    EXPECT_TRUE(recording(diorama));
    // The camera moves after recording has started, so the frame has to take its position at the
    // station step.
    cam.position = {7.0f, 66.0f, 8.0f};
    cam.yaw = 90.0f;
    ASSERT_TRUE(g_stationDeviceHooks.ghostReplays);
    g_stationDeviceHooks.ghostReplays(1.0f / 60.0f);
    const GhostReplay& g = c.ghostReplays.at(diorama);
    ASSERT_EQ(g.frames.size(), 1u);
    EXPECT_FLOAT_EQ(g.frames[0].x, 7.0f);
    // The camera's yaw is in degrees and the frame's in radians: 90 degrees is pi / 2, about
    // 1.5707964.
    EXPECT_NEAR(g.frames[0].yaw, 1.5707964f, 1e-5f);
    c.stopGhostRecord(diorama);
    EXPECT_FALSE(recording(diorama));
    // Stopping the recorder also sets the replay playing.
    EXPECT_TRUE(g.playing);
}

TEST_F(ArcadeWired, TheEKeyPaysThroughTheSlotsAndAFullCabinetIsOccupied) {
    const glm::ivec3 cab{5, 64, 5};
    poke(w, cab.x, cab.y, cab.z, B_ARCADE_CABINET);
    poke(w, cab.x + 1, cab.y, cab.z, B_GAME_CARTRIDGE);
    // The fixture does not reset the notices or the active flag, so this test sets them before it
    // starts and again at its end.
    g_questNotifs.clear();
    g_arcadeActive = false;
    g_vaultCoins = 0;
    deviceUse(cab, B_ARCADE_CABINET, {0.0f, 0.0f, -1.0f});
    ASSERT_FALSE(g_questNotifs.empty());
    EXPECT_EQ(g_questNotifs.front().text, "Need 1 Gold Coin to play.");
    EXPECT_EQ(g_vaultCoins, 0);
    EXPECT_FALSE(g_arcadeActive);

    g_vaultCoins = 1;
    deviceUse(cab, B_ARCADE_CABINET, {0.0f, 0.0f, -1.0f});
    // The notices are not cleared between uses, so reading the front one expects the newest
    // message to stand there.
    EXPECT_EQ(g_questNotifs.front().text, "Playing snake! (-1 Gold) | Arrows/WASD=move  Space=fire  E=quit");
    EXPECT_TRUE(g_arcadeActive);
    EXPECT_EQ(g_arcadePos, cab);
    EXPECT_EQ(g_vaultCoins, 0);
    g_stationDeviceHooks.arcades(1.0f / 60.0f);
    // The vault is empty again, yet the answer is about occupancy and not about a missing coin: a
    // cabinet in play is refused before payment is considered.
    deviceUse(cab, B_ARCADE_CABINET, {0.0f, 0.0f, -1.0f});
    EXPECT_EQ(g_questNotifs.front().text, "Arcade occupied — someone is already playing!");
    EXPECT_EQ(g_vaultCoins, 0);
    g_inputHooks.stopArcade(cab);
    g_arcadeActive = false;
    g_questNotifs.clear();
}
