// The character screen's keys through the real key callback, and the hand:
// whatever closes the screen, a held item ends in its slot, in the bag or
// (both full) still in the hand, once, and the player file keeps it.
#include <functional>
#include <map>
#include <random>

#include "character_fixture.h"
#include "input/input_fixture.h"
#include "input/cursor_mode.h"
#include "input/mouse_dispatch.h"
#include "items/equipment.h"
#include "items/held_item.h"
#include "items/player.h"
#include "items/player_file.h"
#include "ui/hud/hud_wiring.h"
#include "ui/hud/player_hud.h"
#include "world/world.h"

namespace {

struct HudKeys : InputGame {
    Player player;
    EquipmentManager equipment;
    PlayerHUD hud;

    void SetUp() override {
        InputGame::SetUp();
        g_player = &player;
        g_playerHud = &hud;  // published beside the install, as the game does
        installPlayerHud(hud, &equipment, &bag);
    }
    void TearDown() override {
        g_playerHud = nullptr;
        g_characterHand = nullptr;
        g_player = nullptr;
        InputGame::TearDown();
    }
};

ItemStack sword() {
    ItemStack s;
    s.item = IT_IRON_SWORD;
    s.count = 1;
    s.upgradeLevel = 3;
    s.enchants[0] = {ENCHANT_SHARP, 2};
    return s;
}

bool isOurSword(const ItemStack& s) {
    return !s.empty() && s.item == IT_IRON_SWORD && s.upgradeLevel == 3 && s.enchants[0].type == ENCHANT_SHARP;
}

// Where the upgraded sword is: slot, bag copies and hand.
struct Count {
    int slot = 0, bag = 0, hand = 0;
    int total() const { return slot + bag + hand; }
};
Count where(const EquipmentManager& eq, const PlayerInventory& bag, const ItemStack& hand) {
    Count c;
    for (const ItemInstance& s : eq.slots)
        if (s.filled() && s.item == IT_IRON_SWORD && s.upgradeLevel == 3) ++c.slot;
    for (const BagSlot& s : bag.bag)
        if (isOurSword(s)) ++c.bag;
    if (isOurSword(hand)) ++c.hand;
    return c;
}

void fillBag(PlayerInventory& bag) {
    for (BagSlot& s : bag.bag) {
        s.clear();
        s.item = IT_STONE_AXE;
        s.count = 1;
        s.upgradeLevel = 1;  // upgraded: nothing stacks onto it
    }
}

}  // namespace

TEST_F(HudKeys, QOpensOnTheFirstTabAndCloses) {
    hud.currentTab = 5;
    press(GLFW_KEY_Q);
    EXPECT_TRUE(hud.open);
    EXPECT_EQ(hud.currentTab, 0);
    EXPECT_FALSE(captured);
    press(GLFW_KEY_Q);
    EXPECT_FALSE(hud.open);
    EXPECT_TRUE(captured);
}

TEST_F(HudKeys, CAndLShowTheirTabOrCloseIt) {
    struct Case {
        int key, tab;
    } cases[] = {{GLFW_KEY_C, 7}, {GLFW_KEY_L, 4}};
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_TRUE(hud.open);
        EXPECT_EQ(hud.currentTab, c.tab);
        EXPECT_FALSE(captured);
        press(c.key);
        EXPECT_FALSE(hud.open);
        EXPECT_TRUE(captured);
        // from another tab the key switches to its own tab
        press(GLFW_KEY_Q);
        press(c.key);
        EXPECT_TRUE(hud.open);
        EXPECT_EQ(hud.currentTab, c.tab);
        press(c.key);
        EXPECT_FALSE(hud.open);
    }
}

TEST_F(HudKeys, EscapeAndICloseTheScreen) {
    press(GLFW_KEY_Q);
    press(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(hud.open);
    EXPECT_TRUE(captured);
    EXPECT_FALSE(g_pauseMenuOpen);
    press(GLFW_KEY_Q);
    press(GLFW_KEY_I);
    EXPECT_FALSE(hud.open);
    EXPECT_TRUE(inventory.creativeOpen);
    EXPECT_FALSE(captured);  // the palette holds the cursor now
}

TEST_F(HudKeys, PointerIsCopiedIntoTheHud) {
    hud.open = true;
    mouseCallback(nullptr, 412.5, 97.25);
    EXPECT_DOUBLE_EQ(hud.mouseX, 412.5);
    EXPECT_DOUBLE_EQ(hud.mouseY, 97.25);
}

TEST_F(HudKeys, EveryClosingKeyPutsTheHandBackOnce) {
    struct Key {
        const char* name;
        int open, close;
        int tab;
    } keys[] = {
        {"Q", GLFW_KEY_Q, GLFW_KEY_Q, 0},      {"C", GLFW_KEY_C, GLFW_KEY_C, 7},
        {"L", GLFW_KEY_L, GLFW_KEY_L, 4},      {"I", GLFW_KEY_Q, GLFW_KEY_I, 0},
        {"Escape", GLFW_KEY_Q, GLFW_KEY_ESCAPE, 0},
    };
    enum Room { SlotFree, SlotTaken, BothFull };
    for (const Key& k : keys)
        for (Room room : {SlotFree, SlotTaken, BothFull}) {
            SCOPED_TRACE(std::string(k.name) + " room " + std::to_string(room));
            for (ItemInstance& s : equipment.slots) s = ItemInstance{};
            for (BagSlot& s : bag.bag) s.clear();
            inventory.creativeOpen = false;
            hud.open = false;
            if (room != SlotFree) {
                equipment.slots[SLOT_WEAPON].item = IT_STONE_SWORD;
                equipment.slots[SLOT_WEAPON].count = 1;
            }
            if (room == BothFull) fillBag(bag);
            press(k.open);
            ASSERT_TRUE(hud.open);
            hud.heldItem = sword();  // lifted off the paper doll
            press(k.close);
            EXPECT_FALSE(hud.open);
            const Count c = where(equipment, bag, hud.heldItem);
            EXPECT_EQ(c.total(), 1);
            EXPECT_EQ(c.slot, room == SlotFree ? 1 : 0);
            EXPECT_EQ(c.bag, room == SlotTaken ? 1 : 0);
            EXPECT_EQ(c.hand, room == BothFull ? 1 : 0);

            // the player file written now holds it once, in the same place
            PlayerFileTargets t;
            t.player = &player;
            t.bag = &bag;
            t.equipment = &equipment;
            t.hand = g_characterHand;
            PlayerInventory bag2;
            EquipmentManager eq2;
            ItemStack hand2;
            PlayerFileTargets back;
            back.bag = &bag2;
            back.equipment = &eq2;
            back.hand = &hand2;
            Player p2;
            back.player = &p2;
            parsePlayerFile(formatPlayerFile(t), back);
            const Count f = where(eq2, bag2, hand2);
            EXPECT_EQ(f.total(), 1);
            EXPECT_EQ(f.slot, c.slot);
            EXPECT_EQ(f.bag, c.bag);
            EXPECT_EQ(f.hand, c.hand);
        }
}

TEST_F(HudKeys, SaveWithTheScreenOpenWritesTheHandOnceAndLeavesItHeld) {
    press(GLFW_KEY_Q);
    hud.heldItem = sword();
    equipment.slots[SLOT_WEAPON].item = IT_STONE_SWORD;
    equipment.slots[SLOT_WEAPON].count = 1;
    PlayerFileTargets t;
    t.player = &player;
    t.bag = &bag;
    t.equipment = &equipment;
    t.hand = g_characterHand;
    const std::string text = formatPlayerFile(t);
    // the open screen is as it was: the sword in the hand, the bag untouched
    EXPECT_TRUE(hud.open);
    EXPECT_TRUE(isOurSword(hud.heldItem));
    for (const BagSlot& s : bag.bag) EXPECT_TRUE(s.empty());
    PlayerInventory bag2;
    EquipmentManager eq2;
    ItemStack hand2;
    Player p2;
    PlayerFileTargets back;
    back.player = &p2;
    back.bag = &bag2;
    back.equipment = &eq2;
    back.hand = &hand2;
    parsePlayerFile(text, back);
    const Count f = where(eq2, bag2, hand2);
    EXPECT_EQ(f.total(), 1);
    EXPECT_EQ(f.bag, 1);  // where closing would have put it
    EXPECT_EQ(eq2.slots[SLOT_WEAPON].item, IT_STONE_SWORD);
}

// The 2D strip draws the character screen of the published HUD while it is open.
TEST_F(HudKeys, TheStripSeesTheScreenOpenAfterQ) {
    EXPECT_FALSE(g_playerHud->open);
    press(GLFW_KEY_Q);
    EXPECT_TRUE(g_playerHud->open);
    EXPECT_EQ(hud.equipment, &equipment);
}

// Thousands of random presses on the EQUIP tab's slots, cells and items
// panel and on the tab strip, through the game's own click dispatch, mixed
// with Q, C, L, I, Escape and saves, never change how many of each item
// exist, nor any stack's upgrades, enchantments or scroll level.
TEST_F(HudKeys, PressesAndKeysNeverCreateLoseOrStripItems) {
    using namespace press_at;
    World world(WorldThreads::None);
    g_world = &world;
    struct Key {
        int item, upgrade, enchant, scroll;
        auto operator<=>(const Key&) const = default;
    };
    auto censusOf = [](const PlayerInventory& b, const Inventory& hb, const EquipmentManager& eq,
                       const ItemStack& hand) {
        std::map<Key, long> n;
        auto add = [&](const ItemStack& s) {
            if (!s.empty() && s.item != IT_NONE) n[{s.item, s.upgradeLevel, s.enchants[0].level, s.data}] += s.count;
        };
        for (const BagSlot& s : b.bag) add(s);
        for (const HotbarSlot& s : hb.slots) add(s);
        for (const ItemInstance& i : eq.slots) add(stackOf(i));
        add(hand);
        return n;
    };
    auto click = [](float x, float y, int button) {
        for (int action : {1, 0}) {
            ClickEvent ev;
            ev.button = button;
            ev.action = action;
            ev.cx = x;
            ev.cy = 720 - y;
            ev.fbW = 1280;
            ev.fbH = 720;
            ev.mx = x;
            ev.my = y;
            dispatchClick(ev);
        }
    };
    const ItemType kinds[] = {IT_IRON_HELMET, IT_GOLD_HELMET, IT_IRON_SWORD, IT_GOLD_PICKAXE, IT_IRON_INGOT,
                              IT_ENCHANT_SCROLL};
    const int keys[] = {GLFW_KEY_Q, GLFW_KEY_C, GLFW_KEY_L, GLFW_KEY_I, GLFW_KEY_ESCAPE};
    std::mt19937 rng(1234);
    int moves = 0;
    for (int run = 0; run < 200; ++run) {
        bag = PlayerInventory{};
        for (ItemInstance& i : equipment.slots) i = ItemInstance{};
        hud.heldItem.clear();
        g_pauseMenuOpen = false;
        for (int s = 0; s < PlayerInventory::BAG_SLOTS; ++s) {
            if (rng() % 3 == 0) continue;
            BagSlot& b = bag.bag[s];
            b.item = kinds[rng() % 6];
            b.count = b.item == IT_IRON_INGOT ? 1 + static_cast<int>(rng() % 64) : 1 + static_cast<int>(rng() % 2);
            if (rng() % 3 == 0) b.upgradeLevel = 1 + static_cast<int>(rng() % 5);
            if (rng() % 4 == 0) b.enchants[0] = {ENCHANT_SHARP, 1 + static_cast<int>(rng() % 3)};
            if (b.item == IT_ENCHANT_SCROLL) b.data = 1 + static_cast<int>(rng() % 3);
        }
        if (rng() % 2) equipment.slots[SLOT_HEAD] = ItemInstance{IT_GOLD_HELMET, 1, 2};
        if (!hud.open) press(GLFW_KEY_Q);
        click(tabX(3), TAB_Y, 0);
        ASSERT_TRUE(hud.open && hud.currentTab == 3);
        const auto before = censusOf(bag, inventory, equipment, hud.heldItem);
        for (int step = 0; step < 40; ++step) {
            const int what = static_cast<int>(rng() % 10);
            const int button = static_cast<int>(rng() % 2);
            if (what < 3) {
                const int s = static_cast<int>(rng() % 8);
                click(slotX(s), slotY(s), button);
            } else if (what < 6) {
                const int k = static_cast<int>(rng() % 36);
                click(cellX(k), cellY(k), button);
            } else if (what == 6) {
                click(X0 + 360 + static_cast<float>(rng() % 272), Y0 + 4 + static_cast<float>(rng() % 394), button);
            } else if (what == 7) {
                click(tabX(static_cast<int>(rng() % 9)), TAB_Y, 0);
            } else if (what == 8) {
                press(keys[rng() % 5]);
                // whatever else the key opened (the pause menu, the palette) is closed again
                g_pauseMenuOpen = false;
                inventory.creativeOpen = false;
                if (!hud.open) press(GLFW_KEY_Q);
                ASSERT_TRUE(hud.open);
            } else {
                // a save while something may be held: the file read back holds the same
                PlayerFileTargets live;
                live.player = &player;
                live.hotbar = &inventory;
                live.bag = &bag;
                live.equipment = &equipment;
                live.hand = &hud.heldItem;
                Player p2;
                Inventory hb2;
                PlayerInventory bag2;
                EquipmentManager eq2;
                ItemStack hand2;
                PlayerFileTargets back{&p2, &hb2, &bag2, &eq2, &hand2};
                parsePlayerFile(formatPlayerFile(live), back);
                ASSERT_EQ(censusOf(bag2, hb2, eq2, hand2), before) << "run " << run << " step " << step;
            }
            if (hud.open && hud.currentTab != 3) click(tabX(3), TAB_Y, 0);
            if (!hud.heldItem.empty()) ++moves;
        }
        ASSERT_EQ(censusOf(bag, inventory, equipment, hud.heldItem), before) << "run " << run;
    }
    EXPECT_GT(moves, 1000);  // the presses did carry things about
    g_world = nullptr;
}

// The branch chooser gets its presses through the game's click dispatch, as
// every screen does: a screen drawn over it takes the press first, and a
// press on a card's button chooses only when no such screen took it.
TEST_F(HudKeys, TheBranchChooserTakesOnlyThePressesNoScreenOverItTook) {
    World world(WorldThreads::None);
    g_world = &world;
    InteractHooks& h = g_interactHooks;
    const auto bagClick = h.bagClick;
    const auto pauseMenuPress = g_inputHooks.pauseMenuPress;
    struct Case {
        const char* name;
        std::function<void(HudKeys&)> open;
        int button, action;
        float x, y;         // y from the bottom of the 1280 x 720 window
        int branch;         // what the waiting skill's branch is afterwards (0: none chosen)
        const char* taker;  // the screen over the chooser that took the press, if one did
        bool captured;      // the pointer back to mouse look afterwards
    };
    const Case cases[] = {
        {"a left press on the second button", [](HudKeys&) {}, 0, 1, 890, 140, 2, "", true},
        {"a left press on the first button", [](HudKeys&) {}, 0, 1, 390, 140, 1, "", true},
        {"a release on a button", [](HudKeys&) {}, 0, 0, 890, 140, 0, "", false},
        {"a right press on a button", [](HudKeys&) {}, 1, 1, 890, 140, 0, "", false},
        {"a left press off the buttons", [](HudKeys&) {}, 0, 1, 640, 360, 0, "", false},
        {"the bag over the chooser", [](HudKeys& k) { k.bag.open = true; }, 0, 1, 890, 140, 0, "bag", false},
        {"the pause menu over the chooser", [](HudKeys&) { g_pauseMenuOpen = true; }, 0, 1, 890, 140, 0, "pause",
         false},
        // The character sheet lies under the chooser: the chooser takes it,
        // and the sheet still wants the pointer.
        {"the character sheet under the chooser", [](HudKeys&) { screenStack().open(ScreenId::Character); }, 0, 1,
         890, 140, 2, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screenStack().closeAll();
        player.branch[COMBAT] = 0;
        player.pendingBranchSkill = COMBAT;
        std::string taker;
        h.bagClick = [&taker](auto&&...) { taker = "bag"; };
        g_inputHooks.pauseMenuPress = [&taker](int, int, float, float, int, int) {
            taker = "pause";
            return true;
        };
        c.open(*this);
        followBranchChoice();  // the frame shows the chooser: the pointer is free
        ClickEvent ev;
        ev.button = c.button;
        ev.action = c.action;
        ev.cx = c.x;
        ev.cy = 720 - c.y;
        ev.fbW = 1280;
        ev.fbH = 720;
        ev.mx = c.x;
        ev.my = c.y;
        dispatchClick(ev);
        EXPECT_EQ(player.branch[COMBAT], c.branch);
        EXPECT_EQ(player.branchChoicePending(), c.branch == 0);
        EXPECT_EQ(taker, c.taker);
        EXPECT_EQ(captured, c.captured);
    }
    player.pendingBranchSkill = -1;
    followBranchChoice();
    h.bagClick = bagClick;
    g_inputHooks.pauseMenuPress = pauseMenuPress;
    g_world = nullptr;
}
