// What the editor draws, read from the lists it builds (no GL needed).
#include <cmath>
#include <vector>

#include "skin_fixture.h"
#include "ui/skin/skin_editor.h"

namespace {

struct Quad {
    float x, y, w, h, r, g, b, a;
};

std::vector<Quad> quads(const std::vector<float>& list) {
    std::vector<Quad> out;
    for (size_t i = 0; i + 48 <= list.size(); i += 48) {
        const float* v0 = &list[i];
        const float* v2 = &list[i + 16];  // upper-right corner
        out.push_back({v0[0], v0[1], v2[0] - v0[0], v2[1] - v0[1], v0[4], v0[5], v0[6], v0[7]});
    }
    return out;
}

bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// Quads with exactly this rectangle.
std::vector<Quad> at(const std::vector<Quad>& qs, float x, float y, float w, float h) {
    std::vector<Quad> out;
    for (const Quad& q : qs)
        if (near(q.x, x) && near(q.y, y) && near(q.w, w) && near(q.h, h)) out.push_back(q);
    return out;
}

bool coloured(const Quad& q, float r, float g, float b) { return near(q.r, r) && near(q.g, g) && near(q.b, b); }

struct Editor : SkinTest {
    std::vector<float> rects, glyphs;
    std::vector<Quad> canvas(int zoom) {
        rects.clear(), glyphs.clear();
        skinEditorCanvasLists(skinEditorLayout(1280, 720, zoom), rects, glyphs);
        return quads(rects);
    }
    std::vector<Quad> panel() {
        rects.clear(), glyphs.clear();
        skinEditorPanelLists(skinEditorLayout(1280, 720, 6), rects, glyphs);
        return quads(rects);
    }
    // Swatch i is marked by a white frame one pixel outside it.
    bool marked(const std::vector<Quad>& qs, int i) {
        const float sx = 198 + 20 * (i % 8), sy = 582 - 20 * (i / 8);
        const auto top = at(qs, sx - 1, sy - 1, 20, 1);
        return top.size() == 1 && coloured(top[0], 1, 1, 1);
    }
};

}  // namespace

TEST_F(Editor, OutlinesAndGuidesOnlyAboveZoom2) {
    skinInitDefault();
    for (int zoom : {2, 3, 16}) {
        SCOPED_TRACE(zoom);
        const std::vector<Quad> qs = canvas(zoom);
        const float z = static_cast<float>(zoom);
        // the head's outline: its bottom edge (cx, cy + 16z, 32z, 1) in (0.8, 0.5, 0.3)
        const auto head = at(qs, 372, 108 + 16 * z, 32 * z, 1);
        const bool headOutline = !head.empty() && coloured(head.back(), 0.8f, 0.5f, 0.3f);
        // a guide: the head's middle line (cx, cy + 24z, 32z, 1)
        const bool guide = !at(qs, 372, 108 + 24 * z, 32 * z, 1).empty();
        EXPECT_EQ(headOutline, zoom > 2);
        EXPECT_EQ(guide, zoom > 2);
        // cells: 64 x 32 checker cells and one colour cell for each opaque pixel
        // (the default skin has 8 x 16 transparent ones), then 4 frame edges,
        // and 6 outlines of 4 edges with 6 guides above zoom 2
        const size_t cells = 2048 + 2048 - 128;
        EXPECT_EQ(qs.size(), cells + 4 + (zoom > 2 ? 24 + 6 : 0));
    }
}

TEST_F(Editor, ATransparentPixelShowsOnlyItsCheckerCellAHalfOneBlendsOverIt) {
    skinInitDefault();
    g_skinErasing = true;
    skinPaintPixel(3, 4);  // x + y odd: the darker checker
    g_skinErasing = false;
    g_skinPaintR = 200, g_skinPaintG = 100, g_skinPaintB = 0, g_skinPaintA = 128;
    skinPaintPixel(4, 4);  // even
    const std::vector<Quad> qs = canvas(6);
    // pixel (x, y) is the cell (372 + 6x, 108 + 6(31 - y))
    const auto clear = at(qs, 372 + 18, 108 + 6 * 27, 6, 6);
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_TRUE(coloured(clear[0], 0.2f, 0.2f, 0.23f));
    const auto half = at(qs, 372 + 24, 108 + 6 * 27, 6, 6);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_TRUE(coloured(half[0], 0.25f, 0.25f, 0.28f));
    EXPECT_TRUE(coloured(half[1], 200 / 255.0f, 100 / 255.0f, 0));
    EXPECT_NEAR(half[1].a, 128 / 255.0f, 1e-4f);
    // a default head pixel draws in the skin tone over its checker cell
    const auto head = at(qs, 372, 108 + 6 * 31, 6, 6);
    ASSERT_EQ(head.size(), 2u);
    EXPECT_TRUE(coloured(head[1], 229 / 255.0f, 192 / 255.0f, 140 / 255.0f));
}

TEST_F(Editor, SwatchesAreMarkedByThePaintColourOrTheHover) {
    g_skinPaintR = 221, g_skinPaintG = 166, g_skinPaintB = 109;  // within 0.01 of swatch 2
    std::vector<Quad> qs = panel();
    for (int i = 0; i < 32; ++i) EXPECT_EQ(marked(qs, i), i == 2) << "swatch " << i;
    // an unmarked swatch has a grey frame on its own edge
    const auto own = at(qs, 218, 582, 18, 1);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(coloured(own[0], 0.25f, 0.25f, 0.25f));

    g_skinPaintR = 225;  // 0.87 - 225/255 = -0.012: no longer a match
    g_skinHovSwatch = 9;
    qs = panel();
    for (int i = 0; i < 32; ++i) EXPECT_EQ(marked(qs, i), i == 9) << "swatch " << i;
}

TEST_F(Editor, SlidersShowThePaintColour) {
    g_skinPaintR = 255, g_skinPaintG = 0, g_skinPaintB = 51;
    const std::vector<Quad> qs = panel();
    // fills (px + 20, row, v * 150 / 255, 12): rows 228, 248, 268
    EXPECT_EQ(at(qs, 210, 228, 150, 12).size(), 2u);  // track and a full fill
    EXPECT_EQ(at(qs, 210, 248, 0, 12).size(), 1u);
    EXPECT_EQ(at(qs, 210, 268, 30, 12).size(), 1u);
    // knobs (px + 17 + v * 150 / 255, row - 2, 6, 16)
    EXPECT_EQ(at(qs, 357, 226, 6, 16).size(), 1u);
    EXPECT_EQ(at(qs, 207, 246, 6, 16).size(), 1u);
}

TEST_F(Editor, SaveOutcomeIsShownOnThePanel) {
    panel();
    const size_t quiet = glyphs.size();
    g_skinSaveMessage = "Skin not saved.";
    panel();
    // one glyph quad per byte of the message
    EXPECT_EQ(glyphs.size() - quiet, std::string("Skin not saved.").size() * 48);
}

// The editor's window: its ground, a one-pixel blue line just inside each
// edge over it, and "SKIN EDITOR" 10 in and 18 down at 11.2 pixels a glyph
// as the first text.
TEST_F(Editor, WindowIsItsGroundEdgedByOneBlueLineUnderItsTitle) {
    skinInitDefault();
    const SkinEditorLayout l = skinEditorLayout(1280, 720, 6);
    const float px = static_cast<float>(l.px), py = static_cast<float>(l.py);
    const auto qs = panel();
    const auto ground = at(qs, px, py, 900, 560);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_TRUE(coloured(ground[0], 0.08f, 0.09f, 0.12f));
    EXPECT_TRUE(near(ground[0].a, 0.97f));
    const struct {
        const char* what;
        float x, y, w, h;
    } lines[] = {{"bottom", px, py, 900, 1}, {"top", px, py + 559, 900, 1},
                 {"left", px, py, 1, 560},   {"right", px + 899, py, 1, 560}};
    for (const auto& e : lines) {
        const auto q = at(qs, e.x, e.y, e.w, e.h);
        ASSERT_EQ(q.size(), 1u) << e.what;
        EXPECT_TRUE(coloured(q[0], 0.5f, 0.6f, 1.0f) && near(q[0].a, 1.0f)) << e.what;
    }
    const auto title = quads(glyphs);
    ASSERT_GE(title.size(), 11u);
    EXPECT_TRUE(near(title[0].x, px + 10) && near(title[0].y, py + 542)) << title[0].x << "," << title[0].y;
    EXPECT_TRUE(near(title[0].w, 11.2f) && coloured(title[0], 0.7f, 0.85f, 1.0f));
}
