// Mouse look, cursor capture and the wheel's routing.
#include <functional>
#include <vector>

#include "input/cursor_mode.h"
#include "input_fixture.h"
#include "items/player.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/creative_layout.h"
#include "ui/items/hotbar_parts.h"
#include "ui/items/shop_screen.h"
#include "ui/skin/skin_wiring.h"

namespace {

using Pointer = InputGame;

TEST_F(Pointer, FirstSampleAfterAPanelClosesDoesNotTurn) {
    mouseCallback(nullptr, 100, 100);  // start: records only
    mouseCallback(nullptr, 110, 100);
    EXPECT_FLOAT_EQ(camera.yaw, -89.0f);
    bag.open = true;
    updateCursorMode();
    EXPECT_FALSE(captured);
    mouseCallback(nullptr, 600, 300);  // panel pointer: the view stays
    EXPECT_FLOAT_EQ(camera.yaw, -89.0f);
    EXPECT_EQ(g_mouseX, 600);  // where the bag screen reads the pointer
    bag.open = false;
    cursorX = 600;
    cursorY = 300;
    updateCursorMode();
    EXPECT_TRUE(captured);
    EXPECT_EQ(g_lastCursorX, 600);
    mouseCallback(nullptr, 900, 50);  // far from the last look sample
    EXPECT_FLOAT_EQ(camera.yaw, -89.0f);
    EXPECT_FLOAT_EQ(camera.pitch, -20.0f);
    mouseCallback(nullptr, 910, 50);
    EXPECT_FLOAT_EQ(camera.yaw, -88.0f);
}

// The pointer's travel reaches the merchant's list through the bag screen's
// slot: the list follows it while its bar is held, and only then.
TEST_F(Pointer, TravelMovesTheMerchantListWhileItsBarIsHeld) {
    g_inputHooks.merchantListDrag = dragMerchantList;  // as the bag screen's wiring fills it
    g_bagScreen = BagScreenState{};
    bag.open = bag.merchantShopOpen = true;
    g_bagScreen.shopScrollDrag = true;
    // The pointer where the thumb's middle stands at a quarter of its travel,
    // from the window's top: the panel's top, the 58 above the track, half
    // the thumb (a third of the 458-pixel track) and a quarter of the rest.
    const double quarter = (720 - 524) / 2.0 + 58 + 458 / 6.0 + 0.25 * (458 - 458 / 3.0);
    mouseCallback(nullptr, 600, quarter);
    EXPECT_NEAR(g_bagScreen.shopScroll, 0.25f, 1e-5f);
    g_bagScreen.shopScrollDrag = false;
    mouseCallback(nullptr, 600, quarter - 100);
    EXPECT_NEAR(g_bagScreen.shopScroll, 0.25f, 1e-5f);
    g_bagScreen = BagScreenState{};
}

// Panels that free the pointer for clicking: its travel over them leaves
// the view alone, and so does the first sample once play takes it again.
TEST_F(Pointer, PointerPanelsDoNotTurnTheView) {
    ScreenFlag* panels[] = {&g_companionPickerOpen, &g_npcMenuOpen, &g_dialogueOpen, &g_companionPanelOpen,
                            &g_renameCompanionOpen, &g_mapOpen};
    for (ScreenFlag* p : panels) {
        mouseCallback(nullptr, 100, 100);  // play's last sample
        camera.yaw = -90.0f;
        camera.pitch = 0.0f;
        *p = true;
        updateCursorMode();
        ASSERT_FALSE(captured);
        mouseCallback(nullptr, 130, 100);  // a card, a row, ...
        mouseCallback(nullptr, 350, 690);  // ... then CONFIRM far below
        EXPECT_FLOAT_EQ(camera.yaw, -90.0f);
        EXPECT_FLOAT_EQ(camera.pitch, 0.0f);
        *p = false;
        cursorX = 350;
        cursorY = 690;
        updateCursorMode();
        ASSERT_TRUE(captured);
        mouseCallback(nullptr, 640, 360);  // the first sample of play only records
        EXPECT_FLOAT_EQ(camera.yaw, -90.0f);
        mouseCallback(nullptr, 650, 360);
        EXPECT_FLOAT_EQ(camera.yaw, -89.0f);
    }
}

TEST_F(Pointer, PitchStopsAt89AndOvershootIsNotRemembered) {
    mouseCallback(nullptr, 0, 5000);
    mouseCallback(nullptr, 0, 0);  // 500 degrees up
    EXPECT_FLOAT_EQ(camera.pitch, 89.0f);
    EXPECT_NEAR(camera.front.y, std::sin(glm::radians(89.0f)), 1e-5f);
    EXPECT_NEAR(glm::length(camera.front), 1.0f, 1e-5f);
    mouseCallback(nullptr, 0, 10);  // the first bit of downward travel turns at once
    EXPECT_FLOAT_EQ(camera.pitch, 88.0f);
    mouseCallback(nullptr, 0, 100000);
    EXPECT_FLOAT_EQ(camera.pitch, -89.0f);
}

TEST_F(Pointer, CursorCaptureFollowsPanels) {
    captured = false;
    cursorX = 321;
    cursorY = 123;
    updateCursorMode();  // nothing open: captured, position remembered
    EXPECT_TRUE(captured);
    EXPECT_EQ(g_lastCursorX, 321);
    EXPECT_EQ(g_lastCursorY, 123);
    ScreenFlag* panels[] = {&g_consoleOpen, &g_oracleOpen,        &g_guideOpen,           &g_emoteWheelOpen,
                            &g_mapOpen,     &g_pauseMenuOpen,     &g_renameCompanionOpen};
    std::vector<std::function<void(bool)>> opens;
    for (ScreenFlag* p : panels) opens.emplace_back([p](bool open) { *p = open; });
    opens.emplace_back([this](bool open) { inventory.creativeOpen = open; });
    for (const auto& open : opens) {
        open(true);
        camera.firstMouse = false;
        updateCursorMode();
        EXPECT_FALSE(captured);
        EXPECT_EQ(placedX, 321);
        EXPECT_TRUE(camera.firstMouse);
        open(false);
        updateCursorMode();
        EXPECT_TRUE(captured);
    }
    g_rosterOpen = true;  // an overlay, not a panel
    updateCursorMode();
    EXPECT_TRUE(captured);
}

TEST_F(Pointer, BranchChoiceFreesThePointerUntilChosen) {
    Player player;
    g_player = &player;
    updateCursorMode();
    ASSERT_TRUE(captured);
    followBranchChoice();
    EXPECT_TRUE(captured);
    player.pendingBranchSkill = MAGIC;  // Player::addXP at level 20
    followBranchChoice();
    EXPECT_FALSE(captured);
    followBranchChoice();
    EXPECT_FALSE(captured);
    player.pendingBranchSkill = -1;  // chosen
    followBranchChoice();
    EXPECT_TRUE(captured);
    player.pendingBranchSkill = 15;  // no skill of the game: no chooser
    followBranchChoice();
    EXPECT_TRUE(captured);
    g_player = nullptr;
}

TEST_F(Pointer, DroneLookTurnsTheDroneNotTheCamera) {
    float yaw = 0.0f, pitch = 0.0f;
    g_inputHooks.droneAngles = [&](float*& y, float*& p) {
        y = &yaw;
        p = &pitch;
        return true;
    };
    mouseCallback(nullptr, 100, 100);
    mouseCallback(nullptr, 200, 0);
    EXPECT_NEAR(yaw, 0.17453292f, 1e-5f);
    EXPECT_NEAR(pitch, 0.17453292f, 1e-5f);
    mouseCallback(nullptr, 200, -100000);
    EXPECT_NEAR(pitch, 1.553343f, 1e-6f);
    EXPECT_FLOAT_EQ(camera.yaw, -90.0f);
}

struct WheelCase {
    const char* name;
    std::function<void(Pointer&)> setUp;
    double dy;
    std::function<void(Pointer&)> check;
};

TEST_F(Pointer, WheelGoesToTheOnePanelThatWantsIt) {
    const std::vector<WheelCase> cases = {
        {"hotbar down wraps", [](Pointer& t) { t.inventory.selected = 8; }, -1.0,
         [](Pointer& t) { EXPECT_EQ(t.inventory.selected, 0); }},
        {"hotbar up wraps", [](Pointer& t) { t.inventory.selected = 0; }, 1.0,
         [](Pointer& t) { EXPECT_EQ(t.inventory.selected, 8); }},
        {"stats panel", [](Pointer&) { g_statsMenuOpen = true; }, 1.0,
         [](Pointer& t) {
             EXPECT_FLOAT_EQ(g_statsScrollY, -22.0f);
             EXPECT_EQ(t.inventory.selected, 0);
         }},
        {"skin zoom stops at 16", [](Pointer&) { g_skinEditorOpen = true, g_skinCanvasZoom = 16; }, 1.0,
         [](Pointer&) { EXPECT_EQ(g_skinCanvasZoom, 16); }},
        {"map zoom in", [](Pointer&) { g_mapOpen = true; }, 1.0,
         [](Pointer&) {
             EXPECT_FLOAT_EQ(g_mapZoom, 3.0f);
             EXPECT_TRUE(g_mapDirty);
         }},
        {"map zoom floor", [](Pointer&) { g_mapOpen = true, g_mapZoom = 0.6f; }, 1.0,
         [](Pointer&) { EXPECT_FLOAT_EQ(g_mapZoom, 0.5f); }},
        {"npc editor quest tab", [](Pointer&) { g_nbtOpen = true, g_nbtTab = 1, g_questField = 15; }, -2.0,
         [](Pointer&) { EXPECT_EQ(g_questField, 15); }},
        {"npc editor attributes", [](Pointer&) { g_nbtOpen = true, g_nbtScrollOff = 3; }, 2.0,
         [](Pointer&) { EXPECT_EQ(g_nbtScrollOff, 1); }},
        // A hovered order button takes the wheel before the history does.
        {"npc actions before dialogue", [](Pointer&) { g_dialogueOpen = true, g_npcActionHover = 2; }, -1.0,
         [](Pointer&) {
             EXPECT_FLOAT_EQ(g_npcActionScroll, 0.15f);
             EXPECT_FLOAT_EQ(g_dialogueScroll, 0.0f);
         }},
        {"dialogue history", [](Pointer&) { g_dialogueOpen = true; }, -1.0,
         [](Pointer&) {
             EXPECT_FLOAT_EQ(g_dialogueScroll, 0.15f);
             EXPECT_FLOAT_EQ(g_npcActionScroll, 0.0f);
         }},
        {"npc actions", [](Pointer&) { g_npcActionHover = 0, g_npcActionScroll = 0.1f; }, 1.0,
         [](Pointer&) { EXPECT_FLOAT_EQ(g_npcActionScroll, 0.0f); }},
        {"quest panel", [](Pointer&) { g_questPanelOpen = true; }, -10.0,
         [](Pointer&) { EXPECT_FLOAT_EQ(g_questPanelScroll, 1.0f); }},
        {"merchant list",
         [](Pointer& t) {
             t.bag.open = t.bag.merchantShopOpen = true, g_bagScreen.shopScroll = 0.95f;
             g_inputHooks.merchantListWheel = scrollMerchantList;  // as the bag screen's wiring fills it
         },
         -1.0,
         [](Pointer& t) {
             EXPECT_FLOAT_EQ(g_bagScreen.shopScroll, 1.0f);
             EXPECT_EQ(t.inventory.selected, 0);
         }},
        // Nothing behind an open screen takes the wheel.
        {"console over the bag",
         [](Pointer& t) {
             g_consoleOpen = t.bag.open = true;
             for (int i = 0; i < 20; ++i) consoleLog("line");
         },
         1.0,
         [](Pointer& t) {
             EXPECT_EQ(g_consoleScroll, 3);
             EXPECT_EQ(t.inventory.selected, 0);
         }},
        {"pause menu", [](Pointer&) { g_pauseMenuOpen = true; }, -1.0,
         [](Pointer& t) { EXPECT_EQ(t.inventory.selected, 0); }},
        {"guide", [](Pointer&) { g_guideOpen = true; }, -1.0, [](Pointer& t) { EXPECT_EQ(t.inventory.selected, 0); }},
        {"bank", [](Pointer&) { g_bankOpen = true; }, -1.0, [](Pointer& t) { EXPECT_EQ(t.inventory.selected, 0); }},
        {"the bag shows the hotbar row", [](Pointer& t) { t.bag.open = true; }, -1.0,
         [](Pointer& t) { EXPECT_EQ(t.inventory.selected, 1); }},
    };
    for (const WheelCase& c : cases) {
        resetInputState();
        bag = PlayerInventory{};
        inventory.selected = 0;
        c.setUp(*this);
        scrollCallback(nullptr, 0.0, c.dy);
        SCOPED_TRACE(c.name);
        c.check(*this);
    }
}

TEST_F(Pointer, WheelReachesTheCharacterScreenOnlyOnItsQuestTab) {
    int tab = 2, rows = 0;
    screenStack().open(ScreenId::Character);
    g_inputHooks.characterTab = [&] { return tab; };
    g_inputHooks.scrollQuestLog = [&](int r) { rows += r; };
    scrollCallback(nullptr, 0, -1);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(inventory.selected, 0);  // swallowed, not the hotbar
    tab = 4;
    scrollCallback(nullptr, 0, -1);
    EXPECT_EQ(rows, 1);
}

TEST_F(Pointer, CreativeScrollStopsAtRowsMinusSeven) {
    inventory.creativeOpen = true;
    creative.tab = 0;
    rebuildBlockFilter(creative);
    const int rows = static_cast<int>((creative.blockFilter.size() + 9) / 10);
    for (int i = 0; i < rows + 5; ++i) scrollCallback(nullptr, 0, -1);
    EXPECT_EQ(creative.blockScroll, std::max(rows - 7, 0));
    for (int i = 0; i < rows + 5; ++i) scrollCallback(nullptr, 0, 1);
    EXPECT_EQ(creative.blockScroll, 0);
    EXPECT_EQ(inventory.selected, 0);
}

// The pointer's moves reach the open creative screen: the hotbar's frame
// names the palette entry under it, and nothing once it leaves the palette.
TEST_F(Pointer, CreativeScreenNamesTheEntryThePointerMovedOnto) {
    inventory.creativeOpen = true;
    const CreativeLayout l = creativeLayout(1280, 720);
    const CreativeRect first = l.paletteCell(0, 6);  // the top-left cell: the first entry
    const CreativeRect bin = l.bin;
    struct Case {
        const char* where;
        double x, y;  // window pixels, y from the top
        const char* name;
    } cases[] = {{"the first cell", first.x + 24, 720 - (first.y + 24), "Stone"},
                 {"the bin", bin.x + 20, 720 - (bin.y + 20), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        mouseCallback(nullptr, c.x, c.y);
        HotbarFrame f;
        buildHotbarFrame(inventory, 1280, 720, f);
        EXPECT_EQ(creative.hoverText, c.name);
    }
}

// The skin editor hands the pointer to its own handler (installed with the editor).
TEST_F(Pointer, SkinSwatchUnderThePointerIsHovered) {
    installSkinEditor();
    g_skinEditorOpen = true;
    // Swatch i spans x 198 + 20(i mod 8) .. +18, y 582 - 20(i div 8) .. +18 from the bottom.
    const struct { double x, yUp; int swatch; } cases[] = {
        {238, 582, 2}, {256, 600, 2}, {257, 590, -1}, {338, 522, 31}, {198, 521, -1}, {600, 400, -1},
    };
    for (const auto& c : cases) {
        mouseCallback(nullptr, c.x, 720 - c.yUp);
        EXPECT_EQ(g_skinHovSwatch, c.swatch) << c.x << ", " << c.yUp;
    }
}

TEST_F(Pointer, SkinCanvasPaintsOnlyInsideTheCanvas) {
    installSkinEditor();
    std::vector<std::pair<int, int>> painted;
    g_skinEditorSteps.paintPixel = [&](int c, int r) { painted.push_back({c, r}); };
    g_skinEditorOpen = g_skinMouseDown = true;
    g_skinCanvasZoom = 8;
    // Panel origin (190, 80); canvas origin (372, 108); y from the top.
    mouseCallback(nullptr, 372 + 8 * 10 + 3, 720 - (108 + 8 * 5 + 2));
    mouseCallback(nullptr, 372 + 8 * 64 + 1, 720 - 120);  // right of the canvas
    mouseCallback(nullptr, 372 + 8, 720 - (108 + 8 * 32 + 1));  // above it
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0], std::make_pair(10, 31 - 5));
}

}  // namespace
