// The kit's one primitive list: quads in either winding, glyph runs for
// either font row order, the flat 6-float layout, bevels and corner frames.
#include <gtest/gtest.h>

#include <vector>

#include "kit/layout_record.h"
#include "kit/overlay.h"

namespace {

struct V {
    float x, y, u, v;
};

std::vector<V> verticesOf(const std::vector<float>& l) {
    std::vector<V> out;
    for (size_t i = 0; i + PM_FLOATS_PER_VERTEX <= l.size(); i += PM_FLOATS_PER_VERTEX)
        out.push_back({l[i], l[i + 1], l[i + 2], l[i + 3]});
    return out;
}

}  // namespace

TEST(PrimList, QuadCornersRunInTheAskedWinding) {
    struct Case {
        PmWinding winding;
        float corners[6][2];  // {x, y} of each vertex for the quad (1, 2)..(3, 5)
    } cases[] = {
        {PmWinding::CounterClockwise, {{1, 2}, {3, 2}, {3, 5}, {1, 2}, {3, 5}, {1, 5}}},
        {PmWinding::Clockwise, {{1, 2}, {1, 5}, {3, 5}, {1, 2}, {3, 5}, {3, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<float> l;
        pm_pushQuad(l, 1, 2, 3, 5, 0.25f, 0.5f, 0.75f, 1.0f, 0.1f, 0.2f, 0.3f, 0.4f, c.winding);
        ASSERT_EQ(l.size(), static_cast<size_t>(PM_FLOATS_PER_QUAD));
        const std::vector<V> vs = verticesOf(l);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(vs[i].x, c.corners[i][0]) << i;
            EXPECT_EQ(vs[i].y, c.corners[i][1]) << i;
            // texture corners follow the position corners
            EXPECT_EQ(vs[i].u, vs[i].x == 1 ? 0.25f : 0.75f) << i;
            EXPECT_EQ(vs[i].v, vs[i].y == 2 ? 0.5f : 1.0f) << i;
            EXPECT_EQ(l[i * PM_FLOATS_PER_VERTEX + 4], 0.1f);
            EXPECT_EQ(l[i * PM_FLOATS_PER_VERTEX + 7], 0.4f);
        }
    }
}

TEST(PrimList, FlatRectIsTheSameQuadWithoutTextureCoordinates) {
    for (PmWinding w : {PmWinding::CounterClockwise, PmWinding::Clockwise}) {
        std::vector<float> flat, full;
        pm_pushFlatRect(flat, 4, 6, 10, 20, 0.5f, 0.6f, 0.7f, 0.8f, w);
        pm_pushShapeRect(full, 4, 6, 10, 20, 0.5f, 0.6f, 0.7f, 0.8f, w);
        ASSERT_EQ(flat.size(), static_cast<size_t>(6 * PM_FLAT_FLOATS_PER_VERTEX));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(flat[i * 6 + 0], full[i * 8 + 0]);
            EXPECT_EQ(flat[i * 6 + 1], full[i * 8 + 1]);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(flat[i * 6 + 2 + k], full[i * 8 + 4 + k]);
        }
    }
}

// v at a glyph's edge at y: a texture with the top row first reads v = 0 at
// the glyph's top, and y counting down puts y at the top.
TEST(PrimList, GlyphRowsAndYDirectionSetTheTextureRows) {
    struct Case {
        PmGlyphRows rows;
        bool yDown;
        float vAtY;
    } cases[] = {
        {PmGlyphRows::TopRowLast, false, 0.0f},
        {PmGlyphRows::TopRowFirst, false, 1.0f},
        {PmGlyphRows::TopRowFirst, true, 0.0f},
        {PmGlyphRows::TopRowLast, true, 1.0f},
    };
    for (const Case& c : cases) {
        std::vector<float> l;
        pm_pushGlyphs(l, "A", 10, 20, 8, 1, 1, 1, 1, {c.rows, PmWinding::CounterClockwise, c.yDown});
        for (const V& v : verticesOf(l)) EXPECT_EQ(v.v, v.y == 20 ? c.vAtY : 1.0f - c.vAtY) << v.y;
    }
}

// A cell a byte of ASCII (and a byte that begins no character), the cells of
// the font's glyphs for a character past ASCII.
TEST(PrimList, TextAdvancesOneCellPerGlyphAndDrawsOnlyTheFontsBytes) {
    struct Case {
        std::string text;
        std::vector<float> xs;  // left edge of each glyph drawn, 12-pixel cells
        std::vector<float> u0s;
    } cases[] = {
        {"AB", {0, 12}, {33.0f / 96.0f, 34.0f / 96.0f}},
        {std::string("A\tB"), {0, 24}, {33.0f / 96.0f, 34.0f / 96.0f}},
        {std::string("A") + char(200) + char(127), {0, 24}, {33.0f / 96.0f, 95.0f / 96.0f}},
        {std::string("a\0b", 3), {0, 24}, {65.0f / 96.0f, 66.0f / 96.0f}},
        // A character past ASCII is drawn with the font's glyph for it: a
        // dash, a bullet, an ellipsis, "?" for one it has none for.
        {"a\xE2\x80\x94" "b", {0, 12, 24}, {65.0f / 96.0f, 13.0f / 96.0f, 66.0f / 96.0f}},
        {"\xE2\x80\xA2x", {0, 12}, {10.0f / 96.0f, 88.0f / 96.0f}},
        {"\xE2\x80\xA6", {0, 12, 24}, {14.0f / 96.0f, 14.0f / 96.0f, 14.0f / 96.0f}},
        {"\xC3\xA9!", {0, 12}, {31.0f / 96.0f, 1.0f / 96.0f}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> l;
        pm_pushGlyphs(l, c.text, 0, 0, 12, 1, 1, 1, 1);
        ASSERT_EQ(l.size(), c.xs.size() * PM_FLOATS_PER_QUAD) << c.text;
        for (size_t g = 0; g < c.xs.size(); ++g) {
            const V first = verticesOf(l)[g * 6];
            EXPECT_EQ(first.x, c.xs[g]) << c.text;
            EXPECT_EQ(first.u, c.u0s[g]) << c.text;
            EXPECT_FLOAT_EQ(verticesOf(l)[g * 6 + 2].u, c.u0s[g] + 1.0f / 96.0f) << c.text;
        }
    }
    // a C string ends at its zero byte; a null one draws nothing
    std::vector<float> l;
    pm_pushText(l, static_cast<const char*>(nullptr), 0, 0, 1, 1, 1, 1, 1);
    pm_pushText(l, "ab\0c", 0, 0, 1, 1, 1, 1, 1);
    EXPECT_EQ(l.size(), 2u * PM_FLOATS_PER_QUAD);
}

TEST(PrimList, TheLayoutRecordSeesTextButtonsAndOnlyNotedFrames) {
    LayoutRecord rec;
    g_layoutRecord = &rec;
    std::vector<float> l;
    pm_pushText(l, "  hi ", 100, 50, 2, 1, 1, 1, 1, {PmGlyphRows::TopRowFirst, PmWinding::Clockwise, false});
    pm_pushBevelRect(l, 0, 0, 40, 20, 0.5f, 0.5f, 0.5f, 1, false);
    pm_pushPanelCorners(l, 0, 0, 100, 50, 1, 1, 1, 8);
    pm_pushPanelCorners(l, 0, 0, 100, 50, 1, 1, 1, 8, 0.5f, false);
    pm_pushShapeRect(l, 0, 0, 5, 5, 1, 1, 1, 1);
    pm_pushRect(l, 1, 2, 3, 4, 1, 1, 1, 1);
    g_layoutRecord = nullptr;
    ASSERT_EQ(rec.entries.size(), 4u);
    EXPECT_EQ(rec.entries[0].kind, LayoutKind::Text);
    EXPECT_EQ(rec.entries[0].text, "hi");
    EXPECT_EQ(rec.entries[0].x, 132.0f);  // the blanks before it are left out
    EXPECT_EQ(rec.entries[1].kind, LayoutKind::Button);
    EXPECT_EQ(rec.entries[2].kind, LayoutKind::Frame);
    EXPECT_EQ(rec.entries[3].kind, LayoutKind::Rect);
    EXPECT_EQ(rec.entries[3].h, 4.0f);
}

TEST(PrimList, BevelEdgesSwapWhenSunkAndLightenWhenHovered) {
    struct Case {
        bool hover, sunk;
        float fill, topLeft, bottomRight;  // red channel of a 0.5 grey
    } cases[] = {
        {false, false, 0.5f, 0.85f, 0.25f},
        {false, true, 0.5f, 0.25f, 0.85f},
        {true, false, 0.58f, 0.85f, 0.25f},
    };
    for (const Case& c : cases) {
        std::vector<float> l;
        pm_pushBevelRect(l, 0, 0, 40, 20, 0.5f, 0.5f, 0.5f, 1, c.hover, c.sunk);
        ASSERT_EQ(l.size(), 5u * PM_FLOATS_PER_QUAD);
        const auto red = [&](int quad) { return l[quad * PM_FLOATS_PER_QUAD + 4]; };
        EXPECT_FLOAT_EQ(red(0), c.fill);
        EXPECT_FLOAT_EQ(red(1), c.topLeft);      // top
        EXPECT_FLOAT_EQ(red(2), c.topLeft);      // left
        EXPECT_FLOAT_EQ(red(3), c.bottomRight);  // bottom
        EXPECT_FLOAT_EQ(red(4), c.bottomRight);  // right
    }
}
