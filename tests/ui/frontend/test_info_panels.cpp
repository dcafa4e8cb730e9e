// The statistics and benchmark panels of the pause menu and the F9 guide,
// read back from the lists they build.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/graphics_settings.h"
#include "frame_probe.h"
#include "input/panel_state.h"
#include "input/pointer.h"
#include "items/achievements.h"
#include "items/game_stats.h"
#include "items/kill_counters.h"
#include "items/player_counters.h"
#include "ui/guide_panel.h"
#include "ui/pause/pause_menu.h"
#include "ui/pause/perf_panel.h"
#include "ui/pause/stats_panel.h"
#include "world/world_config.h"

namespace {

constexpr int INFO_PANELS_W = 1280, INFO_PANELS_H = 720;

// The two vertex lists that one build of a panel fills; quadsOf and glyphsOf turn them back into
// shapes and characters.
struct Built {
    std::vector<float> rects, glyphs;
};

// Text runs of a glyph list: (text, x, y, colour) per run of one colour on
// one line, blanks at either end left out.
struct TextLine {
    std::string s;
    float x, y, r, g, b;
};
// Takes the glyphs in list order and grows a run from glyph i while the next one continues it,
// then writes the gaps back as spaces. The text is therefore what a reader sees on screen, and the
// tests can compare whole lines.
std::vector<TextLine> runsOf(const std::vector<float>& glyphs) {
    std::vector<TextLine> out;
    const auto g = glyphsOf(glyphs);
    for (size_t i = 0; i < g.size();) {
        const Quad& q = g[i].second;
        // The first glyph's width serves as the cell size for the whole run, both for measuring
        // gaps and for counting blanks.
        const float S = q.x1 - q.x0;
        size_t j = i + 1;
        float next = q.x1;
        // Glyphs on one line at one colour, fewer than six cells apart.
        while (j < g.size() && near(g[j].second.y0, q.y0) && near(g[j].second.r, q.r) &&
               near(g[j].second.g, q.g) && g[j].second.x0 >= next - 0.05f && g[j].second.x0 - next < 6 * S) {
            // The gap is measured from the last glyph taken, not from the run's start. With cells
            // of 8 pixels, a glyph 48 or more past this edge begins a new run, which keeps
            // neighbouring columns apart.
            next = g[j].second.x1;
            ++j;
        }
        TextLine r{"", 0, q.y0, q.r, q.g, q.b};
        // A negative pen marks that nothing has been placed yet, so the first glyph sets the run's
        // x instead of adding blanks.
        float pen = -1;
        for (size_t k = i; k < j; ++k) {
            const Quad& c = g[k].second;
            // The gap is rounded to whole cells: 16 pixels at a cell of 8 give two blanks. The
            // small overlap the loop above tolerates rounds to zero, so the count cannot go
            // negative.
            if (pen >= 0) r.s += std::string(static_cast<size_t>(std::lround((c.x0 - pen) / S)), ' ');
            else r.x = c.x0;
            r.s += g[k].first;
            pen = c.x1;
        }
        const size_t a = r.s.find_first_not_of(' ');
        // A run of blanks alone has no first visible character and is dropped. Otherwise x moves
        // right by the leading blanks that are cut, so it names the first visible glyph.
        if (a != std::string::npos) {
            r.x += S * static_cast<float>(a);
            r.s = r.s.substr(a, r.s.find_last_not_of(' ') - a + 1);
            out.push_back(r);
        }
        // j is at least i + 1, so the outer loop moves on even when a run is a single glyph.
        i = j;
    }
    return out;
}
// Matches the whole text, not a part of it, and gives the first match or null. The pointer leads
// into the list passed in and lasts only as long as that list.
const TextLine* findRun(const std::vector<TextLine>& rs, const std::string& s) {
    for (const TextLine& r : rs)
        if (r.s == s) return &r;
    return nullptr;
}

// The panels read global counters and flags, so these are cleared both before a test and after it,
// and nothing passes between tests in either direction. StatsPanel and Guide are aliases of this
// fixture, which gives both suites the same clearing.
struct Panels : ::testing::Test {
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        for (Achievement& a : g_achievements) a.unlocked = false;
        runningGameCarriedCounters().clear();
        resetKillCounters();
        g_stats = GameStats{};
        g_statsScrollY = 0;
        g_statsMenuOpen = false;
        g_guideTab = 0;
    }
};

// ---- statistics

using StatsPanel = Panels;

// Draws one frame at the current g_statsScrollY. The build also writes the clamped value back to
// that global, which the scrolling test relies on.
Built stats() {
    Built b;
    buildStatsPanel(INFO_PANELS_W, INFO_PANELS_H, b.rects, b.glyphs);
    return b;
}

TEST_F(StatsPanel, SixtyFiveLinesScrollBetweenZeroAndSevenHundredThirtyFour) {
    EXPECT_EQ(statsLines().size(), 65u);
    EXPECT_FLOAT_EQ(statsMaxScroll(65), 734.0f);
    EXPECT_FLOAT_EQ(statsMaxScroll(20), 0.0f);
    // One wheel step moves the list by 22, as two steps down give 44. A hundred steps would give
    // 2200 and stop at 734, whether they come singly or as one event; three steps up from the top
    // stay at 0.
    struct Case {
        float wheel;  // y offset of one scroll event (positive: wheel up)
        int events;
        float expect;
    } cases[] = {{-1, 100, 734}, {1, 3, 0}, {-1, 2, 44}, {-100, 1, 734}};
    g_statsMenuOpen = true;
    for (const Case& c : cases) {
        g_statsScrollY = 0;
        for (int i = 0; i < c.events; ++i) {
            scrollCallback(nullptr, 0, c.wheel);
            stats();  // each frame clamps what the wheel did
        }
        EXPECT_FLOAT_EQ(g_statsScrollY, c.expect) << c.wheel << " x " << c.events;
    }
    // NaN compares false with every number, so an ordinary comparison against the limits would let
    // it through.
    g_statsScrollY = NAN;
    stats();
    EXPECT_EQ(g_statsScrollY, 0.0f) << "a broken value reads as the top";
}

TEST_F(StatsPanel, FirstHeadingAtTheTopAndNoLineOutsideTheList) {
    // The expected places are offsets from this layout, so they move with the panel if its size or
    // position changes.
    const StatsPanelLayout l = statsPanelLayout(INFO_PANELS_W, INFO_PANELS_H);
    const std::vector<TextLine> top = runsOf(stats().glyphs);
    const TextLine* heading = findRun(top, "--- General Stats -----------------------");
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR(heading->y, l.Y + 416, 0.01f);
    EXPECT_NEAR(heading->x, l.X + 42, 0.01f);
    // Steps of 9 visit 0, 9, 18 and so on up to 729. They are no multiple of the wheel's 22, so
    // lines are also tried at places where they would be cut by the list's edge.
    for (float scroll = 0; scroll <= 734; scroll += 9) {
        g_statsScrollY = scroll;
        const Built b = stats();
        // Apart from the title and the close button, each glyph must lie wholly inside the list: y
        // grows upward, so y0 is held against the bottom and y1 against the top.
        for (const auto& [c, q] : glyphsOf(b.glyphs)) {
            if (near(q.y0, l.Y + 447)) continue;  // the title
            if (q.x0 >= l.close.x) continue;      // the close button's X
            EXPECT_GE(q.y0, l.listBottom - 0.01f) << "scroll " << scroll;
            EXPECT_LE(q.y1, l.listTop + 0.01f) << "scroll " << scroll;
        }
    }
}

TEST_F(StatsPanel, CountersAndAchievementsShowAsTheyStand) {
    // Twelve digits do not fit in 32 bits, so the line shows the number unharmed only if it stays
    // 64 bits wide on its way to the text.
    g_stats.stepsTaken = 123456789012LL;
    g_stats.oreCounts[3] = 25;
    g_totalKills = 7;
    // Entries 0, 43 and 20 make the count 3 of 44 and include both ends of the table.
    g_achievements[0].unlocked = true;
    g_achievements[43].unlocked = true;
    g_achievements[20].unlocked = true;
    const std::vector<StatsLine> lines = statsLines();
    // The search returns pointers into lines, which is therefore kept as a named local for the
    // rest of the checks.
    auto line = [&](const std::string& s) -> const StatsLine* {
        for (const StatsLine& l : lines)
            if (l.text == s) return &l;
        return nullptr;
    };
    EXPECT_NE(line("  Steps Taken:         123456789012"), nullptr);
    EXPECT_NE(line("  Enemies Killed:      7"), nullptr);
    EXPECT_NE(line("  Fish Caught:         0"), nullptr) << "a counter nothing keeps reads 0";
    EXPECT_NE(line("  Diamond         25"), nullptr);
    EXPECT_NE(line("  Unlocked: 3 / 44"), nullptr);
    const StatsLine* on = line("  [X] First Blood  - Kill your first enemy");
    const StatsLine* off = line("  [ ] Pest Control  - Kill 100 enemies total");
    // Both pointers are tested before their colours are read. An unlocked entry is green, with g
    // at 0.9, and a locked one grey, with r and g both at 0.45.
    ASSERT_TRUE(on && off);
    EXPECT_FLOAT_EQ(on->g, 0.9f);
    EXPECT_FLOAT_EQ(on->r, 0.4f);
    EXPECT_FLOAT_EQ(off->r, 0.45f);
    EXPECT_FLOAT_EQ(off->g, 0.45f);
    ASSERT_NE(line("  [X] The Completionist  - Complete 50 side quests"), nullptr);
    // Drawn at the bottom of the list: the last entry is green on screen too.
    g_statsScrollY = 734;
    const TextLine* last = findRun(runsOf(stats().glyphs), "[X] The Completionist  - Complete 50 side quests");
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->g, 0.9f, 1e-3f);
}

TEST_F(StatsPanel, CloseButtonIsLaidOutForAClickBeforeTheFirstFrame) {
    g_pauseMenuOpen = g_statsMenuOpen = true;
    // The stored rectangle is emptied and no frame is built, so the press can only hit if its
    // handler lays out the panel itself. It must close the statistics and leave the pause menu
    // open.
    g_statsClose = PmBtn{};
    const PmBtn c = statsPanelLayout(INFO_PANELS_W, INFO_PANELS_H).close;
    EXPECT_TRUE(handlePauseMenuPress(0, 1, c.x + 12, c.y + 12, INFO_PANELS_W, INFO_PANELS_H));
    EXPECT_FALSE(g_statsMenuOpen);
    EXPECT_TRUE(g_pauseMenuOpen);
    // The fixture's clear() does not cover this flag.
    g_pauseMenuOpen = false;
}

// ---- benchmark

constexpr int FRAME_HISTORY_FULL = 120;

// Without a world the pointer stays null, and the panel then leaves out its grass line.
Built perf(const PerfSnapshot& s, const WorldConfig* world = nullptr) {
    Built b;
    buildPerfMenu(INFO_PANELS_W, INFO_PANELS_H, s, world, b.rects, b.glyphs);
    return b;
}

TEST(PerfPanel, BandTipAndBarFollowTheFrameRate) {
    // The colour changes at 30 and 60 but the tip at 30 and 50, so 50 has the good tip while its
    // text is still yellow. The bar is 428 wide at 120 frames a second, so 30 fills 428 * 30 / 120
    // = 107.
    struct Case {
        float fps;
        float text[3];
        const char* tipStart;
        float fill;
    } cases[] = {
        {29.9f, {1, 0.3f, 0.3f}, "Low FPS:", 428 * 29.9f / 120},
        {30, {1, 0.9f, 0.3f}, "Moderate FPS:", 107},
        {49.9f, {1, 0.9f, 0.3f}, "Moderate FPS:", 428 * 49.9f / 120},
        {50, {1, 0.9f, 0.3f}, "Performance is good.", 428 * 50.0f / 120},
        {59.9f, {1, 0.9f, 0.3f}, "Performance is good.", 428 * 59.9f / 120},
        {60, {0.4f, 1, 0.3f}, "Performance is good.", 214},
        {120, {0.4f, 1, 0.3f}, "Performance is good.", 428},
    };
    const PerfPanelLayout l = perfPanelLayout(INFO_PANELS_W, INFO_PANELS_H);
    for (const Case& c : cases) {
        PerfSnapshot s;
        s.fpsAvg = c.fps;
        // With no frames measured the panel would show dashes instead of the average.
        s.framesMeasured = FRAME_HISTORY_FULL;
        const Built b = perf(s);
        char want[64];
        std::snprintf(want, sizeof want, "FPS (avg):     %.1f", c.fps);
        const std::vector<TextLine> runs = runsOf(b.glyphs);
        const TextLine* fps = findRun(runs, want);
        ASSERT_NE(fps, nullptr) << c.fps;
        EXPECT_NEAR(fps->r, c.text[0], 1e-3f) << c.fps;
        EXPECT_NEAR(fps->g, c.text[1], 1e-3f) << c.fps;
        EXPECT_NEAR(fps->b, c.text[2], 1e-3f) << c.fps;
        // The tip is known by how it starts and by its height in the panel; rfind with position 0
        // matches only at the start of the text.
        bool tip = false;
        for (const TextLine& r : runs)
            if (r.s.rfind(c.tipStart, 0) == 0 && near(r.y, l.Y + 82)) tip = true;
        EXPECT_TRUE(tip) << c.fps;
        // The fill over the track (at 120 and more they have one size).
        const PerfColour band = fpsBarColour(fpsBand(c.fps));
        int fills = 0;
        // The fill is picked out by its left edge, its height and its full opacity. Exactly one
        // such quad must exist, and its width and colour are then checked.
        for (const Quad& q : quadsOf(b.rects))
            if (near(q.x0, l.xa) && near(q.y0, l.Y + 350) && near(q.y1, l.Y + 360) && near(q.a, 1)) {
                ++fills;
                EXPECT_NEAR(q.x1 - q.x0, c.fill, 0.01f) << c.fps;
                EXPECT_NEAR(q.r, band.r, 1e-3f) << c.fps;
                EXPECT_NEAR(q.g, band.g, 1e-3f) << c.fps;
            }
        EXPECT_EQ(fills, 1) << c.fps;
    }
}

TEST(PerfPanel, FrameFiguresReadDashesUntilAFrameIsMeasured) {
    // A default snapshot stands for the panel opened before the first measurement; it must not
    // pass off zeros as real times.
    PerfSnapshot s;
    const std::vector<TextLine> none = runsOf(perf(s).glyphs);
    for (const char* want : {"FPS (avg):     --", "Frame (avg):   --", "Frame (best):  --", "Frame (worst): --"})
        EXPECT_NE(findRun(none, want), nullptr) << want;
    for (const TextLine& r : none) EXPECT_EQ(r.s.find("0.00 ms"), std::string::npos) << r.s;

    // Three frames are enough for real figures. The numbers agree with each other: 16 ms a frame
    // is 1000 / 16 = 62.5 a second, with the best below and the worst above it.
    s.framesMeasured = 3;
    s.fpsAvg = 62.5f;
    s.frameMsAvg = 16.0f;
    s.frameMsBest = 15.25f;
    s.frameMsWorst = 17.0f;
    const std::vector<TextLine> some = runsOf(perf(s).glyphs);
    for (const char* want : {"FPS (avg):     62.5", "Frame (avg):   16.00 ms", "Frame (best):  15.25 ms",
                             "Frame (worst): 17.00 ms"})
        EXPECT_NE(findRun(some, want), nullptr) << want;
}

TEST(PerfPanel, PendingMeshesTurnRedAboveTwenty) {
    // 20 itself is still normal; 21 is the first count that turns red, seen here as green falling
    // from 0.9 to 0.4.
    for (int n : {20, 21}) {
        PerfSnapshot s;
        s.pendingMesh = n;
        const std::vector<TextLine> runs = runsOf(perf(s).glyphs);
        const TextLine* r = findRun(runs, "Pending mesh: " + std::to_string(n));
        ASSERT_NE(r, nullptr) << n;
        EXPECT_NEAR(r->g, n > 20 ? 0.4f : 0.9f, 1e-3f) << n;
    }
}

TEST(PerfPanel, WithoutAWorldFiguresAreZeroAndNoGrassLine) {
    const std::vector<TextLine> bare = runsOf(perf(PerfSnapshot{}).glyphs);
    for (const char* s : {"FPS (avg):     --", "Total:   0 K", "Loaded:     0", "Chunk RAM:  ~0 MB", "Draw calls: 0"})
        EXPECT_NE(findRun(bare, s), nullptr) << s;
    for (const TextLine& r : bare) EXPECT_EQ(r.s.find("Grass radius"), std::string::npos);
    WorldConfig cfg;
    cfg.grassRadius = 80;
    PerfSnapshot s;
    // Thousands are cut, not rounded: 123999 reads 123 K, not 124 K.
    s.trisTotal = 123999;
    const std::vector<TextLine> withWorld = runsOf(perf(s, &cfg).glyphs);
    EXPECT_NE(findRun(withWorld, "Grass radius: 80 blk"), nullptr);
    EXPECT_NE(findRun(withWorld, "Total:   123 K"), nullptr);
}

// ---- guide

using Guide = Panels;

TEST_F(Guide, GeometryFollowsTheWindow) {
    // The panel is the window less 40 across and 30 down, at most 1100 x 780, and centred. So 1000
    // gives 960 at x = 20, while 1140 x 810 is where both limits are just reached; one pixel more
    // shifts the panel by half a pixel.
    struct Case {
        int w, h;
        float PX, PW, PY, PH;
    } cases[] = {{1280, 720, 90, 1100, 15, 690}, {1000, 720, 20, 960, 15, 690}, {1141, 811, 20.5f, 1100, 15.5f, 780},
                 {1140, 810, 20, 1100, 15, 780}};
    for (const Case& c : cases) {
        const GuideLayout l = guideLayout(c.w, c.h);
        EXPECT_FLOAT_EQ(l.PX, c.PX) << c.w;
        EXPECT_FLOAT_EQ(l.PW, c.PW) << c.w;
        EXPECT_FLOAT_EQ(l.PY, c.PY) << c.h;
        EXPECT_FLOAT_EQ(l.PH, c.PH) << c.h;
    }
}

TEST_F(Guide, HoverHighlightsTheTabUnderTheCursorAlsoTheSelectedOne) {
    const GuideLayout l = guideLayout(INFO_PANELS_W, INFO_PANELS_H);
    for (int selected : {0, 5}) {
        g_guideTab = selected;
        for (int hovered = 0; hovered < GUIDE_TAB_COUNT; ++hovered) {
            Built b;
            // The cursor is put in the middle of the tab, half a pitch across and 15 below the top
            // of a strip 30 high.
            buildGuidePanel(INFO_PANELS_W, INFO_PANELS_H, l.PX + (hovered + 0.5f) * l.TW, l.T - 15, b.rects, b.glyphs);
            const PmBtn t = l.tab(hovered);
            int highlights = 0;
            // The light is recognised by its colour and opacity. There must be exactly one, on the
            // hovered tab, also when that tab is the selected one.
            for (const Quad& q : quadsOf(b.rects))
                if (near(q.a, 0.4f) && near(q.r, 0.2f) && near(q.b, 0.55f)) {
                    ++highlights;
                    EXPECT_TRUE(near(q.x0, t.x) && near(q.y0, t.y) && near(q.x1, t.x + t.w)) << hovered;
                }
            EXPECT_EQ(highlights, 1) << "selected " << selected << ", hovered " << hovered;
        }
    }
    // 40 below the top is 10 below the strip, so no tab may light up.
    Built away;
    buildGuidePanel(INFO_PANELS_W, INFO_PANELS_H, l.PX + 10, l.T - 40, away.rects, away.glyphs);
    for (const Quad& q : quadsOf(away.rects)) EXPECT_FALSE(near(q.a, 0.4f) && near(q.r, 0.2f));
    // The x where tab 1 ends and tab 2 begins belongs to tab 2, so neighbours never both claim a
    // point. Just above the strip the answer is -1, for no tab.
    EXPECT_EQ(l.tabAt(l.PX + 2 * l.TW, l.T - 30), 2) << "the strip's lower edge and a tab's left edge count";
    // The strip's top edge picks a tab for a press, so the light shows there too.
    EXPECT_EQ(l.tabAt(l.PX + 2 * l.TW, l.T), 2);
    EXPECT_EQ(l.tabAt(l.PX + 2 * l.TW, l.T + 0.1f), -1);
}

TEST_F(Guide, TabsStandInsideThePanelsBorder) {
    // The border is 2 pixels wide on the top and both sides; the tabs once
    // covered its inner pixel.
    for (auto [w, h] : {std::pair{1280, 720}, {1120, 710}}) {
        const GuideLayout l = guideLayout(w, h);
        Built b;
        buildGuidePanel(w, h, -1, -1, b.rects, b.glyphs);
        int tabs = 0;
        for (const Quad& q : quadsOf(b.rects)) {
            // Tabs are found by their two fill colours. If a colour changes in the panel, the
            // count below fails rather than the border checks passing on nothing.
            const bool tabFill = (near(q.r, 0.06f) && near(q.g, 0.09f) && near(q.b, 0.14f)) ||
                                 (near(q.r, 0.15f) && near(q.g, 0.28f) && near(q.b, 0.45f));
            if (!tabFill) continue;
            ++tabs;
            EXPECT_GE(q.x0, l.PX + 2) << w;
            EXPECT_LE(q.x1, l.PX + l.PW - 2) << w;
            EXPECT_LE(q.y1, l.T - 2) << w;
            EXPECT_GE(q.y0, l.T - 30) << w;
        }
        EXPECT_EQ(tabs, GUIDE_TAB_COUNT) << w;
    }
}

TEST_F(Guide, TitlesAreCentredAndTheTitleMakesNoArrowPromise) {
    const GuideLayout l = guideLayout(INFO_PANELS_W, INFO_PANELS_H);
    Built b;
    buildGuidePanel(INFO_PANELS_W, INFO_PANELS_H, -1, -1, b.rects, b.glyphs);
    const std::vector<TextLine> runs = runsOf(b.glyphs);
    for (int i = 0; i < GUIDE_TAB_COUNT; ++i) {
        const TextLine* t = findRun(runs, GUIDE_TAB_NAMES[i]);
        ASSERT_NE(t, nullptr) << i;
        // A character is 8 * 0.88 = 7.04 pixels wide, so a title of four is 28.16 wide and starts
        // 14.08 left of its tab's middle.
        const float width = 8 * 0.88f * std::string(GUIDE_TAB_NAMES[i]).size();
        EXPECT_NEAR(t->x + width / 2, l.PX + (i + 0.5f) * l.TW, 0.05f) << i;
    }
    EXPECT_NE(findRun(runs, "IN-GAME GUIDE  [F9]"), nullptr);
    for (const TextLine& r : runs) EXPECT_EQ(r.s.find("arrow"), std::string::npos) << r.s;
    // Tab 6 lies past the last one. What remains are the tab titles and the panel's own title,
    // hence the count plus one.
    g_guideTab = 6;
    Built none;
    buildGuidePanel(INFO_PANELS_W, INFO_PANELS_H, -1, -1, none.rects, none.glyphs);
    EXPECT_EQ(runsOf(none.glyphs).size(), GUIDE_TAB_COUNT + 1u) << "no content outside tabs 0-5";
}

// Every text the three panels draw is made of glyphs the font has: no byte
// draws as a gap.
TEST_F(Guide, EveryTextUsesOnlyDrawableCharacters) {
    // Accepts bytes 32 to 126, the printable ASCII range. A typographic dash or quote in UTF-8 is
    // made of bytes above that and fails.
    auto plain = [](const std::string& s) {
        for (unsigned char c : s)
            if (c < 32 || c > 126) return false;
        return true;
    };
    for (int tab = 0; tab < GUIDE_TAB_COUNT; ++tab)
        for (int col = 0; col < 2; ++col) {
            const GuideColumn c = guideColumn(tab, col);
            ASSERT_GT(c.count, 0);
            for (int i = 0; i < c.count; ++i) {
                EXPECT_TRUE(plain(c.rows[i].text)) << c.rows[i].text;
                // A row may have no key; the null must be caught before it is turned into a
                // std::string.
                if (c.rows[i].key) {
                    EXPECT_TRUE(plain(c.rows[i].key)) << c.rows[i].key;
                }
            }
        }
    for (const StatsLine& l : statsLines()) EXPECT_TRUE(plain(l.text)) << l.text;
    // One rate from each tip's range: under 30, from 30 to under 50, and 50 or more.
    for (float fps : {10.0f, 40.0f, 90.0f}) EXPECT_TRUE(plain(perfTip(fps).text));
}

}  // namespace
