/*
 * Checks how a sprite id becomes a texture rectangle: the id is looked up among the atlas entries,
 * and the cell found there is turned into a place on a grid 10 cells wide and 14 high. Most tests
 * use an atlas built from the sprite table, while one fills in its own entries to reach duplicates
 * and cells off the grid. Item definitions are then checked against the same atlas, so that their
 * icon ids lead to pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "items/item_atlas.h"
#include "items/item_defs.h"

namespace {

// The atlas as the game builds it: row k of the sprite table in cell k.
ItemAtlas tableAtlas() {
    ItemAtlas a;
    for (int k = 0; k < SPRITE_TABLE_SIZE; ++k) a.entries.push_back({SPRITE_TABLE[k].id, k});
    return a;
}

void expectRect(const UVRect& r, float u0, float v0, float u1, float v1) {
    EXPECT_FLOAT_EQ(r.uMin, u0);
    EXPECT_FLOAT_EQ(r.vMin, v0);
    EXPECT_FLOAT_EQ(r.uMax, u1);
    EXPECT_FLOAT_EQ(r.vMax, v1);
}

}  // namespace

TEST(SpriteTable, SpotRows) {
    struct Case { int row, id; const char* stem; };
    // Ids do not rise with the rows: row 77 holds 346 and row 118 holds 271. A row number
    // therefore cannot be worked out from an id.
    const Case cases[] = {
        {0, 192, "192_stone_pickaxe"}, {30, 222, "222_coin"},       {58, 323, "323_hammer_generic_hammer"},
        {77, 346, "346_wand_magic_wand"}, {118, 271, "271_bucket"}, {134, 407, "407_minecart"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SPRITE_TABLE[c.row].id, c.id) << c.row;
        EXPECT_STREQ(SPRITE_TABLE[c.row].stem, c.stem) << c.row;
    }
}

TEST(ItemAtlas, RectanglesOfCells) {
    const ItemAtlas a = tableAtlas();
    expectRect(a.uvForSprite(192), 0.0f, 0.0f, 0.1f, 1.0f / 14);             // cell 0
    expectRect(a.uvForSprite(222), 0.0f, 3.0f / 14, 0.1f, 4.0f / 14);        // COIN, cell 30
    expectRect(a.uvForSprite(199), 0.7f, 0.0f, 0.8f, 1.0f / 14);             // cell 7
    // Cell 134 is row 13, column 4, so u runs from 4/10 to 5/10 and v from 13/14 to 1.
    expectRect(a.uvForSprite(407), 0.4f, 13.0f / 14, 0.5f, 1.0f);            // last cell, 134
    EXPECT_FLOAT_EQ(a.uvForSprite(222).vMax - a.uvForSprite(222).vMin, 0.071428575f);
}

TEST(ItemAtlas, MissingSpritesGiveNoIcon) {
    const ItemAtlas a = tableAtlas();
    for (int id : {0, 250, -1, 1000}) {
        const UVRect r = a.uvForSprite(id);
        EXPECT_TRUE(r.empty()) << id;
        expectRect(r, 0, 0, 0, 0);
    }
    EXPECT_TRUE(ItemAtlas{}.uvForSprite(222).empty());
}

TEST(ItemAtlas, FirstEntryWinsAndBadCellsDrawNothing) {
    ItemAtlas a;
    // Id 500 appears twice and its first entry, cell 12, wins: row 1, column 2. The grid has cells
    // 0 to 139, so 139 is the last corner, while 140 and -1 give an empty rectangle.
    a.entries = {{500, 12}, {500, 3}, {600, 140}, {601, -1}, {602, 139}};
    expectRect(a.uvForSprite(500), 0.2f, 1.0f / 14, 0.3f, 2.0f / 14);
    EXPECT_TRUE(a.uvForSprite(600).empty());
    EXPECT_TRUE(a.uvForSprite(601).empty());
    expectRect(a.uvForSprite(602), 0.9f, 13.0f / 14, 1.0f, 1.0f);
}

TEST(ItemAtlas, SharedSpritesDrawTheSameIcon) {
    const ItemAtlas a = tableAtlas();
    const UVRect torch = a.uvForSprite(217);
    const UVRect diamond = a.uvForSprite(367);
    for (int v : {IT_FLUTE, IT_PAINTBRUSH, IT_TORCH, IT_KAZOO, IT_LANTERN}) {
        ASSERT_EQ(ITEM_DEFS[v].sprite, 217) << v;
        expectRect(a.uvForSprite(ITEM_DEFS[v].sprite), torch.uMin, torch.vMin, torch.uMax, torch.vMax);
    }
    for (int v : {IT_DIAMOND, IT_COMET_GEM, IT_FOSSIL_SCALE, IT_ANCIENT_HEARTWOOD, IT_KRAKEN_INK, IT_FROST_CRYSTAL}) {
        ASSERT_EQ(ITEM_DEFS[v].sprite, 367) << v;
        expectRect(a.uvForSprite(ITEM_DEFS[v].sprite), diamond.uMin, diamond.vMin, diamond.uMax, diamond.vMax);
    }
    // Two missing sprites would also compare equal, so the matches above mean something only if
    // these rectangles are not empty.
    EXPECT_FALSE(torch.empty());
    EXPECT_FALSE(diamond.empty());
}

// An item with an icon id must find its picture; one without must draw nothing.
TEST(ItemAtlas, EveryItemIconIsInTheTable) {
    const ItemAtlas a = tableAtlas();
    for (int v = 0; v < ITEM_TYPE_COUNT; ++v)
        EXPECT_EQ(a.uvForSprite(ITEM_DEFS[v].sprite).empty(), ITEM_DEFS[v].sprite == 0) << v;
}
