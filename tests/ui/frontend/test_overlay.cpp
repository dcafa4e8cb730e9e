/*
 * Checks the drawing helpers that append textured, coloured quads to a flat float list, the two
 * text splitters, and the font tables with the texels built from them. The drawing tests call a
 * helper on a vector and read the result back, mostly as quads through the frame probe, comparing
 * positions, texture coordinates and colours. Item sprites also depend on a global lookup hook,
 * which their test sets and clears. The font tests read the glyph rows directly, since both row
 * orders are built from the same table.
 */
#include <gtest/gtest.h>

#include "frame_probe.h"
#include "kit/font8x8.h"
#include "kit/overlay.h"
#include "kit/split_lines.h"
#include "world/block_type.h"

TEST(OverlayToolkit, RectIsTwoCounterClockwiseTriangles) {
    std::vector<float> list;
    pm_pushRect(list, 10, 20, 30, 40, 0.1f, 0.2f, 0.3f, 0.4f);
    ASSERT_EQ(list.size(), static_cast<size_t>(PM_FLOATS_PER_QUAD));
    // Corners run bottom-left, bottom-right, top-right, then bottom-left, top-right, top-left. The
    // far corner is position plus size: 10 + 30 = 40 and 20 + 40 = 60.
    const float expect[6][2] = {{10, 20}, {40, 20}, {40, 60}, {10, 20}, {40, 60}, {10, 60}};
    for (int v = 0; v < 6; ++v) {
        // A vertex is eight floats: x, y, u, v, then r, g, b, a. Untextured rectangles leave u and
        // v at 0.
        const float* p = &list[v * 8];
        EXPECT_FLOAT_EQ(p[0], expect[v][0]);
        EXPECT_FLOAT_EQ(p[1], expect[v][1]);
        EXPECT_FLOAT_EQ(p[2], 0.0f);
        EXPECT_FLOAT_EQ(p[3], 0.0f);
        EXPECT_FLOAT_EQ(p[7], 0.4f);
    }
    // Both triangles turn left (counter-clockwise with y up).
    for (int t = 0; t < 2; ++t) {
        const float* a = &list[(3 * t) * 8];
        const float* b = &list[(3 * t + 1) * 8];
        const float* c = &list[(3 * t + 2) * 8];
        // The cross product of the two edges leaving a is positive for a left turn. For the first
        // triangle it is 30 * 40 - 0 * 30 = 1200.
        EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0.0f);
    }
}

struct TextCase {
    const char* name;
    std::string text;
    float scale;
    std::vector<float> quadX;  // left edge of every quad appended
};

TEST(OverlayToolkit, PushTextDrawsPrintableBytesAndAdvancesForEveryByte) {
    // Each byte moves the pen by 8 * scale, drawn or not. At scale 2 the A stands at 10, the tab
    // takes 26 to 42, and B follows at 42.
    const TextCase cases[] = {
        {"empty", "", 2, {}},
        {"tab skipped", "A\tB", 2, {10, 42}},
        {"byte above 127 skipped", std::string("A") + static_cast<char>(200) + "B", 1, {10, 26}},
        {"DEL drawn", std::string(1, static_cast<char>(127)), 1, {10}},
        {"newline skipped", "a\nb", 0.5f, {10, 18}},
    };
    for (const TextCase& c : cases) {
        std::vector<float> list;
        pm_pushText(list, c.text.c_str(), 10, 5, c.scale, 1, 1, 1, 1);
        const auto quads = quadsOf(list);
        ASSERT_EQ(quads.size(), c.quadX.size()) << c.name;
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_FLOAT_EQ(quads[i].x0, c.quadX[i]) << c.name;
            EXPECT_FLOAT_EQ(quads[i].x1 - quads[i].x0, 8 * c.scale) << c.name;
            EXPECT_FLOAT_EQ(quads[i].y0, 5) << c.name;
            EXPECT_FLOAT_EQ(quads[i].v0, 0.0f) << c.name;  // overlay font: v = 0 at the glyph's bottom
            EXPECT_FLOAT_EQ(quads[i].v1, 1.0f) << c.name;
        }
    }
    std::vector<float> list;
    pm_pushText(list, "\x7f", 0, 0, 1, 1, 1, 1, 1);
    // The font strip holds 96 glyphs starting at the space, so DEL is glyph 127 - 32 = 95, the
    // last cell.
    const Quad q = quadsOf(list)[0];
    EXPECT_FLOAT_EQ(q.u0, 95.0f / 96.0f);
    EXPECT_FLOAT_EQ(q.u1, 1.0f);
}

struct BevelCase {
    float r, g, b;
    bool hover;
    float fill[3], light[3], dark[3];
};

TEST(OverlayToolkit, BevelRectColours) {
    // Hover adds 0.08 to each fill channel. The light edge is the base plus 0.35, capped at 1, and
    // the dark edge is half the base. Both edges come from the unhovered colour: with red 0.7 the
    // dark edge stays 0.35 whether hovered or not.
    const BevelCase cases[] = {
        {0.7f, 0.2f, 0.1f, true, {0.78f, 0.28f, 0.18f}, {1.0f, 0.55f, 0.45f}, {0.35f, 0.1f, 0.05f}},
        {0.7f, 0.2f, 0.1f, false, {0.7f, 0.2f, 0.1f}, {1.0f, 0.55f, 0.45f}, {0.35f, 0.1f, 0.05f}},
        {0.65f, 0.92f, 0.0f, true, {0.73f, 1.0f, 0.08f}, {1.0f, 1.0f, 0.35f}, {0.325f, 0.46f, 0.0f}},
    };
    for (const BevelCase& c : cases) {
        std::vector<float> list;
        pm_pushBevelRect(list, 5, 6, 100, 30, c.r, c.g, c.b, 0.88f, c.hover);
        const auto q = quadsOf(list);
        ASSERT_EQ(q.size(), 5u);
        // The order follows the quads as they are appended: the fill, two light edges, two dark
        // edges.
        const float* want[5] = {c.fill, c.light, c.light, c.dark, c.dark};
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(q[i].r, want[i][0], 1e-5f) << i;
            EXPECT_NEAR(q[i].g, want[i][1], 1e-5f) << i;
            EXPECT_NEAR(q[i].b, want[i][2], 1e-5f) << i;
            EXPECT_FLOAT_EQ(q[i].a, 0.88f);
        }
        // Fill, then top, left, bottom and right edges, one pixel wide.
        EXPECT_TRUE(near(q[0].x0, 5) && near(q[0].y1, 36));
        EXPECT_TRUE(near(q[1].y0, 35) && near(q[1].y1, 36) && near(q[1].x1, 105));
        EXPECT_TRUE(near(q[2].x0, 5) && near(q[2].x1, 6) && near(q[2].y1, 36));
        EXPECT_TRUE(near(q[3].y0, 6) && near(q[3].y1, 7));
        EXPECT_TRUE(near(q[4].x0, 104) && near(q[4].x1, 105));
    }
}

TEST(OverlayToolkit, PanelCornersAreEightOpaqueArms) {
    std::vector<float> list;
    pm_pushPanelCorners(list, 0, 0, 100, 50, 0.4f, 0.5f, 0.6f, 6);
    const auto q = quadsOf(list);
    ASSERT_EQ(q.size(), 8u);
    // Arms are 6 long and 1 thick, measured inwards from the far sides: 100 - 6 = 94 across, 100 -
    // 1 = 99 and 50 - 6 = 44 for the upright one.
    EXPECT_TRUE(near(q[2].x0, 94) && near(q[2].x1, 100));                       // bottom-right horizontal arm
    EXPECT_TRUE(near(q[7].x0, 99) && near(q[7].y0, 44) && near(q[7].y1, 50));   // top-right vertical arm
    for (const Quad& c : q) EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST(OverlayToolkit, BlockSpriteUsesTheMiddleTileOfItsAtlasRow) {
    std::vector<float> list;
    pm_pushSprite(list, 0, 0, 36, B_AIR);
    EXPECT_TRUE(list.empty());
    pm_pushSprite(list, 4, 8, 36, static_cast<BlockType>(2));
    const Quad q = quadsOf(list).at(0);
    // The tile is pulled in by half a texel on each side, which keeps filtering from picking up
    // its neighbours. Across, that is 16.5 / 48 and 31.5 / 48; down, type 2 takes texels 32 to 48,
    // giving 32.5 and 47.5. v grows downwards in the atlas, so the bottom edge has the larger
    // value.
    EXPECT_FLOAT_EQ(q.u0, 0.34375f);
    EXPECT_FLOAT_EQ(q.u1, 0.65625f);
    EXPECT_FLOAT_EQ(q.v0, 47.5f / 6352.0f);  // bottom edge
    EXPECT_FLOAT_EQ(q.v1, 32.5f / 6352.0f);  // top edge
    EXPECT_FLOAT_EQ(q.x1, 40.0f);
}

TEST(OverlayToolkit, ItemSpriteNeedsAnAtlasAndAnIcon) {
    std::vector<float> list;
    // Without a lookup hook nothing is appended, even for an item that would have an icon.
    pm_itemSpriteUV = nullptr;
    pm_pushItemSprite(list, 0, 0, 36, 7);
    EXPECT_TRUE(list.empty());
    pm_itemSpriteUV = [](int item, float uv[4]) {
        if (item != 7) return false;
        // The hook fills uv in the order left, bottom, right, top, as the checks on the quad below
        // show.
        uv[0] = 0.1f, uv[1] = 0.2f, uv[2] = 0.2f, uv[3] = 0.3f;
        return true;
    };
    pm_pushItemSprite(list, 0, 0, 36, 8);
    EXPECT_TRUE(list.empty());
    pm_pushItemSprite(list, 0, 0, 36, 7);
    const Quad q = quadsOf(list).at(0);
    EXPECT_FLOAT_EQ(q.u0, 0.1f);
    EXPECT_FLOAT_EQ(q.v0, 0.2f);
    EXPECT_FLOAT_EQ(q.u1, 0.2f);
    EXPECT_FLOAT_EQ(q.v1, 0.3f);
    // The hook is global, so it is cleared for the tests that run after this one.
    pm_itemSpriteUV = nullptr;
}

TEST(OverlayToolkit, WrapText) {
    struct Case {
        std::string text;
        int maxChars;
        std::vector<std::string> lines;
    };
    // Whitespace of any kind here, newlines included, only separates words, and blank text gives
    // no lines. A line may fill the limit exactly: "aaa bb" is 6 long and stays whole. A word
    // longer than the limit is not broken but gets a line of its own.
    const Case cases[] = {
        {"aaa bb cc", 6, {"aaa bb", "cc"}},
        {"abcdefghij xy", 4, {"abcdefghij", "xy"}},
        {"  ", 10, {}},
        {"", 10, {}},
        {"one\ttwo\n\nthree", 9, {"one two", "three"}},
        {"exactly six", 11, {"exactly six"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, c.maxChars), c.lines) << c.text;
}

TEST(OverlayToolkit, SplitLinesKeepsEveryPiece) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // The number of pieces is the number of newlines plus one, so empty text still gives one empty
    // line. A carriage return stays on the end of its piece.
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n", {"one", ""}},
        {"\n\nx", {"", "", "x"}},
        {"a b\tc\r\nd", {"a b\tc\r", "d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

// Bit b of row byte r lights texel column 8i + b; the overlay keeps a glyph's
// top row in texel row 7, the front end in row 0.
TEST(FontTables, TexelLayoutOfBothRowOrders) {
    // 96 glyphs of 8 columns side by side make rows of 768 texels, one byte each.
    std::vector<uint8_t> tex(768 * 8);
    const int bang = '!' - 32, x = 'X' - 32;
    buildFontTexels(fontRegular, true, tex.data());
    const uint8_t bangRows[8] = {0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00, 0x00};
    const uint8_t xRows[8] = {0x22, 0x22, 0x14, 0x08, 0x14, 0x22, 0x22, 0x00};
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) {
            EXPECT_EQ(tex[(7 - r) * 768 + bang * 8 + b], ((bangRows[r] >> b) & 1) ? 255 : 0);
            EXPECT_EQ(tex[(7 - r) * 768 + x * 8 + b], ((xRows[r] >> b) & 1) ? 255 : 0);
        }
    // The same buffer is used again, so the unlit texels must be written as 0 and not merely
    // skipped.
    buildFontTexels(fontRegular, false, tex.data());
    for (int r = 0; r < 8; ++r)
        for (int b = 0; b < 8; ++b) EXPECT_EQ(tex[r * 768 + bang * 8 + b], ((bangRows[r] >> b) & 1) ? 255 : 0);
}

TEST(FontTables, EveryVisibleGlyphHasInkAndSpaceHasNone) {
    const FontTable& f = fontRegular.glyphs;
    // Glyph 0 is the space, which is checked on its own below.
    for (int g = 1; g < 96; ++g) {
        int ink = 0;
        for (uint8_t row : f[g]) ink += __builtin_popcount(row);
        EXPECT_GT(ink, 0) << "glyph " << g + 32;
    }
    for (uint8_t row : f[0]) EXPECT_EQ(row, 0);
    // DEL is a solid block, all 64 texels lit.
    for (uint8_t row : f[127 - 32]) EXPECT_EQ(row, 0xff);
}

// The regular face is one weight: every glyph but '"' and DEL keeps to
// columns 1-5, and the marks sit on the baseline (row 6) with the comma's
// tail and the underscore below it, in row 7.
TEST(FontTables, RegularFaceKeepsItsCellAndBaseline) {
    const FontTable& f = fontRegular.glyphs;
    // The loop stops before DEL at index 95. The mask 0xc1 covers bits 0, 6 and 7, the columns
    // that must stay empty to leave a gap between neighbouring letters.
    for (int g = 0; g < 95; ++g)
        if (g != '"' - 32)
            for (uint8_t row : f[g]) EXPECT_EQ(row & 0xc1, 0) << "glyph " << static_cast<char>(g + 32);
    // Rows count from the top, so the last row with ink is the lowest one; a blank glyph gives -1.
    auto lowestInkRow = [&](char c) {
        int lowest = -1;
        for (int r = 0; r < 8; ++r)
            if (f[c - 32][r]) lowest = r;
        return lowest;
    };
    const struct {
        char c;
        int lowest;
    } marks[] = {{'.', 6}, {':', 5}, {',', 7}, {';', 6}, {'_', 7}, {'A', 6}, {'X', 6}, {'g', 7}};
    for (const auto& m : marks) EXPECT_EQ(lowestInkRow(m.c), m.lowest) << m.c;
}
