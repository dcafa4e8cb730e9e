// The 2D pass: its order, the hand-overs, the panels that lose their creature,
// and its own small elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "app/frame_steps.h"
#include "app/frame_view.h"
#include "app/hud_pass.h"
#include "app/hud_pass_steps.h"
#include "ui/hud/hud_elements.h"
#include "ui/hud/quest_notices.h"
#include "app/overlay_flush.h"
#include "app/panel_targets.h"
#include "circuitry/circuitry.h"
#include "npc/companions/pet_battle_state.h"
#include "npc/npc_manager.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "net/trade/trade_state.h"
#include "input/party/party.h"
#include "input/use/player_action_popup.h"
#include "input/use/use_hooks.h"
#include "ui/items/bag_layout.h"
#include "ui/items/bag_screen_state.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "overlay_lists.h"
#include "ui/pause/pause_menu.h"
#include "ui/readouts/arcade_readout.h"
#include "world/item_type.h"
#include "world/world.h"

namespace {

constexpr int HUD_PASS_W = 1280, HUD_PASS_H = 720;

ScreenFlag* const PANEL_FLAGS[] = {
    &g_pauseMenuOpen, &g_soundMenuOpen, &g_graphicsMenuOpen, &g_statsMenuOpen, &g_perfMenuOpen, &g_consoleOpen,
    &g_rosterOpen, &g_guideOpen, &g_billboardOpen, &g_actionBlockOpen, &g_dioramaOpen, &g_nbtOpen,
    &g_skinEditorOpen, &g_playerActionOpen, &g_tradeOpen, &g_npcMenuOpen, &g_dialogueOpen, &g_npcInspectOpen,
    &g_companionPanelOpen, &g_builderPanelOpen, &g_questPanelOpen, &g_guildHQOpen, &g_guildCreateOpen,
    &g_petBattleOpen, &g_companionPickerOpen, &g_bankOpen, &g_oracleOpen, &g_bookOpen, &g_npcShopOpen, &g_mapOpen};

// Every panel open or closed, and the arcade's readout with them.
void setPanels(bool open) {
    for (ScreenFlag* f : PANEL_FLAGS) *f = open;
    g_arcadeActive = open;
}

// Stand-ins for creatures: only their ids matter to the pass, and what the
// stand-in record says of them; the manager itself holds none, so the panels
// that look their creature up draw nothing.
struct FakeNpcs {
    NPCManager manager;
    uint32_t at(int i) { return static_cast<uint32_t>(i + 1); }
};

struct HudPass : ::testing::Test {
    FakeNpcs npcs;
    std::map<uint32_t, NpcRecord> known;
    std::vector<std::string> drawn;  // what the hook panels drew
    int flushes = 0;

    void SetUp() override {
        reset();
        g_overlayFlush = [this](const std::vector<float>&, const std::vector<float>&, int, int) { ++flushes; };
        inputSeam().cursorCaptured = [] { return false; };
        g_hudPassSteps.npcRecord = [this](uint32_t id) {
            auto it = known.find(id);
            return it == known.end() ? NpcRecord::Gone : it->second;
        };
        // Every known creature keeps its shop and is the player's companion.
        g_hudPassSteps.npcKeepsShop = g_hudPassSteps.npcIsPlayersCompanion = [](uint32_t) { return true; };
    }
    void TearDown() override { reset(); }
    void reset() {
        setPanels(false);
        g_hudPassHooks = HudPassHooks{};
        g_hudPassSteps = HudPassSteps{};
        g_overlayFlush = nullptr;
        g_npcs = nullptr;
        g_player = nullptr;
        g_playerInv = nullptr;
        g_inventory = nullptr;
        g_npcMenuTarget = g_npcInspectTarget = g_npcShopTarget = g_nbtTarget = g_questPanelNPC = 0;
        g_dialogueNPC = 0;
        g_builderPanelNPC = g_companionPanelTarget = 0;
        g_petBattlePlayer = g_petBattleEnemy = 0;
        g_battleUseAnimalNPCs = false;
        g_questNotifs.clear();
        Circuitry& c = Circuitry::get();
        c.handycamCarried = c.handycamThrown = c.editorOpen = c.blueprintOpen = false;
        c.handycamCarriedName.clear();
        g_party.clear();
        g_cursorIcon = 0;
        g_mouseX = g_mouseY = 0;
        resetInputSeam();
    }
    HudPassHooks::Draw panel(const char* name) {
        return [this, name](int, int) { drawn.push_back(name); };
    }
    void aliveTargets() {
        g_npcs = &npcs.manager;
        g_npcMenuTarget = g_dialogueNPC = g_npcInspectTarget = g_npcShopTarget = g_nbtTarget = g_questPanelNPC =
            npcs.at(0);
        g_petBattlePlayer = npcs.at(1);
        g_petBattleEnemy = npcs.at(2);
        g_builderPanelNPC = g_companionPanelTarget = npcs.at(0);
        known = {{npcs.at(0), NpcRecord::Alive}, {npcs.at(1), NpcRecord::Alive}, {npcs.at(2), NpcRecord::Dead}};
    }
};

}  // namespace

TEST_F(HudPass, WithEveryPanelOpenTheElementsComeInTheirFixedOrder) {
    setPanels(true);
    aliveTargets();
    Player player;
    g_player = &player;
    PlayerInventory bag;
    bag.exchangeOpen = bag.shopOpen = bag.shopOwner = true;
    bag.tradeMessage = "COLLECT_BTC:1.0000";
    bag.tradeRequests = {"SELL:0"};  // the merchant step runs only for a waiting request
    g_playerInv = &bag;
    HudPassSteps& s = g_hudPassSteps;
    s.televisionFeedShown = [] { return true; };
    Circuitry& c = Circuitry::get();
    c.handycamCarried = c.handycamThrown = true;
    c.handycamThrowPos = {0, 0, -0.5f};
    c.handycamCarriedName = "cam1";
    c.editorOpen = c.blueprintOpen = true;
    g_party.resize(2);
    s.dialoguePanel = panel("dialogue");
    s.nbtPanel = panel("nbt");
    s.petBattleScreen = panel("petBattle");

    std::vector<std::string> trace;
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.016f, &trace);
    const std::vector<std::string> expected = {
        "speechBubbles", "handycamLabel", "playerHudScreens", "exchangeProceeds", "shopOwnerToggle", "bagScreen",
        "cameraPreview", "terminal", "pauseMenu", "soundMenu", "graphicsMenu", "statsPanel", "perfMenu", "console",
        "roster", "guide", "billboard", "actionBlock", "diorama", "skinEditor", "nbtPanel", "playerAction", "trade",
        "npcContextMenu", "dialogue", "npcInspect", "companionPanel", "builderPanel", "questPanel", "guildHQ",
        "guildCreate", "party", "petBattle", "companionPicker", "bank", "oracle", "bookReader", "scriptEditor",
        "blueprintEditor", "arcade", "companionRoster", "merchantTrade", "minimap", "fullMap",
        "tooltip", "activityReadouts", "notices", "bossBar", "alignmentAndAbility", "chat", "cursorExtras"};
    EXPECT_EQ(trace, expected);
    // The screen stack orders its screens as this pass draws them (a press
    // goes to the one on top): each screen's element, in the stack's order.
    // The creative screen has none: the hotbar draws it, before this pass.
    const std::pair<ScreenId, const char*> element[] = {
        {ScreenId::Creative, nullptr},
        {ScreenId::Character, "playerHudScreens"},
        {ScreenId::Bag, "bagScreen"},
        {ScreenId::NpcShop, "bagScreen"},
        {ScreenId::Terminal, "terminal"},
        {ScreenId::Peripheral, "terminal"},  // drawn by the terminal's screens, over it
        {ScreenId::Pause, "pauseMenu"},
        {ScreenId::SoundMenu, "soundMenu"},
        {ScreenId::GraphicsMenu, "graphicsMenu"},
        {ScreenId::StatsMenu, "statsPanel"},
        {ScreenId::PerfMenu, "perfMenu"},
        {ScreenId::Console, "console"},
        {ScreenId::Roster, "roster"},
        {ScreenId::Guide, "guide"},
        {ScreenId::Billboard, "billboard"},
        {ScreenId::ActionBlock, "actionBlock"},
        {ScreenId::Diorama, "diorama"},
        {ScreenId::SkinEditor, "skinEditor"},
        {ScreenId::NpcEditor, "nbtPanel"},
        {ScreenId::PlayerAction, "playerAction"},
        {ScreenId::Trade, "trade"},
        {ScreenId::TradeAsk, "trade"},
        {ScreenId::NpcMenu, "npcContextMenu"},
        {ScreenId::Dialogue, "dialogue"},
        {ScreenId::NpcInspect, "npcInspect"},
        {ScreenId::CompanionPanel, "companionPanel"},
        {ScreenId::Builder, "builderPanel"},
        {ScreenId::QuestOffer, "questPanel"},
        {ScreenId::GuildHQ, "guildHQ"},
        {ScreenId::GuildCreate, "guildCreate"},
        {ScreenId::PetBattle, "petBattle"},
        {ScreenId::BattleBag, "petBattle"},  // drawn by the battle screen, over it
        {ScreenId::CompanionPicker, "companionPicker"},
        {ScreenId::Bank, "bank"},
        {ScreenId::Oracle, "oracle"},
        {ScreenId::Book, "bookReader"},
        {ScreenId::ScriptEditor, "scriptEditor"},
        {ScreenId::BlueprintEditor, "blueprintEditor"},
        {ScreenId::RenameCompanion, "companionRoster"},
        {ScreenId::FullMap, "fullMap"},
        {ScreenId::EmoteWheel, "activityReadouts"},
        {ScreenId::Chat, "chat"},
    };
    ASSERT_EQ(std::size(element), static_cast<size_t>(ScreenId::Count));
    EXPECT_EQ(element[0].first, static_cast<ScreenId>(0));
    for (size_t i = 1; i < std::size(element); ++i) {
        SCOPED_TRACE(element[i].second);
        EXPECT_EQ(element[i].first, static_cast<ScreenId>(i));
        const auto at = std::find(trace.begin(), trace.end(), element[i].second);
        ASSERT_NE(at, trace.end());
        if (i > 1) EXPECT_LE(std::find(trace.begin(), trace.end(), element[i - 1].second), at);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"nbt", "dialogue", "petBattle"}));
    EXPECT_EQ(bag.tradeMessage, "Collected 1000 coins!");
    EXPECT_TRUE(bag.tradeRequests.empty());  // what no step took goes with the frame
    // Ours flushed one by one: handycam, pause, sound, graphics, console, player
    // menu, and the text cursor the console asked for.
    EXPECT_EQ(flushes, 7);
}

TEST_F(HudPass, WorldLabelsAreDrawnUnderTheBagAndEveryPanel) {
    // Bubbles and nameplates are drawn by one hook, the bag by the inventory
    // and the panels by theirs: what each drew, in the pass's order.
    setPanels(true);
    aliveTargets();
    PlayerInventory bag;
    g_playerInv = &bag;
    HudPassHooks& k = g_hudPassHooks;
    HudPassSteps& s = g_hudPassSteps;
    s.speechBubbles = [this](int, int, float) { drawn.push_back("bubbles"); };
    // The character screen and the branch chooser were drawn with the HUD
    // strip, before this pass, and so lay under the labels.
    s.playerHudScreens = panel("character screen");
    for (HudPassSteps::Draw* d : {&s.petBattleScreen, &s.companionPanel, &s.dialoguePanel, &k.questPanel, &s.nbtPanel,
                                  &s.builderPanel, &s.npcInspectPanel})
        *d = panel("a panel");
    std::vector<std::string> trace;
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.016f, &trace);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "bubbles");
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "bubbles"), 1);
    const auto bubbles = std::find(trace.begin(), trace.end(), "speechBubbles");
    const auto bagScreen = std::find(trace.begin(), trace.end(), "bagScreen");
    ASSERT_NE(bubbles, trace.end());
    EXPECT_LT(bubbles, bagScreen) << "the bag screen lies over the labels";
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "character screen"), drawn.end())
        << "the pass draws the character screen, after the labels";
}

TEST_F(HudPass, PauseMenuButtonsAtTheirPlacesAndItsSubPanelsOnlyWithIt) {
    g_pauseMenuOpen = true;
    std::vector<std::string> trace;
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f, &trace);
    const PmBtn* buttons[8] = {&pm_btnResume, &pm_btnSave,  &pm_btnSaveAs, &pm_btnSound,
                               &pm_btnGraphics, &pm_btnStats, &pm_btnPerf, &pm_btnQuit};
    const float offsets[8] = {386, 334, 282, 230, 178, 126, 74, 22};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(buttons[i]->x, 520.0f);
        EXPECT_FLOAT_EQ(buttons[i]->y, 124.0f + offsets[i]);
        EXPECT_FLOAT_EQ(buttons[i]->w, 240.0f);
        EXPECT_FLOAT_EQ(buttons[i]->h, 40.0f);
    }
    g_pauseMenuOpen = false;
    g_soundMenuOpen = g_graphicsMenuOpen = true;
    trace.clear();
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f, &trace);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "soundMenu"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "graphicsMenu"), 0);
}

TEST_F(HudPass, PanelsWhoseCreatureIsGoneCloseBeforeTheyAreDrawn) {
    aliveTargets();
    g_dialogueOpen = g_nbtOpen = g_npcMenuOpen = g_npcInspectOpen = g_npcShopOpen = g_petBattleOpen = true;
    g_questPanelOpen = true;
    g_hudPassSteps.dialoguePanel = panel("dialogue");
    g_hudPassSteps.nbtPanel = panel("nbt");
    g_hudPassSteps.petBattleScreen = panel("petBattle");

    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f);  // all there: the dead enemy still battles
    EXPECT_EQ(drawn, (std::vector<std::string>{"nbt", "dialogue", "petBattle"}));

    // The creature left the list.
    known.erase(npcs.at(0));
    drawn.clear();
    EXPECT_EQ(closePanelsWithoutTarget(), 6);
    EXPECT_FALSE(g_dialogueOpen || g_nbtOpen || g_npcMenuOpen || g_npcInspectOpen || g_npcShopOpen || g_questPanelOpen);
    EXPECT_EQ(g_nbtTarget, 0u);
    EXPECT_TRUE(g_petBattleOpen);

    // A dead creature closes the panels that need it alive.
    known[npcs.at(0)] = NpcRecord::Dead;
    g_nbtTarget = npcs.at(0);
    g_dialogueOpen = g_nbtOpen = true;
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f);
    EXPECT_FALSE(g_dialogueOpen || g_nbtOpen);
    EXPECT_EQ(drawn, (std::vector<std::string>{"petBattle"}));

    // A battle animal that is gone ends the battle; animal records are not checked.
    known.erase(npcs.at(2));
    g_battleUseAnimalNPCs = true;
    closePanelsWithoutTarget();
    EXPECT_TRUE(g_petBattleOpen);
    g_battleUseAnimalNPCs = false;
    closePanelsWithoutTarget();
    EXPECT_FALSE(g_petBattleOpen);

    // Without an NPC manager nothing can be found.
    g_npcs = nullptr;
    g_dialogueOpen = true;
    known[npcs.at(0)] = NpcRecord::Alive;
    closePanelsWithoutTarget();
    EXPECT_FALSE(g_dialogueOpen);
}

// A keeper that keeps no shop any more closes the NPC shop and the bag's
// merchant view with it; a living keeper with its shop keeps both.
TEST_F(HudPass, TheNpcShopClosesWithItsKeepersShop) {
    aliveTargets();
    PlayerInventory bag;
    g_playerInv = &bag;
    bool keeps = true;
    g_hudPassSteps.npcKeepsShop = [&](uint32_t id) { return keeps && id == npcs.at(0); };
    g_npcShopOpen = bag.open = bag.shopOpen = bag.merchantShopOpen = true;
    EXPECT_EQ(closePanelsWithoutTarget(), 0);
    EXPECT_TRUE(g_npcShopOpen && bag.shopOpen && bag.merchantShopOpen);
    keeps = false;
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_npcShopOpen || bag.shopOpen || bag.merchantShopOpen);
    EXPECT_TRUE(bag.open);  // the bag itself stays
    // A player's shop chest is no merchant view: a gone keeper leaves it.
    keeps = true;
    g_npcShopOpen = bag.shopOpen = true;
    known.erase(npcs.at(0));
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_npcShopOpen);
    EXPECT_TRUE(bag.shopOpen);
}

TEST(ExchangeProceeds, OnlyAFinitePositiveAmountIsCredited) {
    struct Case {
        const char* message;
        const char* answer;
        double credited;
    };
    const Case cases[] = {
        {"COLLECT_BTC:0.5000", "Collected 500 coins!", 0.5},
        {"COLLECT_BTC:0.0125", "Collected 12 coins!", 0.0125},
        {"COLLECT_BTC:abc", "", 0},
        {"COLLECT_BTC:", "", 0},
        {"COLLECT_BTC:0", "", 0},
        {"COLLECT_BTC:-3", "", 0},
        {"COLLECT_BTC:nan", "", 0},
        {"COLLECT_BTC:inf", "", 0},
        {"COLLECT_BTC:1e999", "", 0},
        {"COLLECT_BTC:2.5junk", "", 0},
        {"SELL:4", "SELL:4", 0},  // not ours
    };
    for (const Case& c : cases) {
        double credited = 0;
        g_hudPassSteps.creditWallet = [&](double a) {
            credited += a;
            return true;
        };
        std::string m = c.message;
        handleExchangeProceeds(m);
        EXPECT_EQ(m, c.answer) << c.message;
        EXPECT_DOUBLE_EQ(credited, c.credited) << c.message;
    }
    g_hudPassSteps = HudPassSteps{};
    std::string m = "COLLECT_BTC:0.5";
    handleExchangeProceeds(m);  // no wallet: nothing credited, the line still says so
    EXPECT_EQ(m, "Collected 500 coins!");
}

TEST(HudPassProceeds, TwoCollectsInOneFrameCreditBoth) {
    double credited = 0;
    g_hudPassSteps.creditWallet = [&](double a) {
        credited += a;
        return true;
    };
    PlayerInventory bag;
    bag.tradeRequests = {"COLLECT_BTC:0.5000", "COLLECT_BTC:0.2500"};
    answerTradeRequests(bag);  // even with the exchange already closed
    EXPECT_DOUBLE_EQ(credited, 0.75);
    EXPECT_TRUE(bag.tradeRequests.empty());
    EXPECT_EQ(bag.tradeMessage, "Collected 250 coins!");
    g_hudPassSteps = HudPassSteps{};
}

// An open chest shows its own slots beside the bag: the pointer over its
// first slot names what the chest holds.
TEST_F(HudPass, AnOpenChestShowsItsSlots) {
    World world{WorldThreads::None};
    g_world = &world;
    const glm::ivec3 at{2, 70, 0};
    std::array<ChestSlot, 27>& chest = world.getChest(at);
    chest[0].block = B_DIAMOND_ORE;
    chest[0].count = 3;
    Inventory hotbar;
    PlayerInventory bag;
    bag.hotbar = &hotbar;
    g_inventory = &hotbar;
    g_playerInv = &bag;
    bag.open = bag.chestOpen = true;
    bag.chestPos = at;
    const BagLayout l = bagLayout(bag, HUD_PASS_W, HUD_PASS_H, &chest, nullptr, nullptr, false);
    ASSERT_EQ(l.station, BagStation::Chest);
    g_mouseX = l.chestSlotX(0) + 20;
    g_mouseY = HUD_PASS_H - (l.chestSlotY(0) + 20);
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f);
    EXPECT_NE(g_bagScreen.tooltip.find("Diamond Ore"), std::string::npos) << g_bagScreen.tooltip;
    // Closed, the bag names nothing: the creative palette's name shows.
    bag.open = bag.chestOpen = false;
    hotbar.creativeOpen = true;
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f);
    EXPECT_EQ(g_bagScreen.tooltip, "");
    g_world = nullptr;
}

TEST(Tooltip, KeepsInsideTheWindowAndColoursItsLines) {
    std::vector<float> rects, glyphs;
    const std::string text = "Iron Sword\n* Legendary\n+ Fire";
    buildTooltip(HUD_PASS_W, HUD_PASS_H, text, 1250.0, 100.0, rects, glyphs);
    const auto box = quadsOf(rects).at(0);
    // "* Legendary" is the longest line, in glyphs of 7.2 px: the box holds
    // it with 4 px either side (it was once measured at 7.5 px a glyph and
    // ran 0.3 px a character past the line on its right).
    const float w = 7.2f * 11;
    EXPECT_FLOAT_EQ(box.x, HUD_PASS_W - 12 - w - 4);  // left of the cursor near the right edge
    EXPECT_NEAR(box.w, w + 8, 1e-3f);
    EXPECT_FLOAT_EQ(box.h, 11.1f * 3 + 4);
    const auto g = quadsOf(glyphs);
    EXPECT_FLOAT_EQ(g[10].x - box.x, 4.0f) << "room left of the longest line";
    EXPECT_NEAR(box.x + box.w - (g[20].x + g[20].w), 4.0f, 1e-3f) << "room right of the longest line";
    ASSERT_EQ(g.size(), 10u + 11u + 6u);
    EXPECT_FLOAT_EQ(g[0].y, HUD_PASS_H - 100 - 22);
    EXPECT_FLOAT_EQ(g[0].r, 0.95f);
    EXPECT_FLOAT_EQ(g[10].r, 0.9f);  // "*"
    EXPECT_FLOAT_EQ(g[21].r, 0.6f);  // "+"

    rects.clear(), glyphs.clear();
    buildTooltip(HUD_PASS_W, HUD_PASS_H, text, 100.0, HUD_PASS_H - 2.0, rects, glyphs);  // cursor at the bottom
    const auto low = quadsOf(glyphs);
    EXPECT_FLOAT_EQ(low.back().y, 8.0f);  // the lowest line stays on screen
    EXPECT_FLOAT_EQ(low.front().x, 114.0f);
}

TEST(PlayerActionMenu, StaysInsideTheWindow) {
    struct Case {
        float ax, ay, x, y;
    };
    for (const Case c : {Case{600, 400, 600, 267}, Case{1270, 400, HUD_PASS_W - 164, 267}, Case{600, 100, 600, 4}}) {
        std::vector<float> rects, glyphs;
        buildPlayerActionMenu(HUD_PASS_W, "Player", c.ax, c.ay, rects, glyphs);
        const auto q = quadsOf(rects);
        ASSERT_EQ(q.size(), 5u);
        EXPECT_FLOAT_EQ(q[0].x, c.x);
        EXPECT_FLOAT_EQ(q[0].y, c.y);
        EXPECT_FLOAT_EQ(q[2].y, c.y + 67);  // TRADE
        EXPECT_FLOAT_EQ(q[4].y, c.y + 3);   // CANCEL
    }
}

// The title holds 18 characters: a longer name (they run to 24) ends in
// "..." inside the popup instead of running past it.
TEST(PlayerActionMenu, ALongNameIsCutToTheTitle) {
    struct Case {
        std::string name, shown;
    };
    const Case cases[] = {{"Player", "Player"},
                          {std::string(18, 'W'), std::string(18, 'W')},
                          {std::string(19, 'W'), std::string(15, 'W') + "..."},
                          {"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNO..."}};
    for (const Case& c : cases) {
        std::vector<float> rects, glyphs;
        buildPlayerActionMenu(HUD_PASS_W, c.name, 600, 400, rects, glyphs);
        const auto g = quadsOf(glyphs);
        const float titleY = g.front().y;
        size_t n = 0;
        for (const auto& q : g) n += q.y == titleY ? 1 : 0;
        EXPECT_EQ(n, c.shown.size()) << c.name;
        EXPECT_LE(g[n - 1].x + g[n - 1].w, quadsOf(rects)[0].x + PlayerActionPopupLayout::W - 6) << c.name;
    }
}

TEST(CursorExtras, TheGlyphBesideTheCursorIsDrawnOnceThenCleared) {
    std::vector<float> rects, glyphs;
    buildCursorExtras(HUD_PASS_H, 1, 100, 200, true, 300, 400, rects, glyphs);
    const auto q = quadsOf(rects);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[0].x, 114);
    EXPECT_FLOAT_EQ(q[0].y, HUD_PASS_H - 220);
    EXPECT_FLOAT_EQ(q[1].x, 296);  // joystick pointer centred on (300, HUD_PASS_H - 400)
    EXPECT_FLOAT_EQ(q[1].y, HUD_PASS_H - 404);
    EXPECT_EQ(quadsOf(glyphs).size(), 1u);
    EXPECT_FLOAT_EQ(quadsOf(glyphs)[0].r, 0.8f);  // "I"
    // The letter ("I", and "+" over a place to put a block) stands in the
    // middle of its box across.
    for (int icon : {1, 3}) {
        rects.clear(), glyphs.clear();
        buildCursorExtras(HUD_PASS_H, icon, 100, 200, false, 0, 0, rects, glyphs);
        const auto box = quadsOf(rects).at(0);
        const auto letter = quadsOf(glyphs).at(0);
        EXPECT_NEAR(letter.x + letter.w / 2, box.x + box.w / 2, 1e-3f) << icon;
    }

    // Over text that is only read, a hand drawn in the box, not a letter
    // that reads as part of the text under it.
    rects.clear(), glyphs.clear();
    buildCursorExtras(HUD_PASS_H, 2, 100, 200, false, 0, 0, rects, glyphs);
    EXPECT_TRUE(glyphs.empty());
    const auto hand = quadsOf(rects);
    ASSERT_GT(hand.size(), 1u);
    for (size_t i = 1; i < hand.size(); ++i) {
        EXPECT_TRUE(hand[i].x >= hand[0].x && hand[i].x + hand[i].w <= hand[0].x + hand[0].w) << i;
        EXPECT_TRUE(hand[i].y >= hand[0].y && hand[i].y + hand[i].h <= hand[0].y + hand[0].h) << i;
        EXPECT_FLOAT_EQ(hand[i].r, 1.0f) << i;
    }

    g_cursorIcon = 3;
    g_overlayFlush = nullptr;
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f);
    EXPECT_EQ(g_cursorIcon, 0);
}

TEST(Tooltip, HotbarItemsShowTheirCoinValue) {
    struct Case {
        int item, coins;
    };
    const Case cases[] = {{IT_COIN, 1}, {IT_CARROT, 3}, {IT_COAL_LUMP, 4}, {IT_STONE_SWORD, 5}, {IT_COPPER_INGOT, 8},
                          {IT_HEALTH_POTION, 12}, {IT_RUNITE_SWORD, 100}, {IT_DIAMOND, 120}, {IT_WINGS, 200},
                          {IT_MYTHIC_HAMMER, 250}, {IT_STONE_PICKAXE, 2}};
    for (const Case& c : cases) EXPECT_EQ(itemGoldValue(c.item), c.coins) << c.item;
    EXPECT_EQ(itemGoldValue(93), 1);
    EXPECT_EQ(itemGoldValue(101), 120);

    Inventory hotbar;
    hotbar.slots[2].item = IT_IRON_SWORD;
    hotbar.slots[2].count = 1;
    g_inventory = &hotbar;
    size_t glyphCount = 0;
    g_overlayFlush = [&](const std::vector<float>&, const std::vector<float>& g, int, int) { glyphCount = g.size() / 48; };
    inputSeam().cursorCaptured = [] { return true; };
    const float slotX = (HUD_PASS_W - 482) / 2.0f + 54 * 2 + 25;
    g_mouseX = slotX;
    g_mouseY = HUD_PASS_H - 30;
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f);
    EXPECT_EQ(glyphCount, std::string(itemName(IT_IRON_SWORD)).size() + std::string("  [15 coins ea]").size());
    EXPECT_EQ(hotbarSlotAt(HUD_PASS_W, slotX, 30), 2);
    EXPECT_EQ(hotbarSlotAt(HUD_PASS_W, slotX, 70), -1);
    g_inventory = nullptr;
    g_overlayFlush = nullptr;
    resetInputSeam();
}

TEST_F(HudPass, TheMinimapFollowsTheFeetAsItsPictureDoes) {
    Camera camera;
    camera.position = {10.5f, 70.0f, -3.25f};
    g_camera = &camera;
    g_frameView.eye = camera.position + glm::vec3(0.0f, 1.6f, 0.0f);
    glm::vec3 handed(0.0f);
    g_hudPassSteps.minimap = [&](int, int, const glm::vec3& p) { handed = p; };
    drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f);
    EXPECT_EQ(handed, camera.position);
    g_camera = nullptr;
}

TEST_F(HudPass, AnArcadeGameWhoseCabinetBrokeEndsInTheNextFrame) {
    static int strips;
    strips = 0;
    g_hudPassSteps.arcadeReadout = [](int w, int h) {
        drawArcadeReadout(w, h, [](const std::vector<float>&, const std::vector<float>&, int, int) { ++strips; });
    };
    bool standing = true;
    g_useHooks.arcade = [&](glm::ivec3) {
        return standing ? std::optional<UseHooks::ArcadeView>(UseHooks::ArcadeView{true, "pong", 3, 7})
                        : std::nullopt;
    };
    g_arcadeActive = true;
    auto frame = [] {
        std::vector<std::string> trace;
        drawHudAndPanels(HUD_PASS_W, HUD_PASS_H, 0.0f, &trace);
        return std::count(trace.begin(), trace.end(), "arcade");
    };
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(strips, 2);
    standing = false;  // broken between frames
    EXPECT_EQ(frame(), 1);
    EXPECT_FALSE(g_arcadeActive);
    EXPECT_EQ(strips, 2);
    EXPECT_EQ(frame(), 0);
    g_useHooks.arcade = UseHooks{}.arcade;
}
