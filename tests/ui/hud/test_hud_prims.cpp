// The HUD's push functions and its font table.
#include <gtest/gtest.h>

#include "hud_probe.h"
#include "kit/font8x8.h"
#include "ui/hud/player_hud.h"

namespace {

// Matches position and size only, never colour, and stops at the first hit. A true result
// therefore proves that such a box exists, not that it is unique or has the right shade.
bool hasBox(const std::vector<Box>& bs, Box want) {
    for (const Box& b : bs)
        if (near(b.x, want.x) && near(b.y, want.y) && near(b.w, want.w) && near(b.h, want.h)) return true;
    return false;
}

}  // namespace

TEST(HudPrims, BarFillsTheClampedFractionInsideAOnePixelFrame) {
    struct Case {
        float fraction, fill;  // fill width of a 100-pixel bar
    } cases[] = {{-0.5f, 0.0f}, {0.5f, 50.0f}, {2.0f, 100.0f}};
    for (const Case& c : cases) {
        std::vector<float> l;
        PlayerHUD::pushBar(l, 10, 20, 100, 8, c.fraction, 0.5f, 0.5f, 0.5f, 0.1f, 0.1f, 0.1f);
        const std::vector<Box> bs = boxesOf(l);
        // The fill is told from the other boxes by its red of 0.5 at full alpha, as the
        // background's red is 0.1. Giving both the same red would break this count.
        int fills = 0;
        for (const Box& b : bs)
            if (near(b.r, 0.5f) && near(b.a, 1.0f)) {
                ++fills;
                EXPECT_FLOAT_EQ(b.w, c.fill) << c.fraction;
                EXPECT_FLOAT_EQ(b.x, 10);
            }
        // A fraction clamped to zero must push no fill box at all, not one of zero width: -0.5
        // gives 0 fills, while 2.0 gives one fill of 100.
        EXPECT_EQ(fills, c.fill > 0 ? 1 : 0) << c.fraction;
        // background, then the frame: one pixel outside on every side
        EXPECT_TRUE(hasBox(bs, {10, 20, 100, 8})) << c.fraction;
        // The two horizontal strips are 102 wide (100 + 1 + 1) and so own the corners. The side
        // strips are only the bar's 8 high, at x = 10 - 1 and x = 10 + 100.
        EXPECT_TRUE(hasBox(bs, {9, 19, 102, 1})) << c.fraction;
        EXPECT_TRUE(hasBox(bs, {9, 28, 102, 1})) << c.fraction;
        EXPECT_TRUE(hasBox(bs, {9, 20, 1, 8})) << c.fraction;
        EXPECT_TRUE(hasBox(bs, {110, 20, 1, 8})) << c.fraction;
    }
}

TEST(HudPrims, BevelEdgesAreLightAndDark) {
    for (bool inset : {false, true}) {
        std::vector<float> l;
        PlayerHUD::pushBevelRect(l, 0, 0, 40, 20, 0.7f, 0.2f, 0.1f, 0.5f, inset);
        const std::vector<Box> bs = boxesOf(l);
        // The count must hold before the fixed indices below are read. Push order matters here:
        // the face comes first, then top, left, bottom and right.
        ASSERT_EQ(bs.size(), 5u);
        // light: v + 0.35 below 0.65, else 1; dark: half
        const float light[3] = {1.0f, 0.55f, 0.45f}, dark[3] = {0.35f, 0.1f, 0.05f};
        // Inset only swaps the two shades. With red 0.7 a raised rect has 1.0 on its top and left
        // edges, an inset one 0.35.
        const float* topLeft = inset ? dark : light;
        const float* bottomRight = inset ? light : dark;
        const Box top = bs[1], left = bs[2], bottom = bs[3], right = bs[4];
        // y grows upward, so the top edge of a 20-high rect starts at 19. The edges lie inside the
        // rect, unlike the bar's frame.
        EXPECT_TRUE(near(top.y, 19) && near(top.h, 1) && near(top.w, 40));
        EXPECT_TRUE(near(right.x, 39) && near(right.w, 1) && near(right.h, 20));
        for (const Box* b : {&top, &left}) {
            EXPECT_NEAR(b->r, topLeft[0], 1e-5);
            EXPECT_NEAR(b->g, topLeft[1], 1e-5);
            EXPECT_NEAR(b->b, topLeft[2], 1e-5);
            EXPECT_FLOAT_EQ(b->a, 0.5f);
        }
        for (const Box* b : {&bottom, &right}) {
            EXPECT_NEAR(b->r, bottomRight[0], 1e-5);
            EXPECT_NEAR(b->g, bottomRight[1], 1e-5);
            EXPECT_NEAR(b->b, bottomRight[2], 1e-5);
        }
    }
}

TEST(HudPrims, PanelCornersMarkTheTopRight) {
    std::vector<float> l;
    PlayerHUD::pushPanelCorners(l, 0, 0, 100, 50, 1, 1, 1, 10);
    const std::vector<Box> bs = boxesOf(l);
    // Two strips for each of the four corners.
    EXPECT_EQ(bs.size(), 8u);
    // The arm length is 10: the horizontal arm starts at 100 - 10 and the vertical one at 50 - 10,
    // both one pixel thick and overlapping in the corner pixel.
    EXPECT_TRUE(hasBox(bs, {90, 49, 10, 1}));
    EXPECT_TRUE(hasBox(bs, {99, 40, 1, 10}));
    for (const Box& b : bs) {
        EXPECT_FLOAT_EQ(b.a, 1.0f);
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + b.w, 100);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.y + b.h, 50);
    }
}

// A byte with no glyph pushes no quad but still takes up a cell: in "A\tB" the tab uses 16 to 32,
// so B lands at 32. Byte 200 is negative where char is signed, and must be skipped in the same
// way.
TEST(HudPrims, TextAdvancesOverBytesOutsideTheFont) {
    struct Case {
        std::string text;
        std::vector<float> quadXs;  // at scale 2: cells 16 wide
    } cases[] = {
        {"A\tB", {0, 32}},
        {std::string("A") + char(127) + "B", {0, 16, 32}},  // 127 is a glyph (empty)
        {std::string("A") + char(200) + "B", {0, 32}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<float> l;
        PlayerHUD::pushText(l, c.text, 0, 5, 2, 1, 1, 1);
        const std::vector<Glyph> gs = glyphsOf(l);
        // Stops on a wrong count, since the loop indexes the expected positions by glyph number.
        ASSERT_EQ(gs.size(), c.quadXs.size()) << c.text;
        for (size_t i = 0; i < gs.size(); ++i) {
            EXPECT_FLOAT_EQ(gs[i].q.x, c.quadXs[i]);
            EXPECT_FLOAT_EQ(gs[i].q.w, 16);
            EXPECT_FLOAT_EQ(gs[i].q.h, 16);
        }
    }
    // v = 0 at the top edge of the glyph, v = 1 at the bottom
    std::vector<float> l;
    // At scale 1 the quad spans y 0 to 8, so comparing with 4 separates its upper vertices from
    // its lower ones.
    PlayerHUD::pushText(l, "L", 0, 0, 1, 1, 1, 1);
    const std::vector<Tri> t = trisOf(l);
    for (const Tri& tr : t)
        for (const Vtx& v : tr.p) EXPECT_FLOAT_EQ(v.v, v.y > 4 ? 0.0f : 1.0f);
}

TEST(HudFont, TellingRowsAndTheBodyRows) {
    struct Row {
        char c;
        uint8_t b[8];
    } rows[] = {
        {'!', {0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00, 0x00}}, {'*', {0x00, 0x66, 0x3c, 0xff, 0x3c, 0x66, 0, 0}},
        {',', {0, 0, 0, 0, 0, 0x18, 0x18, 0x30}},                 {'0', {0x3c, 0x66, 0x6e, 0x76, 0x66, 0x3c, 0, 0}},
        {':', {0, 0x18, 0x18, 0, 0x18, 0x18, 0, 0}},              {'A', {0x18, 0x3c, 0x66, 0x7e, 0x66, 0x66, 0, 0}},
        {'H', {0x66, 0x66, 0x7e, 0x66, 0x66, 0x66, 0, 0}},        {'L', {0x60, 0x60, 0x60, 0x60, 0x60, 0x7e, 0, 0}},
        {'P', {0x7c, 0x66, 0x66, 0x7c, 0x60, 0x60, 0, 0}},        {'_', {0, 0, 0, 0, 0, 0, 0xff, 0}},
        {'g', {0, 0x3e, 0x66, 0x3e, 0x06, 0x7c, 0, 0}},           {'j', {0x06, 0, 0x06, 0x06, 0x06, 0x66, 0x3c, 0}},
        {'p', {0, 0x7c, 0x66, 0x66, 0x7c, 0x60, 0x60, 0}},        {' ', {0, 0, 0, 0, 0, 0, 0, 0}},
        {char(127), {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& r : rows)
        for (int i = 0; i < 8; ++i) EXPECT_EQ(fontBold.glyphs[r.c - 32][i], r.b[i]) << r.c << " row " << i;
    // Only these characters may have ink in the last two rows. The others must leave rows 6 and 7
    // blank, so a new glyph with a descender has to be added here.
    const std::string low = "$%(),.;<>_jpq{|}";
    for (int g = 0; g < 95; ++g) {
        const char c = static_cast<char>(32 + g);
        if (low.find(c) != std::string::npos) continue;
        EXPECT_EQ(fontBold.glyphs[g][6] | fontBold.glyphs[g][7], 0) << c;
    }
    // Starts at 1 because glyph 0 is the space, and ends before index 95 (character 127); both are
    // blank.
    for (int g = 1; g < 95; ++g) {  // every visible glyph has ink
        int ink = 0;
        for (int i = 0; i < 8; ++i) ink |= fontBold.glyphs[g][i];
        EXPECT_NE(ink, 0) << static_cast<char>(32 + g);
    }
}

TEST(HudFont, TexelsPutTheMostSignificantBitLeftAndTheTopRowFirst) {
    // One byte per texel: 96 glyphs side by side, 8 columns each, make rows of 768, and there are
    // 8 rows.
    std::vector<uint8_t> t(768 * 8);
    buildFontTexels(fontBold, /*topRowLast=*/false, t.data());
    // 'L' is 76, so its cell starts at column (76 - 32) * 8 = 352. Bit 7 of a row byte is the
    // cell's column 0.
    const int L = ('L' - 32) * 8;
    // top row 0x60: columns 1 and 2 lit
    for (int c = 0; c < 8; ++c) EXPECT_EQ(t[L + c], (c == 1 || c == 2) ? 255 : 0) << c;
    // bottom body row 0x7e: columns 1..6
    for (int c = 0; c < 8; ++c) EXPECT_EQ(t[5 * 768 + L + c], (c >= 1 && c <= 6) ? 255 : 0) << c;
    // the underscore's bar sits in texel row 6
    const int U = ('_' - 32) * 8;
    // The row byte 0xff lights all eight columns.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(t[6 * 768 + U + c], 255);
}
