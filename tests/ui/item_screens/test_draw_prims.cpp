// The vertex lists the hotbar and bag screens build.
#include <gtest/gtest.h>

#include "items/equipment.h"
#include "items/items_helpers.h"
#include "ui/items/bag_prims.h"
#include "ui/items/hotbar_parts.h"

namespace {
// Colour (r, g, b) of quad q of a list.
std::array<float, 3> colour(const std::vector<float>& l, int q) { return {l[q * 48 + 4], l[q * 48 + 5], l[q * 48 + 6]}; }
}  // namespace

TEST(DrawPrims, BevelColours) {
    std::vector<float> l;
    pushBagBevelRect(l, 0, 0, 10, 10, 0.6f, 0.2f, 0.1f, 1.0f);
    const auto light = colour(l, 1), dark = colour(l, 3);
    EXPECT_FLOAT_EQ(light[0], 1.0f);
    EXPECT_FLOAT_EQ(light[1], 0.44f);
    EXPECT_FLOAT_EQ(light[2], 0.28f);
    EXPECT_FLOAT_EQ(dark[0], 0.24f);
    EXPECT_FLOAT_EQ(dark[2], 0.04f);
    l.clear();
    pushBevelRect(l, 0, 0, 10, 10, 0.6f, 0.2f, 0.1f, 1.0f, false);
    EXPECT_FLOAT_EQ(colour(l, 1)[1], 0.49f);
    l.clear();
    pushBevelRect(l, 0, 0, 10, 10, 0.6f, 0.2f, 0.1f, 1.0f, true);  // pressed: edges swap
    EXPECT_FLOAT_EQ(colour(l, 1)[0], 0.24f);
}

// The font has ASCII only: a dash is drawn with its "-", one cell.
TEST(DrawPrims, TextDrawsAMultiByteCharacterWithTheFontsGlyph) {
    std::vector<float> g;
    pushBagText(g, "A\xE2\x80\x94" "B", 0, 0, 1.0f, 1, 1, 1);
    ASSERT_EQ(g.size(), 3u * 48);
    EXPECT_FLOAT_EQ(g[48], 8.0f);   // the dash one advance after A
    EXPECT_FLOAT_EQ(g[96], 16.0f);  // B two advances after A
    EXPECT_FLOAT_EQ(g[48 + 2], 13.0f / 96.0f);  // the dash's glyph
}

TEST(DrawPrims, BlockIconRows) {
    std::vector<float> l;
    pushBlockSprite(l, 0, 0, 16, B_STONE);
    EXPECT_FLOAT_EQ(l[3], 31.5f / 6352.0f);  // bottom edge
    EXPECT_FLOAT_EQ(l[8 + 3], 31.5f / 6352.0f);
    EXPECT_FLOAT_EQ(l[16 + 3], 16.5f / 6352.0f);  // top edge
    EXPECT_FLOAT_EQ(blockIconUV(static_cast<BlockType>(322)).vMin, blockIconUV(B_CROW_EGG).vMin);
    EXPECT_FLOAT_EQ(blockIconUV(B_SATELLITE_UPLINK).vMin, blockIconUV(B_SERVER_RACK).vMin);
}

TEST(DrawPrims, HotbarFrameShowsSlotsIconsAndCounts) {
    Inventory inv;
    EquipmentManager eq;
    eq.atlas.entries.push_back({195, 3});  // the stone sword's icon in cell 3
    inv.equipment = &eq;
    inv.slots[0] = blocks(B_STONE, 12);
    inv.slots[1] = items(IT_STONE_SWORD, 1);
    HotbarFrame f;
    buildHotbarFrame(inv, 1280, 720, f);
    ASSERT_EQ(f.blockIcons.size(), 48u);
    EXPECT_FLOAT_EQ(f.blockIcons[0], (1280 - 482) / 2.0f + 5);
    ASSERT_EQ(f.itemIcons.size(), 48u);
    EXPECT_FLOAT_EQ(f.itemIcons[2], 0.3f);
    EXPECT_EQ(f.glyphs.size(), 2u * 48);  // "12"
    EXPECT_FALSE(f.shapes.empty());
}
