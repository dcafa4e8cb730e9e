// Presses on the character screen, at the rectangles the tabs draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "character_fixture.h"
#include "hud_probe.h"
#include "items/equip_slot.h"
#include "items/held_item.h"
#include "ui/hud/character_layout.h"
#include "ui/hud/character_tab_steps.h"

namespace {

using namespace press_at;

struct Clicks : ::testing::Test, CharacterDesk {
    void openTab(int tab) { hud.currentTab = tab; }
};

}  // namespace

TEST_F(Clicks, OnlyLeftAndRightPressesOnAnOpenScreenAct) {
    openTab(0);
    press(tabX(3), TAB_Y, 0, 0);  // release
    press(tabX(3), TAB_Y, 2);     // middle button
    press(tabX(3), TAB_Y, 1);     // right button: tabs take the left only
    EXPECT_EQ(hud.currentTab, 0);
    hud.open = false;
    press(tabX(3), TAB_Y);
    EXPECT_EQ(hud.currentTab, 0);
    hud.open = true;
    press(tabX(3), TAB_Y);
    EXPECT_EQ(hud.currentTab, 3);
    // the strip's edges belong to it: the last tab reaches the panel's right edge
    press(PX + 680, PY + 512);
    EXPECT_EQ(hud.currentTab, 8);
}

TEST_F(Clicks, APressPicksTheTabDrawnUnderItAndAGapItsLeftNeighbour) {
    // The tabs as the screen draws them: the bevels' fills 36 high along the strip.
    std::vector<Box> drawn;
    {
        std::vector<float> shapes, glyphs;
        hud.buildPanelFrame(W, H, player, shapes, glyphs);
        for (const Box& b : boxesOf(shapes))
            if (near(b.y, PY + 476) && near(b.h, 36) && b.w < 100) drawn.push_back(b);
        // a bevel's left and right edges are 1 wide: keep the fills
        std::erase_if(drawn, [](const Box& b) { return b.w < 2; });
    }
    ASSERT_EQ(drawn.size(), static_cast<size_t>(PlayerHUD::TAB_COUNT));
    std::sort(drawn.begin(), drawn.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
    struct Case {
        const char* what;
        float dx;  // from the drawn tab's left edge, in its widths (past 1: the gap after it)
        float y;   // from the strip's floor
    };
    const Case cases[] = {
        {"centre", 0.5f, 18},           {"left edge", 0.0f, 18},  {"right edge", 1.0f, 18},
        {"lower edge", 0.5f, 0},        {"upper edge", 0.5f, 36}, {"the gap after it", 1.0f + 1.0f / 73.5556f, 18},
    };
    for (int i = 0; i < PlayerHUD::TAB_COUNT; ++i)
        for (const Case& c : cases) {
            openTab(i == 0 ? 1 : 0);
            const Box& t = drawn[static_cast<size_t>(i)];
            press(t.x + c.dx * t.w, PY + 476 + c.y);
            EXPECT_EQ(hud.currentTab, i) << "tab " << i << ", " << c.what;
        }
    // Just off the strip: no tab.
    for (float y : {PY + 475.9f, PY + 512.1f}) {
        openTab(0);
        press(drawn[4].x + drawn[4].w / 2, y);
        EXPECT_EQ(hud.currentTab, 0) << y;
    }
}

TEST_F(Clicks, TabClickReturnsTheHandInsteadOfEmptyingIt) {
    openTab(3);
    hud.heldItem.item = IT_IRON_INGOT;
    hud.heldItem.count = 5;
    press(tabX(3), TAB_Y);  // also the tab already shown
    EXPECT_TRUE(hud.heldItem.empty());
    EXPECT_EQ(bag.countItem(IT_IRON_INGOT), 5);
}

TEST_F(Clicks, EquipTable) {
    openTab(3);
    equipment.slots[SLOT_HEAD] = ItemInstance{IT_GOLD_HELMET, 1, 3};
    hud.heldItem.item = IT_IRON_HELMET;
    hud.heldItem.count = 1;
    hud.heldItem.enchants[0] = {ENCHANT_FORTIFY, 2};
    // the wrong slot changes nothing
    press(slotX(SLOT_CHEST), slotY(SLOT_CHEST));
    EXPECT_EQ(hud.heldItem.item, IT_IRON_HELMET);
    EXPECT_FALSE(equipment.slots[SLOT_CHEST].filled());
    // HEAD: worn with its enchantment, and the old piece comes into the hand whole
    press(slotX(SLOT_HEAD), slotY(SLOT_HEAD));
    EXPECT_EQ(equipment.slots[SLOT_HEAD].item, IT_IRON_HELMET);
    EXPECT_EQ(equipment.slots[SLOT_HEAD].enchants[0].level, 2);
    EXPECT_EQ(hud.heldItem.item, IT_GOLD_HELMET);
    EXPECT_EQ(hud.heldItem.upgradeLevel, 3);
    // the right button does the same on this tab: take the helmet back off
    hud.heldItem.clear();
    press(slotX(SLOT_HEAD), slotY(SLOT_HEAD), 1);
    EXPECT_EQ(hud.heldItem.item, IT_IRON_HELMET);
    EXPECT_FALSE(equipment.slots[SLOT_HEAD].filled());
    // an empty slot pressed with an empty hand leaves the hand empty
    hud.heldItem.clear();
    press(slotX(SLOT_BACK), slotY(SLOT_BACK));
    EXPECT_TRUE(hud.heldItem.empty());
    // categories 0 and 16 fit no slot
    for (int it : {IT_NONE + 0, IT_ENCHANT_SCROLL + 0}) {
        hud.heldItem.clear();
        hud.heldItem.item = static_cast<ItemType>(it);
        hud.heldItem.block = it == IT_NONE ? B_STONE : B_AIR;
        hud.heldItem.count = 1;
        for (int s = 0; s < EQUIP_SLOT_COUNT; ++s) press(slotX(s), slotY(s));
        for (const ItemInstance& i : equipment.slots) EXPECT_FALSE(i.filled());
        EXPECT_EQ(hud.heldItem.count, 1);
    }
    // on ATTRS the right button does nothing
    openTab(7);
    player.attributePoints = 5;
    press(X0 + 594 + 13, Y0 + 428 - 62 + 8 + 13, 1);
    EXPECT_EQ(player.strength, 0);
    press(X0 + 594 + 13, Y0 + 428 - 62 + 8 + 13, 0);
    EXPECT_EQ(player.strength, 1);
}

TEST_F(Clicks, AHandOfSeveralIsWornOneAtATime) {
    openTab(3);
    hud.heldItem.item = IT_IRON_HELMET;
    hud.heldItem.count = 3;
    press(slotX(SLOT_HEAD), slotY(SLOT_HEAD));
    EXPECT_EQ(equipment.slots[SLOT_HEAD].count, 1);
    EXPECT_EQ(hud.heldItem.count, 2);
    press(slotX(SLOT_HEAD), slotY(SLOT_HEAD));  // filled: the old piece has nowhere to go
    EXPECT_EQ(hud.heldItem.count, 2);
}

TEST_F(Clicks, GridPicksMergesExchangesAndShifts) {
    openTab(3);
    put(0, IT_IRON_INGOT, 1);
    put(1, IT_IRON_HELMET, 2);
    bag.bag[1].upgradeLevel = 4;
    put(2, IT_IRON_SWORD, 1);
    // taking the last of a stack empties its slot; the next cell moves up
    press(cellX(0), cellY(0));
    EXPECT_EQ(hud.heldItem.item, IT_IRON_INGOT);
    EXPECT_TRUE(bag.bag[0].empty());
    EXPECT_EQ(equipGridSlots(&bag, 428), (std::vector<int>{1, 2}));
    // the ingot exchanged with the helmets: the whole stack comes, upgrades and all
    press(cellX(0), cellY(0));
    EXPECT_EQ(bag.bag[1].item, IT_IRON_INGOT);
    EXPECT_EQ(hud.heldItem.item, IT_IRON_HELMET);
    EXPECT_EQ(hud.heldItem.count, 2);
    EXPECT_EQ(hud.heldItem.upgradeLevel, 4);
    // taking one helmet from a stack and pressing it back merges it
    press(cellX(0), cellY(0));  // exchange back
    ASSERT_TRUE(hud.heldItem.item == IT_IRON_INGOT);
    press(X0 + 400, Y0 + 20);  // the panel below the cells: the ingot back to the bag
    EXPECT_TRUE(hud.heldItem.empty());
    // the ingot went to the first free slot, so the helmets now sit in cell 1
    ASSERT_EQ(equipGridSlots(&bag, 428), (std::vector<int>{0, 1, 2}));
    const int helmets = 1;
    press(cellX(1), cellY(1));
    EXPECT_EQ(bag.bag[helmets].count, 1);
    EXPECT_EQ(hud.heldItem.upgradeLevel, 4);
    press(cellX(1), cellY(1));
    EXPECT_EQ(bag.bag[helmets].count, 2);
    EXPECT_TRUE(hud.heldItem.empty());
    // a helmet without the upgrades does not merge with them: it exchanges
    hud.heldItem.item = IT_IRON_HELMET;
    hud.heldItem.count = 1;
    press(cellX(1), cellY(1));
    EXPECT_EQ(bag.bag[helmets].upgradeLevel, 0);
    EXPECT_EQ(hud.heldItem.upgradeLevel, 4);
    EXPECT_EQ(hud.heldItem.count, 2);
}

TEST_F(Clicks, DropKeepsOnlyWhatDidNotFit) {
    openTab(3);
    for (int s = 0; s < PlayerInventory::BAG_SLOTS; ++s) put(s, IT_IRON_SWORD, 1);
    put(35, IT_IRON_INGOT, 60);
    hud.heldItem.item = IT_IRON_INGOT;
    hud.heldItem.count = 10;
    press(X0 + 630, Y0 + 10);  // inside the items panel, on no cell
    EXPECT_EQ(bag.bag[35].count, 64);
    EXPECT_EQ(hud.heldItem.count, 6);
    press(X0 + 350, Y0 + 10);  // outside the panel: nothing
    EXPECT_EQ(hud.heldItem.count, 6);
}

TEST_F(Clicks, AttributePointsRaiseAndHealthFollows) {
    openTab(7);
    player.level[COMBAT] = 12;
    player.level[MAGIC] = 4;
    player.hp = 17;
    player.attributePoints = 3;
    player.endurance = 19;
    const float bx = X0 + 594 + 13, by = Y0 + 428 - 62 - 46 * 2 + 8 + 13;  // ENDURANCE
    press(bx, by);
    EXPECT_EQ(player.endurance, 20);
    EXPECT_EQ(player.attributePoints, 2);
    EXPECT_FLOAT_EQ(player.maxHp, 20 + 2 * 12 + 5 * 20);
    EXPECT_FLOAT_EQ(player.hp, 17);
    press(bx, by);  // now 2 points
    EXPECT_EQ(player.endurance, 21);
    EXPECT_EQ(player.attributePoints, 0);
    press(bx, by);  // too few: nothing
    EXPECT_EQ(player.endurance, 21);
    player.intellect = 100;
    player.attributePoints = 10;
    press(bx, by - 46);  // INTELLECT at the cap
    EXPECT_EQ(player.intellect, 100);
    EXPECT_EQ(player.attributePoints, 10);
    player.intellect = 5;
    press(bx, by - 46);
    EXPECT_FLOAT_EQ(player.maxMana, 10 + 1.5f * 4 + 2 * 6);
}

TEST_F(Clicks, TreePickerBackAndUnlocks) {
    openTab(8);
    // every picker cell reacts at its rectangle, edges included
    for (int s = 0; s < SKILL_COUNT; ++s) {
        player.treeViewSkill = -1;
        const int c = s % 3, r = s / 3;
        press(PX + 14 + 219.3333f * c + 0.01f, PY + 408 - 36 * r);
        EXPECT_EQ(player.treeViewSkill, s);
    }
    press(PX + 14, PY + 458);  // BACK's corner
    EXPECT_EQ(player.treeViewSkill, -1);
    press(PX + 14 + 219.3333f * 1 + 1, PY + 440 - 36 * 1);  // MINING
    ASSERT_EQ(player.treeViewSkill, MINING);
    auto tier = [&](int t) { press(PX + 300, PY + 400 - 65.6f * t); };
    auto got = [&](int t) { return player.node(MINING, t); };
    player.level[MINING] = 9;
    tier(0);
    EXPECT_FALSE(got(0));
    player.level[MINING] = 45;
    tier(1);
    EXPECT_FALSE(got(1));  // T1 first
    tier(0);
    tier(1);
    tier(2);
    EXPECT_TRUE(got(0) && got(1));
    EXPECT_FALSE(got(2));  // T3 needs the branch
    const float before = player.stats.miningSpeed;
    player.branch[MINING] = 1;
    tier(2);
    EXPECT_TRUE(got(2));
    EXPECT_NEAR(player.stats.miningSpeed - before, 0.2f, 1e-5);
}

TEST_F(Clicks, AbilitySwitchesFlipOnlyUnlockedActives) {
    openTab(2);
    player.abilities.resize(3);
    player.abilities[0] = {"A", "", COMBAT, 1, 1, 10, 0, 0};
    player.abilities[1] = {"P", "", COMBAT, 1, 0, 0, 0, 0};
    player.abilities[2] = {"L", "", COMBAT, 50, 1, 10, 0, 0};
    const float ty = PY + 462;
    for (int button : {0, 1}) {
        for (int i = 0; i < 3; ++i) press(PX + 560, ty - 33 - 32 * i, button);
        EXPECT_EQ(player.abilities[0].flag, button == 0 ? 1 : 0);
        EXPECT_EQ(player.abilities[1].flag, 0);
        EXPECT_EQ(player.abilities[2].flag, 0);
    }
}

TEST_F(Clicks, QuestTabPressesGoToTheQuestLog) {
    openTab(4);
    std::vector<std::pair<float, float>> seen;
    struct Restore {
        ~Restore() { g_characterTabSteps = CharacterTabSteps{}; }
    } restore;
    g_characterTabSteps.questLogPress = [&](PlayerHUD&, float x, float y, int, int) { seen.emplace_back(x, y); };
    hud.heldItem.item = IT_IRON_INGOT;
    hud.heldItem.count = 1;
    press(PX + 400, PY + 300);
    press(PX + 400, PY + 300, 1);  // the right button is not the quest log's
    press(PX + 5, PY + 300);       // beside the content box
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].first, PX + 400);
    EXPECT_FLOAT_EQ(seen[0].second, PY + 300);
    EXPECT_EQ(hud.heldItem.count, 1);  // and nothing else changed
    EXPECT_EQ(hud.currentTab, 4);
}
