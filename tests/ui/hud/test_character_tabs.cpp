// The EQUIP, ATTRS and TREE tabs laid out at 1280 x 720, read back from the
// lists they build.
#include <gtest/gtest.h>

#include <cstdio>

#include "character_fixture.h"
#include "hud_probe.h"
#include "items/equip_slot.h"
#include "ui/hud/character_layout.h"

namespace {

// Checks the EQUIP, ATTRS and TREE tabs by changing a CharacterDesk, building its lists and
// searching them for boxes and texts. The desk ties a player, a bag and equipment to one
// PlayerHUD; Drawn takes a snapshot of one tab's shapes and texts, and icons collects the item
// quads, which are built by a separate call. Since a snapshot does not follow later changes, tests
// make a new Drawn after altering the desk. The rules behind the drawing, such as raise costs,
// alignment bands and tier states, are also called directly.
constexpr float CHARACTER_TABS_PX = CharacterDesk::PX, CHARACTER_TABS_PY = CharacterDesk::PY;
// Corner of the tab's content area. Y0 + 428 is its top edge, from which the rows below are
// counted down.
constexpr float CHARACTER_TABS_X0 = CHARACTER_TABS_PX + 14, CHARACTER_TABS_Y0 = CHARACTER_TABS_PY + 34;

// Building a snapshot also leaves the desk's currentTab on the requested tab. Texts are decoded
// once here because the tests search them repeatedly.
struct Drawn {
    std::vector<float> shapes, glyphs;
    std::vector<Text> texts;
    Drawn(CharacterDesk& d, int tab) {
        d.hud.currentTab = tab;
        d.hud.buildTabContent(CharacterDesk::W, CharacterDesk::H, d.player, shapes, glyphs);
        texts = textsOf(glyphs);
    }
};

// Returns the first box that matches in place and size, or null; colour is left to the caller.
const Box* boxAt(const std::vector<Box>& bs, float x, float y, float w, float h) {
    for (const Box& b : bs)
        if (near(b.x, x) && near(b.y, y) && near(b.w, w) && near(b.h, h)) return &b;
    return nullptr;
}

// Icon quads of the EQUIP tab: lower-left corner and size.
std::vector<Box> icons(const CharacterDesk& d) {
    std::vector<float> l;
    d.hud.buildItemSprites(CharacterDesk::W, CharacterDesk::H, l);
    return boxesOf(l);
}

}  // namespace

TEST(EquipTab, GridListsOnlyItemsWithIconsAndPlacesThemInRows) {
    CharacterDesk d;
    d.put(0, IT_IRON_HELMET, 1);
    d.bag.bag[1].block = B_STONE;  // a block takes no cell
    d.bag.bag[1].count = 5;
    d.put(2, IT_IRON_INGOT, 0);  // an empty count takes none
    for (int s = 3; s < 12; ++s) d.put(s, IT_IRON_INGOT, s);
    d.put(12, IT_PERCH, 3);  // an item without an icon takes none
    // The result holds bag slot numbers, not items. Helmet in slot 0 and ingots in slots 3 to 11
    // make ten cells; the block, the empty count and the perch are skipped without leaving gaps.
    const std::vector<int> cells = equipGridSlots(&d.bag, 428);
    ASSERT_EQ(cells.size(), 10u);
    EXPECT_EQ(cells[0], 0);
    EXPECT_EQ(cells[1], 3);
    EXPECT_EQ(cells[9], 11);
    const std::vector<Box> is = icons(d);
    ASSERT_EQ(is.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        // Six cells to a row, 40 apart, filled from the top. Icon 9 falls in column 3 of row 1, so
        // it sits 120 right of and 40 below icon 0.
        const int c = k % 6, r = k / 6;
        EXPECT_NEAR(is[k].x, CHARACTER_TABS_X0 + 364.6f + 40 * c, 0.01f) << k;
        EXPECT_NEAR(is[k].y, CHARACTER_TABS_Y0 + 360 - 40 * r, 0.01f) << k;
        // A 32 wide icon in a 40 wide cell leaves a margin of 4, which is why icons start at 364.6
        // and cells at 360.6.
        EXPECT_NEAR(is[k].w, 32, 0.01f);
    }
    const Drawn t(d, 3);
    EXPECT_EQ(findText(t.texts, "No items."), nullptr);
    ASSERT_NE(findText(t.texts, "YOUR ITEMS"), nullptr);
    ASSERT_NE(findText(t.texts, "EQUIPMENT  (click slot to equip/unequip)"), nullptr);
}

TEST(EquipTab, EmptyBagAndIconlessItemsShowTheHelp) {
    CharacterDesk d;
    d.put(4, IT_SALMON, 2);  // only items without icons: still the help
    const Drawn empty(d, 3);
    for (const char* line : {"No items.", "Use I > ITEMS", "tab to get items."})
        EXPECT_NE(findText(empty.texts, line), nullptr) << line;
    // Without a bag the grid must show the same help as with nothing to list.
    d.hud.bag = nullptr;
    const Drawn none(d, 3);
    EXPECT_NE(findText(none.texts, "No items."), nullptr);
    // The bag is still null here; missing equipment brings up its own message.
    d.hud.equipment = nullptr;
    const Drawn bare(d, 3);
    EXPECT_NE(findText(bare.texts, "EQUIPMENT NOT INITIALISED"), nullptr);
}

TEST(EquipTab, CellsDimWhatThePlayerCannotUse) {
    CharacterDesk d;
    d.put(0, IT_GOLD_PICKAXE, 1);  // needs MINING 20
    const float* gold = TIER_COLORS[3];
    // One level below the requirement and exactly on it, to pin that reaching 20 is enough.
    for (int mining : {19, 20}) {
        d.player.level[MINING] = mining;
        const Drawn t(d, 3);
        const Box* outer = boxAt(boxesOf(t.shapes), CHARACTER_TABS_X0 + 360.6f, CHARACTER_TABS_Y0 + 428 - 72, 40, 40);
        ASSERT_NE(outer, nullptr);
        // The border is the tier colour at 0.7. An unusable item multiplies that by 0.35, which
        // gives 0.245.
        const float f = mining < 20 ? 0.35f * 0.7f : 0.7f;
        EXPECT_NEAR(outer->r, f * gold[0], 1e-5) << mining;
        EXPECT_NEAR(outer->g, f * gold[1], 1e-5) << mining;
        EXPECT_NEAR(outer->b, f * gold[2], 1e-5) << mining;
    }
    // the combat requirement counts for any item
    EXPECT_FALSE(playerCanUse(d.player, IT_IRON_SWORD));
    // Level 10 is enough for this sword, while the desk's starting level just above is not.
    d.player.level[COMBAT] = 10;
    EXPECT_TRUE(playerCanUse(d.player, IT_IRON_SWORD));
}

TEST(EquipTab, IconsOfSlotsWeaponPreviewAndHandInOneList) {
    CharacterDesk d;
    d.equipment.slots[SLOT_HEAD] = ItemInstance{IT_IRON_HELMET, 1};
    d.equipment.slots[SLOT_WEAPON] = ItemInstance{IT_IRON_SWORD, 1};
    d.hud.heldItem.item = IT_GOLD_PICKAXE;
    d.hud.heldItem.count = 1;
    // The mouse is measured from the top and the quads from the bottom. The 40 wide hand icon is
    // centred on the pointer: x = 500 - 20 = 480 and y = 720 - 200 - 20 = 500.
    d.hud.mouseX = 500;
    d.hud.mouseY = 200;
    std::vector<float> l;
    d.hud.buildItemSprites(CharacterDesk::W, CharacterDesk::H, l);
    const std::vector<Box> is = boxesOf(l);
    // The order is part of what is checked: head slot, weapon slot, weapon preview, then the hand,
    // which comes last and so lies over the others.
    ASSERT_EQ(is.size(), 4u);
    // A slot's box is 52 wide and its icon 48, hence the inset of 2.
    EXPECT_TRUE(near(is[0].x, CHARACTER_TABS_X0 + 120.7f + 2) && near(is[0].y, CHARACTER_TABS_Y0 + 348 + 2) && near(is[0].w, 48));
    EXPECT_TRUE(near(is[1].x, CHARACTER_TABS_X0 + 172.7f + 2) && near(is[1].y, CHARACTER_TABS_Y0 + 280 + 2));
    EXPECT_TRUE(near(is[2].x, CHARACTER_TABS_PX + 321.4f) && near(is[2].y, CHARACTER_TABS_PY + 42) && near(is[2].w, 48));
    EXPECT_TRUE(near(is[3].x, 480) && near(is[3].y, 720 - 20 - 200) && near(is[3].w, 40));
    EXPECT_NEAR(is[3].a, 0.85f, 1e-6);
    // the sword's icon samples its own atlas cell (cell 0 of a 10 x 14 grid)
    const std::vector<Tri> tris = trisOf(l);
    // Each quad is two triangles, so triangle 2 opens the second quad, the sword in its slot. Cell
    // 0 of ten columns ends at u = 1 / 10.
    EXPECT_NEAR(std::max({tris[2].p[0].u, tris[2].p[1].u, tris[2].p[2].u}), 0.1f, 1e-6);
    // a hand of count 0 is not drawn; without an atlas texture nothing is
    d.hud.heldItem.count = 0;
    EXPECT_EQ(icons(d).size(), 3u);
    d.equipment.atlasTexture = 0;
    EXPECT_TRUE(icons(d).empty());
    const Drawn t(d, 3);
    EXPECT_NE(boxAt(boxesOf(t.shapes), CHARACTER_TABS_X0 + 120.7f, CHARACTER_TABS_Y0 + 348, 52, 52), nullptr);  // the boxes still draw
}

TEST(AttributesTab, RaiseCostsAndGauges) {
    // Each price range is tried at both ends: 1 up to 19, 2 up to 39, 3 up to 59, 4 up to 99. A
    // cost of 0 from 100 on means that there is nothing left to buy.
    const int cases[][2] = {{0, 1}, {19, 1}, {20, 2}, {39, 2}, {40, 3}, {59, 3}, {60, 4}, {99, 4}, {100, 0}, {150, 0}};
    for (const auto& c : cases) EXPECT_EQ(attributeRaiseCost(c[0]), c[1]) << c[0];

    CharacterDesk d;
    d.player.strength = 30;
    const Drawn t(d, 7);
    const std::vector<Box> bs = boxesOf(t.shapes);
    const float y = CHARACTER_TABS_Y0 + 428 - 62;  // STRENGTH's row
    // With strength 30 the widths fit gauges running to 20, 40 and 60 over 44 units: the first is
    // capped at 44, then 44 * 30 / 40 = 33 and 44 * 30 / 60 = 22.
    const float want[3] = {44, 33, 22};
    for (int j = 0; j < 3; ++j) {
        const Box* fill = nullptr;
        for (const Box& b : bs)
            if (near(b.x, CHARACTER_TABS_X0 + 492 + 46 * j) && near(b.y, y + 18) && near(b.h, 8) && near(b.a, 1)) fill = &b;
        ASSERT_NE(fill, nullptr) << j;
        EXPECT_NEAR(fill->w, want[j], 1e-4) << j;
    }
}

TEST(AttributesTab, PlusIsBrightOnlyWhenAffordable) {
    CharacterDesk d;
    // At 19 one point pays the cost of 1; at 20 the cost is 2, so one point is too few and two
    // will do. At 100 even 50 points leave the button dim, because no raise is on offer.
    struct Case {
        int value, points;
        float alpha;
    } cases[] = {{19, 1, 1.0f}, {20, 1, 0.3f}, {20, 2, 1.0f}, {100, 50, 0.3f}, {0, 0, 0.3f}};
    for (const Case& c : cases) {
        d.player.agility = c.value;
        d.player.attributePoints = c.points;
        const Drawn t(d, 7);
        const Box* plus = boxAt(boxesOf(t.shapes), CHARACTER_TABS_X0 + 594, CHARACTER_TABS_Y0 + 428 - 62 - 46 + 8, 26, 26);
        ASSERT_NE(plus, nullptr);
        EXPECT_NEAR(plus->a, c.alpha, 1e-6) << c.value << " " << c.points;
        const Text* points = nullptr;
        for (const Text& tx : t.texts)
            if (tx.s.rfind("Unspent Points: ", 0) == 0) points = &tx;
        ASSERT_NE(points, nullptr);
        // The counter's colour depends on having points at all, not on affording a raise: with
        // value 20 and one point it is bright while the plus is dim.
        EXPECT_NEAR(points->g, c.points > 0 ? 0.8f : 0.36f, 1e-6);
    }
}

TEST(AttributesTab, AlignmentBandsAndShopLine) {
    // Limits belong to the outer band on both sides: 10 is already Neutral-Order and -10 already
    // Neutral-Chaos, while 9.9 and -9.9 are still Neutral. Both axes share the limits and differ
    // in their words.
    struct Band {
        float v;
        const char *order, *light;
    } bands[] = {{80, "Lawful", "Saintly"},          {40, "Ordered", "Good"},
                 {10, "Neutral-Order", "Neutral-Good"}, {9.9f, "Neutral", "Neutral"},
                 {-9.9f, "Neutral", "Neutral"},      {-10, "Neutral-Chaos", "Neutral-Evil"},
                 {-40, "Chaotic", "Evil"},           {-80, "Pure Chaos", "Wicked"}};
    for (const Band& b : bands) {
        EXPECT_STREQ(alignmentBand(b.v, false), b.order) << b.v;
        EXPECT_STREQ(alignmentBand(b.v, true), b.light) << b.v;
    }
    // The four rows fit a discount of 5 + 0.15 * order + 0.10 * light percent. For -50 and 25 that
    // is 5 - 7.5 + 2.5 = 0, and the text keeps its minus sign.
    struct Shop {
        float order, light;
        const char* text;
    } shops[] = {{0, 0, "Shop prices: -5%"},
                 {100, 100, "Shop prices: -30%"},
                 {-100, -100, "Shop prices: +20%"},
                 {-50, 25, "Shop prices: -0%"}};
    for (const Shop& s : shops) EXPECT_EQ(shopPriceLine(s.order, s.light).text, s.text) << s.order << "," << s.light;

    CharacterDesk d;
    d.player.orderAxis = 100;
    d.player.lightAxis = -45;
    const Drawn t(d, 7);
    EXPECT_NE(findText(t.texts, "Lawful"), nullptr);
    EXPECT_NE(findText(t.texts, "Evil"), nullptr);
    // the order axis at +100 fills the right half of its track
    EXPECT_NE(boxAt(boxesOf(t.shapes), CHARACTER_TABS_X0 + 326, CHARACTER_TABS_Y0 + 56, 316, 14), nullptr);
}

TEST(SkillTreeTab, TierStatesFollowLevelsTiersAndBranch) {
    CharacterDesk d;
    Player& p = d.player;
    // Selects a skill so that the tab shows its tree; the picker test leaves this alone and gets
    // the list of skills.
    p.treeViewSkill = MINING;
    // Draws afresh on each call, so it sees the latest changes to p. A status is recognised by its
    // line and its scale of 0.85; a tier without one yields "-".
    auto statuses = [&] {
        const Drawn t(d, 8);
        std::vector<std::string> out;
        for (int tier = 0; tier < 5; ++tier) {
            const float w = CHARACTER_TABS_Y0 + 428 - 94 - 65.6f * tier;
            std::string s = "-";
            for (const Text& tx : t.texts)
                if (near(tx.y, w + 24) && near(tx.scale, 0.85f)) s = tx.s;
            out.push_back(s);
        }
        return out;
    };
    using V = std::vector<std::string>;
    p.level[MINING] = 9;
    EXPECT_EQ(statuses(), (V{"Need Lv10", "Need Lv20", "Need Lv40", "Need Lv60", "Need Lv80"}));
    p.level[MINING] = 10;
    EXPECT_EQ(statuses()[0], "CLICK TO UNLOCK");
    p.level[MINING] = 25;
    // Nodes are stored five to a skill, so a tier's node is 5 * skill + tier.
    p.nodes[5 * MINING] = 1;
    EXPECT_EQ(statuses(), (V{"UNLOCKED", "CLICK TO UNLOCK", "Need Lv40", "Need Lv60", "Need Lv80"}));
    // Level 45 meets the 40 that tier 2 asks for, so the missing branch is what holds it back.
    p.level[MINING] = 45;
    p.nodes[5 * MINING + 1] = 1;
    EXPECT_EQ(statuses()[2], "-");  // waiting for the branch: no status
    EXPECT_EQ(tierState(p, MINING, 2), TierState::Waiting);
    {
        const Drawn t(d, 8);
        for (const Text& tx : t.texts) EXPECT_NE(tx.s, "Excavator") << "no branch tag yet";
        EXPECT_NE(findText(t.texts, "Choose a branch! (see SKILLS tab)"), nullptr);
    }
    p.branch[MINING] = 2;
    // Choosing a branch is enough to turn the waiting tier into one that can be unlocked.
    EXPECT_EQ(statuses()[2], "CLICK TO UNLOCK");
    const Drawn t(d, 8);
    EXPECT_NE(findText(t.texts, "Gemcutter"), nullptr);
    EXPECT_NE(findText(t.texts, "Branch: Gemcutter"), nullptr);
    EXPECT_NE(findText(t.texts, "Keen Lens"), nullptr);  // the second branch's node names
}

TEST(SkillTreeTab, PickerCountsTiersAndGildsAFullTree) {
    CharacterDesk d;
    // A full tree for COOKING, one node for COMBAT below and none elsewhere: one gold 5/5, one 1/5
    // and thirteen 0/5, so grey comes to 14.
    for (int t = 0; t < 5; ++t) d.player.nodes[5 * COOKING + t] = 1;
    d.player.nodes[5 * COMBAT] = 1;
    const Drawn t(d, 8);
    ASSERT_NE(findText(t.texts, "SELECT A SKILL TO VIEW ITS TREE"), nullptr);
    int gold = 0, grey = 0;
    for (const Text& tx : t.texts) {
        if (tx.s == "5/5" && near(tx.r, 1.0f) && near(tx.g, 0.85f)) ++gold;
        if (tx.s == "1/5" || tx.s == "0/5") ++grey;
    }
    EXPECT_EQ(gold, 1);
    EXPECT_EQ(grey, 14);
}
