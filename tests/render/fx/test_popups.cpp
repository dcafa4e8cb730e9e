// Damage numbers and labels: their looks, ageing, anchors and layout, and
// the seven-segment and font cells they are drawn with, all without GL.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/fx/hud_overlay.h"
#include "render/fx/popups.h"
#include "kit/font8x8.h"
#include "kit/layout_record.h"

namespace {

struct Rect {
    float x, y, w, h;
    glm::vec4 color;
};
std::vector<Rect> rects(const std::vector<float>& list) {
    std::vector<Rect> out;
    for (size_t at = 0; at + HUD_RECT_FLOATS <= list.size(); at += HUD_RECT_FLOATS) {
        const float* v = list.data() + at;
        // Vertices (x, y), (x, y + h), (x + w, y + h), ...
        out.push_back({v[0], v[1], v[12] - v[0], v[13] - v[1], {v[2], v[3], v[4], v[5]}});
    }
    return out;
}

TEST(HudOverlay, RectAndDigitVertexCounts) {
    std::vector<float> v;
    hudRect(v, 10, 20, -4, 5, 1, 0, 0, 1);  // mirrored, still six vertices
    ASSERT_EQ(v.size(), 36u);
    EXPECT_EQ(v[6], 10.0f);
    EXPECT_EQ(v[7], 25.0f);
    const struct {
        int digit;
        size_t floats;
    } cases[] = {{8, 252}, {1, 72}, {0, 216}, {7, 108}, {10, 0}, {-1, 0}};
    for (const auto& c : cases) {
        std::vector<float> d;
        drawDigit(d, c.digit, 0, 0, 9, 13, 1, 1, 1, 1);
        EXPECT_EQ(d.size(), c.floats) << c.digit;
    }
    std::vector<float> one;
    drawDigit(one, 1, 100, 50, 10, 20, 1, 1, 1, 1);
    const auto r = rects(one);  // the two right-hand bars
    EXPECT_FLOAT_EQ(r[0].x, 108.2f);
    EXPECT_FLOAT_EQ(r[0].y, 51.8f);
    EXPECT_FLOAT_EQ(r[0].h, 8.2f);
    EXPECT_FLOAT_EQ(r[1].y, 61.8f);
}

TEST(Popups, LooksByAmount) {
    const glm::vec3 RED(1.0f, 0.3f, 0.1f), TEAL(0.2f, 1.0f, 0.8f);
    const struct {
        float amount;
        const char* text;
        float scale;
        glm::vec3 color;
    } cases[] = {
        {12, "12", 1.6f, RED},     {8, "8", 1.4f, TEAL},        {45, "45", 2.5f, RED},  {30, "30", 2.5f, RED},
        {0, "<3", 1.0f, TEAL},     {-999, "TAMED!", 1.0f, TEAL}, {12.5f, "13", 1.625f, RED},
        {0.4f, "0", 1.02f, TEAL}, {-2.5f, "-3", 0.875f, TEAL},  {-15, "-15", 0.25f, TEAL},
    };
    for (const auto& c : cases) {
        PopupLook look;
        ASSERT_TRUE(dmgNumberLook(c.amount, look)) << c.amount;
        EXPECT_EQ(look.text, c.text);
        EXPECT_FLOAT_EQ(look.scale, c.scale) << c.amount;
        EXPECT_EQ(look.textColor, c.color) << c.amount;
    }
    // No positive scale, nothing to draw (these once froze the layout).
    for (float amount : {-20.0f, -100.0f, -998.0f, NAN}) {
        PopupLook look;
        EXPECT_FALSE(dmgNumberLook(amount, look)) << amount;
    }
}

// A line of cells: each character drawn as drawHudChar draws it in its own
// cell, one advance apart; '<' is the heart popup's square only where the
// line asks for it (the guide's readout draws the font's '<').
TEST(HudOverlay, CellsStandOneAdvanceApartAndTheHeartMarkOnlyWhereAsked) {
    const glm::vec3 c{0.2f, 0.9f, 0.4f};
    struct Case {
        const char* text;
        bool heart;
    };
    for (const Case k : {Case{"7-x", false}, Case{"<3", true}, Case{"<3", false}, Case{"", true}}) {
        SCOPED_TRACE(std::string(k.text) + (k.heart ? " heart" : ""));
        std::vector<float> cells;
        drawHudCells(cells, k.text, 40.0f, 60.0f, 9.0f, 13.0f, 11.0f, c, 0.5f, k.heart);
        std::vector<float> expected;
        for (size_t i = 0; k.text[i]; ++i) {
            const float x = 40.0f + 11.0f * static_cast<float>(i);
            if (k.heart && k.text[i] == '<')
                hudRect(expected, x + 2.7f, 60.0f + 3.9f, 3.6f, 5.2f, c.r, c.g, c.b, 0.5f);
            else
                drawHudChar(expected, static_cast<unsigned char>(k.text[i]), x, 60.0f, 9.0f, 13.0f, c, 0.5f);
        }
        ASSERT_EQ(cells.size(), expected.size());
        for (size_t i = 0; i < cells.size(); ++i) EXPECT_NEAR(cells[i], expected[i], 1e-4f) << i;
    }
}

TEST(Popups, SmallAndBadScalesEndTheLayout) {
    std::vector<float> v;
    ASSERT_TRUE(layoutHudLabel(v, "-15", 100, 100, 0.25f, {1, 1, 1}, {0, 0, 0}, 1.0f));
    // Two frame rectangles, a bar and two digits' bars, then scan lines one
    // pixel apart over the three rows of a 0.25 scale.
    size_t scan = 0;
    for (const Rect& r : rects(v)) scan += r.h == 1.0f && std::fabs(r.color.a - 0.12f) < 1e-6f;
    EXPECT_EQ(scan, 3u);
    for (float s : {0.0f, -1.0f, NAN, INFINITY}) {
        std::vector<float> none;
        EXPECT_FALSE(layoutHudLabel(none, "12", 100, 100, s, {1, 1, 1}, {0, 0, 0}, 1.0f)) << s;
        EXPECT_TRUE(none.empty());
    }
}

TEST(Popups, ANumberOfTwelveLaysOutItsDigitsAndScanLines) {
    std::vector<float> v;
    const float s = 1.6f;
    layoutHudLabel(v, "12", 640, 360, s, {1.0f, 0.3f, 0.1f}, {0.15f, 0.045f, 0.015f}, 1.0f);
    const auto r = rects(v);
    // Background, frame, 2 + 5 segments, scan lines every 4 px over 20 rows.
    ASSERT_EQ(r.size(), 2u + 7u + 5u);
    const float L = 640 + s - 2 * 5.5f * s, T = 360 - 6.5f * s;
    EXPECT_FLOAT_EQ(r[0].x, L - 4 * s);
    EXPECT_FLOAT_EQ(r[0].w, 2 * 11 * s + 6 * s);
    EXPECT_FLOAT_EQ(r[0].h, 21 * s);
    EXPECT_FLOAT_EQ(r[0].color.a, 0.6f);
    EXPECT_FLOAT_EQ(r[1].x, L - 4 * s - 1);
    EXPECT_FLOAT_EQ(r[1].color.a, 0.5f);
    EXPECT_EQ(r[1].color.r, 1.0f);
    EXPECT_FLOAT_EQ(r[2].x, L + 9 * s - 0.18f * 9 * s);  // the 1's upper right bar
    EXPECT_FLOAT_EQ(r[4].x, L + 11 * s + 0.18f * 9 * s);  // the 2's top bar
    EXPECT_FLOAT_EQ(r[4].y, T);
    EXPECT_FLOAT_EQ(r[9].y, T);
    EXPECT_FLOAT_EQ(r[13].y, T + 16);
}

TEST(Popups, LabelLettersAreTheOverlayFontsPixels) {
    const std::string text = "Merchant Caravan approaching!";
    std::vector<float> v;
    const float s = 1.2f;
    layoutHudLabel(v, text, 500, 300, s, {1, 0.8f, 0.2f}, {0.15f, 0.12f, 0.03f}, 1.0f);
    const auto r = rects(v);
    const float L = 500 + s - text.size() * 5.5f * s, T = 300 - 6.5f * s;
    const float pw = 9 * s / 8, ph = 13 * s / 8;
    for (size_t i : {size_t(0), size_t(3), size_t(10), text.size() - 1}) {  // 'M', 'c', 'a' and '!'
        const float X = L + 11 * s * i;
        const auto& glyph = fontRegular.glyphs[static_cast<unsigned char>(text[i]) - 32];
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const float px = X + pw * (col + 0.5f), py = T + ph * (row + 0.5f);
                int covered = 0;  // once for a set pixel: translucent text must not add up
                for (const Rect& q : r)
                    covered += q.color.a == 1.0f && px > q.x && px < q.x + q.w && py > q.y && py < q.y + q.h;
                EXPECT_EQ(covered, glyph[row] >> col & 1) << text[i] << " row " << row << " col " << col;
            }
    }
}

TEST(Popups, FadeFollowsLife) {
    NPCManager m;
    m.spawnHologram({0, 0, -5}, "Hi", 1, 1, 1);
    m.holograms[0].life = 0.4f;
    std::vector<float> v;
    buildPopupList(v, m, glm::perspective(1.4f, 16.0f / 9.0f, 0.1f, 1200.0f), 1280, 720);
    const auto r = rects(v);
    ASSERT_FALSE(r.empty());
    EXPECT_FLOAT_EQ(r[0].color.a, 0.6f * 0.8f);
    EXPECT_FLOAT_EQ(r[1].color.a, 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(r[0].color.r, 0.15f);
}

// A mod's label keeps up to 256 bytes, some 3400 pixels at a label's size:
// it is cut to 32 characters with "..." before it is laid out, while the
// game's own labels and a host's (at most 31 bytes) pass whole.
TEST(Popups, ALabelFromAModIsCutToALabelsLength) {
    struct Case {
        const char* what;
        std::string text, shown;
    } cases[] = {
        {"the game's own", "Merchant Caravan approaching!", "Merchant Caravan approaching!"},
        {"a host's longest", std::string(31, 'h'), std::string(31, 'h')},
        {"just long enough", std::string(32, 'j'), std::string(32, 'j')},
        {"one too long", std::string(33, 'o'), std::string(29, 'o') + "..."},
        {"a hostile mod's 256 bytes", std::string(256, 'W'), std::string(29, 'W') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NPCManager m;
        m.spawnHologram({0, 0, -5}, c.text, 0.2f, 1.0f, 0.8f);
        ASSERT_EQ(m.holograms.size(), 1u);
        LayoutRecord rec;
        g_layoutRecord = &rec;
        std::vector<float> v;
        buildPopupList(v, m, glm::perspective(1.4f, 16.0f / 9.0f, 0.1f, 1200.0f), 1280, 720);
        g_layoutRecord = nullptr;
        std::vector<LayoutEntry> texts;
        for (const LayoutEntry& e : rec.entries)
            if (e.kind == LayoutKind::Text) texts.push_back(e);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.shown);
        EXPECT_LE(texts[0].w, 32 * 11 * 1.2f + 1e-3f) << "wider than 32 cells";
        // Centred on its point, so inside the window.
        EXPECT_GE(texts[0].x, 0.0f);
        EXPECT_LE(texts[0].x + texts[0].w, 1280.0f);
    }
}

TEST(Popups, AnchorsBehindOrBeyondAreSteppedButNotDrawn) {
    NPCManager m;
    m.clock = [] { return 0.0; };
    const glm::mat4 P = glm::perspective(1.4f, 16.0f / 9.0f, 0.1f, 1200.0f);
    m.spawnDmgNumber({0, 0, 5}, 12);      // behind the camera (it looks along -z)
    m.spawnDmgNumber({0, 0, -2000}, 12);  // past the far plane
    m.spawnDmgNumber({0, 0, -5}, 12);
    m.agePopups();
    ASSERT_EQ(m.dmgNumbers.size(), 3u);
    for (const DmgNumber& d : m.dmgNumbers) EXPECT_LT(d.life, 1.0f);
    glm::vec2 at;
    EXPECT_FALSE(popupAnchor(P, m.dmgNumbers[0].pos, 1280, 720, at));
    EXPECT_FALSE(popupAnchor(P, m.dmgNumbers[1].pos, 1280, 720, at));
    ASSERT_TRUE(popupAnchor(P, {0, 0, -5}, 1280, 720, at));
    EXPECT_FLOAT_EQ(at.x, 640.0f);
    EXPECT_FLOAT_EQ(at.y, 360.0f);
    std::vector<float> v, one;
    buildPopupList(v, m, P, 1280, 720);
    layoutHudLabel(one, "12", 640, 360, 1.6f, {1.0f, 0.3f, 0.1f}, {0.15f, 0.045f, 0.015f}, 1.0f);
    EXPECT_EQ(v.size(), one.size());
}

// Frames at a steady rate until the popup is gone: their count times the
// frame time is its life on screen.
float lifeAt(float fps, bool label) {
    NPCManager m;
    double t = 0.0;
    m.clock = [&t] { return t; };
    m.agePopups();  // the frame before it appears
    if (label)
        m.spawnHologram({0, 0, 0}, "x", 1, 1, 1);
    else
        m.spawnDmgNumber({0, 0, 0}, 12);
    int frames = 0;
    while ((label ? m.holograms.size() : m.dmgNumbers.size()) > 0 && frames < 100000) {
        t += 1.0 / fps;
        m.agePopups();
        ++frames;
    }
    return static_cast<float>(frames) / fps;
}

TEST(Popups, LiveTheSameWallTimeAtAnyFrameRate) {
    for (bool label : {false, true}) {
        const float slow = lifeAt(30.0f, label), fast = lifeAt(120.0f, label);
        EXPECT_NEAR(slow, fast, 1.0f / 30.0f) << (label ? "label" : "number");
        EXPECT_NEAR(fast, label ? 4.0f : 1.0f / 0.55f, 1.0f / 60.0f) << (label ? "label" : "number");
    }
}

TEST(Popups, ANumberRisesAboutOneBlockAndStops) {
    NPCManager m;
    m.spawnDmgNumber({0, 10, 0}, 5);
    for (int i = 0; i < 100; ++i) m.ageDmgNumbers(1.0f / 60.0f);
    ASSERT_EQ(m.dmgNumbers.size(), 1u);
    EXPECT_EQ(m.dmgNumbers[0].riseSpeed, 0.0f);
    EXPECT_NEAR(m.dmgNumbers[0].pos.y, 11.08f, 0.05f);
}

TEST(Popups, CapsAndRefusals) {
    NPCManager m;
    for (int i = 0; i < 300; ++i) {
        m.spawnDmgNumber({static_cast<float>(i), 0, 0}, 1);
        m.spawnHologram({static_cast<float>(i), 0, 0}, "label", 1, 1, 1);
    }
    ASSERT_EQ(m.dmgNumbers.size(), NPCManager::MAX_DMG_NUMBERS);
    ASSERT_EQ(m.holograms.size(), NPCManager::MAX_HOLOGRAMS);
    EXPECT_EQ(m.dmgNumbers.front().pos.x, 44.0f);
    EXPECT_EQ(m.holograms.front().pos.x, 44.0f);
    EXPECT_EQ(m.dmgNumbers.back().pos.x, 299.0f);
    m.spawnDmgNumber({0, 0, 0}, NAN);
    m.spawnDmgNumber({NAN, 0, 0}, 3);
    m.spawnHologram({0, INFINITY, 0}, "x", 1, 1, 1);
    EXPECT_EQ(m.dmgNumbers.back().pos.x, 299.0f);
    EXPECT_EQ(m.holograms.back().pos.x, 299.0f);
    m.spawnHologram({0, 0, 0}, std::string(10000, 'a'), 1, 1, 1);
    EXPECT_EQ(m.holograms.back().text.size(), NPCManager::MAX_HOLOGRAM_TEXT);
}

TEST(Popups, NothingToShowMakesNoGlCallAndNoProgram) {
    // No context exists here: any GL call would crash.
    NPCManager m;
    CreatureRenderer draw{m};
    draw.drawDmgNumbers(glm::mat4(1.0f), glm::mat4(1.0f), 1280, 720);
    EXPECT_FALSE(g_hudInit);
    EXPECT_EQ(g_hudShader, 0u);
}

}  // namespace
