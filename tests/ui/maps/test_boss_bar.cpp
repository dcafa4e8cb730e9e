// The world-boss bar: which boss it shows, and how it draws one.
#include <gtest/gtest.h>

#include <string>

#include "core/game_globals.h"
#include "body/camera.h"
#include "npc/npc_manager.h"
#include "overlay_text.h"
#include "ui/readouts/boss_bar.h"

namespace {

// Checks the boss bar at three levels: which table row is chosen for a viewer's position, what
// geometry is built for one boss, and when the drawing entry point flushes. The builder writes
// rectangles and glyphs into two float lists, which the tests decode back into quads and texts and
// measure in pixels. Some checks depend on the order in which quads and texts are emitted. The
// drawing test reaches its input through globals, so the fixture resets them after each test.
constexpr int BOSS_BAR_W = 1280, BOSS_BAR_H = 720;
constexpr float BOSS_BAR_L = (BOSS_BAR_W - 400) / 2.0f;

struct Bosses : ::testing::Test {
    NPCManager npcs;

    // The returned index is that of the last entry, so it relies on admit appending. Table rows
    // refer to a boss by this index, and it stays right only while nothing is removed from the
    // list.
    int add(glm::vec3 pos, bool dead = false, float hp = 1200.0f, std::string name = "Kraken") {
        NPC n;
        n.kind = MobKind::Kraken;
        n.pos = pos;
        n.dead = dead;
        n.maxHp = 1200.0f;
        n.hp = hp;
        n.name = std::move(name);
        npcs.admit(n);
        return static_cast<int>(npcs.npcs.size()) - 1;
    }
    // The globals may still point at a camera local to the finished test body and at this
    // fixture's own manager, so they are cleared before another test can read them.
    void TearDown() override {
        g_npcs = nullptr;
        g_camera = nullptr;
        g_worldBossRowSteps = WorldBossRowSteps{};
    }
};

WorldBossRow row(int index, int phase = 1) {
    WorldBossRow r;
    r.kind = static_cast<int>(MobKind::Kraken);
    r.npcIndex = index;
    r.phase = phase;
    return r;
}

// The single fill rectangle: the one drawn over the track at (BOSS_BAR_L, BOSS_BAR_H - 60) after it.
OverlayQuad fillOf(const std::vector<float>& rects) { return overlayQuadsOf(rects).at(3); }

}  // namespace

TEST_F(Bosses, TheNearestLiveBossStrictlyWithinRangeIsChosen) {
    const int near = add({119.9f, 0, 0});
    const int edge = add({120.0f, 0, 0});
    const int dead = add({5, 0, 0}, true);
    const int tieA = add({0, 30, 40});  // 50 blocks away, straight line
    const int tieB = add({50, 0, 0});
    // Taken after all five adds, so it is 5, one past the last valid index 4: the first value a
    // bounds check has to refuse.
    const int size = static_cast<int>(npcs.npcs.size());
    struct Case {
        const char* what;
        std::vector<WorldBossRow> rows;
        // A position in rows, not an index into the NPC list; -1 means no boss. With the dead boss
        // in row 0 and the near one in row 1 the answer is 1, though the near boss is NPC 0.
        int chosen;
    } cases[] = {
        {"119.9 blocks away is shown", {row(near)}, 0},
        {"120 blocks away is not", {row(edge)}, -1},
        {"a dead boss is skipped", {row(dead), row(near)}, 1},
        {"an index at the list's size is no boss", {row(size), row(near)}, 1},
        {"an index beyond it neither", {row(size + 7)}, -1},
        {"a boss not out", {row(-1)}, -1},
        {"on a tie the earlier row wins", {row(near), row(tieB), row(tieA)}, 1},
        {"the tie the other way round", {row(tieA), row(tieB)}, 0},
        {"nothing in the table", {}, -1},
    };
    // The viewer stands at the origin, so a boss's distance is simply the length of its position.
    for (const Case& c : cases) EXPECT_EQ(chooseWorldBoss(c.rows, npcs.npcs, glm::vec3(0.0f)), c.chosen) << c.what;
}

TEST_F(Bosses, TheFillFollowsTheHealthAndTheTextStartsWithIt) {
    // Width is 400 * hp / maxHp, so 300 of 1200 gives 100. The colours fit red = min(1, 2 * (1 -
    // f)) and green = 0.8 * min(1, 2 * f) for a health fraction f: at a quarter, red is held at 1
    // and green is 0.4.
    struct Case {
        float hp;
        float width;
        glm::vec3 colour;
        const char* text;
    } cases[] = {
        {600.0f, 200.0f, {1.0f, 0.8f, 0.05f}, "600 / 1200  [Phase 1]"},
        {1200.0f, 400.0f, {0.0f, 0.8f, 0.05f}, "1200 / 1200  [Phase 1]"},
        {0.0f, 0.0f, {1.0f, 0.0f, 0.05f}, "0 / 1200  [Phase 1]"},
        {300.0f, 100.0f, {1.0f, 0.4f, 0.05f}, "300 / 1200  [Phase 1]"},
    };
    for (const Case& c : cases) {
        NPC boss;
        boss.maxHp = 1200.0f;
        boss.hp = c.hp;
        boss.name = "Kraken";
        std::vector<float> rects, glyphs;
        buildBossBar(BOSS_BAR_W, BOSS_BAR_H, boss, 1, 0.0f, rects, glyphs);
        const OverlayQuad fill = fillOf(rects);
        EXPECT_FLOAT_EQ(fill.x, BOSS_BAR_L);
        EXPECT_FLOAT_EQ(fill.y, BOSS_BAR_H - 60.0f);
        EXPECT_NEAR(fill.w, c.width, 1e-3f) << c.hp;
        EXPECT_NEAR(fill.r, c.colour.r, 1e-6f) << c.hp;
        EXPECT_NEAR(fill.g, c.colour.g, 1e-6f) << c.hp;
        EXPECT_NEAR(fill.b, c.colour.b, 1e-6f) << c.hp;
        const std::optional<OverlayText> t = findOverlayText(overlayTextsOf(glyphs), c.text);
        ASSERT_TRUE(t) << c.text;
        // Half of an 8-pixel glyph per character is taken off the bar's centre at 640. "600 / 1200
        // [Phase 1]" has 21 characters, so it starts at 640 - 84 = 556.
        EXPECT_FLOAT_EQ(t->x, BOSS_BAR_L + 200 - 4.0f * static_cast<float>(std::string(c.text).size()));
        EXPECT_FLOAT_EQ(t->y, BOSS_BAR_H - 56.0f);
    }
}

TEST_F(Bosses, BrokenHealthPrintsAsNumbers) {
    NPC boss;
    boss.name = "Kraken";
    boss.maxHp = 3.0e30f;
    // NaN compares false with everything, so a plain range clamp can let it through; the text and
    // the fill width both have to come out as zero.
    boss.hp = std::nanf("");
    std::vector<float> rects, glyphs;
    buildBossBar(BOSS_BAR_W, BOSS_BAR_H, boss, 2, 0.0f, rects, glyphs);
    const std::vector<OverlayText> texts = overlayTextsOf(glyphs);
    // The name comes first and the health line second. The checks below index by that order, so a
    // wrong count has to stop the test here.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].s, "Kraken");
    EXPECT_FLOAT_EQ(texts[0].y, BOSS_BAR_H - 76.0f);
    EXPECT_NEAR(texts[0].scale, 1.2f, 1e-5f);
    // Phase 2 names in amber; the fill of a broken health is empty.
    EXPECT_FLOAT_EQ(texts[0].g, 0.8f);
    EXPECT_EQ(texts[1].s.substr(0, 4), "0 / ");
    // An empty fill must still be emitted as a zero-width quad, because fillOf finds it by its
    // place in the list.
    EXPECT_FLOAT_EQ(fillOf(rects).w, 0.0f);
}

// A boss's name (from NPC records, or a host) stands over the bar and inside
// its 400 pixels, centred: 41 glyphs of 9.6 pixels fit, a longer name keeps
// 38 and ends in "...", and a name past the 63-byte buffer is cut to it first.
TEST_F(Bosses, ALongNameIsCutToStayInsideTheBar) {
    // At scale 1.2 a glyph is 9.6 pixels wide: 41 take 393.6 of the 400, while 42 would take
    // 403.2. A cut name is 38 characters plus three dots, which is 41 again.
    struct Case {
        std::string name, shown;
    } cases[] = {
        {"Kraken", "Kraken"},
        {std::string(41, 'W'), std::string(41, 'W')},
        {std::string(42, 'W'), std::string(38, 'W') + "..."},
        {std::string(63, 'K'), std::string(38, 'K') + "..."},
        {std::string(100, 'K'), std::string(38, 'K') + "..."},
        {"Vorgath the Drowned Colossus of the Deep Sunken Halls", "Vorgath the Drowned Colossus of the De..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NPC boss;
        boss.name = c.name;
        boss.maxHp = boss.hp = 1200.0f;
        std::vector<float> rects, glyphs;
        buildBossBar(BOSS_BAR_W, BOSS_BAR_H, boss, 1, 0.0f, rects, glyphs);
        const std::vector<OverlayText> texts = overlayTextsOf(glyphs);
        ASSERT_EQ(texts.size(), 2u);
        const OverlayText& name = texts[0];
        EXPECT_EQ(name.s, c.shown);
        // For 41 glyphs the name should run from 443.2 to 836.8, inside the bar's 440 to 840.
        const float right = name.x + 8.0f * name.scale * static_cast<float>(name.s.size());
        EXPECT_GE(name.x, BOSS_BAR_L - 1e-3f) << "runs past the bar's left end";
        EXPECT_LE(right, BOSS_BAR_L + 400.0f + 1e-3f) << "runs past the bar's right end";
        EXPECT_NEAR((name.x + right) / 2, BOSS_BAR_L + 200, 1e-3f);
    }
}

// The name and the health line stand in the middle of the bar, short or
// long: a centre worked out at less than half a glyph a character pushes a
// line right of the middle.
TEST_F(Bosses, TheNameAndTheHealthLineStandCentredOnTheBar) {
    struct Case {
        const char* name;
        float maxHp;
        const char* hp;
    } cases[] = {
        {"Rat", 9.0f, "9 / 9  [Phase 1]"},
        {"Vorgath the Drowned Colossus", 1200000.0f, "1200000 / 1200000  [Phase 1]"},
    };
    // The error grows with length, hence the two sizes. At 3.5 pixels a character instead of 4,
    // the 28-character health line would sit 14 pixels off centre and the 16-character one 8, both
    // far beyond the 1-pixel tolerance.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NPC boss;
        boss.name = c.name;
        boss.maxHp = boss.hp = c.maxHp;
        std::vector<float> rects, glyphs;
        buildBossBar(BOSS_BAR_W, BOSS_BAR_H, boss, 1, 0.0f, rects, glyphs);
        const std::vector<OverlayText> texts = overlayTextsOf(glyphs);
        for (const char* line : {c.name, c.hp}) {
            const std::optional<OverlayText> t = findOverlayText(texts, line);
            ASSERT_TRUE(t) << line;
            const float right = t->x + 8.0f * t->scale * static_cast<float>(t->s.size());
            EXPECT_NEAR((t->x + right) / 2, BOSS_BAR_L + 200, 1.0f) << line;
        }
    }
}

TEST_F(Bosses, ThePhaseColoursTheLineAndTheNameAndPhaseThreePulses) {
    struct Case {
        int phase;
        glm::vec3 line, text;
    } cases[] = {
        {1, {0.3f, 0.6f, 0.1f}, {0.3f, 0.9f, 0.2f}},
        {2, {1.0f, 0.5f, 0.05f}, {1.0f, 0.8f, 0.15f}},
        {3, {1.0f, 0.15f, 0.05f}, {1.0f, 0.45f, 0.15f}},
    };
    for (const Case& c : cases) {
        NPC boss;
        boss.name = "Frost Wyrm";
        boss.maxHp = boss.hp = 100.0f;
        std::vector<float> rects, glyphs;
        buildBossBar(BOSS_BAR_W, BOSS_BAR_H, boss, c.phase, 0.0f, rects, glyphs);
        // The phase line is taken as the last quad, so anything emitted after it would be measured
        // in its place.
        const OverlayQuad line = overlayQuadsOf(rects).back();
        EXPECT_FLOAT_EQ(line.y, BOSS_BAR_H - 40.0f);
        EXPECT_NEAR(line.r, c.line.r, 1e-6f);
        EXPECT_NEAR(line.g, c.line.g, 1e-6f);
        const std::optional<OverlayText> name = findOverlayText(overlayTextsOf(glyphs), "Frost Wyrm");
        ASSERT_TRUE(name);
        EXPECT_NEAR(name->r, c.text.r, 1e-6f);
        EXPECT_NEAR(name->g, c.text.g, 1e-6f);
    }
    // Phase 3's red pulses with sin(6t): at its low (t = pi/4) red is 0.7 of itself.
    NPC hurt;
    hurt.maxHp = 100.0f;
    // At a tenth of full health the red channel is already at 1.0, so a lower value can come only
    // from the pulse.
    hurt.hp = 10.0f;
    // 6 * pi/4 is 3pi/2, where the sine is -1. The cases above pass time 0, where the sine is 0
    // and the pulse has no effect.
    const float low = 3.14159265f / 4.0f;
    // Phase 2 is the control: same health and same time, but its red must stay at 1.0.
    for (int phase : {2, 3}) {
        std::vector<float> rects, glyphs;
        buildBossBar(BOSS_BAR_W, BOSS_BAR_H, hurt, phase, low, rects, glyphs);
        EXPECT_NEAR(fillOf(rects).r, phase == 3 ? 0.7f : 1.0f, 1e-5f) << phase;
    }
}

// The phase ticks stop short of the health line where it passes them, and
// stand whole across the bar where it does not (a short line starts right of
// the first tick).
TEST_F(Bosses, ThePhaseTicksStopShortOfTheHealthLine) {
    struct Case {
        float maxHp;
        const char* text;
        int cutTicks;
    } cases[] = {
        {1200.0f, "1200 / 1200  [Phase 3]", 2},
        {9.0f, "9 / 9  [Phase 3]", 1},
    };
    for (const Case& c : cases) {
        NPC boss;
        boss.name = "Kraken";
        // Full health makes the fill 400 wide, so it cannot be mistaken for a 2-pixel tick below.
        boss.maxHp = boss.hp = c.maxHp;
        std::vector<float> rects, glyphs;
        buildBossBar(BOSS_BAR_W, BOSS_BAR_H, boss, 3, 0.0f, rects, glyphs);
        const std::optional<OverlayText> t = findOverlayText(overlayTextsOf(glyphs), c.text);
        ASSERT_TRUE(t) << c.text;
        // The 22-character line spans x 552 to 728 and the 16-character one 576 to 704, so a tick
        // between 552 and 576 is crossed by the longer line alone.
        const float tx0 = t->x, tx1 = t->x + 8.0f * std::string(c.text).size(), ty0 = t->y, ty1 = t->y + 8.0f;
        int ticks = 0, stubs = 0;
        for (const OverlayQuad& q : overlayQuadsOf(rects)) {
            if (q.w != 2.0f) continue;  // the ticks are the bar's 2-pixel uprights
            (q.h == 20.0f ? ticks : stubs) += 1;
            // Strict comparisons let a stub touch the edge of the text without counting as a
            // crossing.
            const bool acrossX = q.x < tx1 && q.x + q.w > tx0, acrossY = q.y < ty1 && q.y + q.h > ty0;
            EXPECT_FALSE(acrossX && acrossY) << c.text << ": a tick at x " << q.x << " crosses the line";
        }
        // A cut tick leaves one piece above the text and one below. The long line gives 4 stubs
        // and no whole tick, the short one 2 stubs and 1 whole tick.
        EXPECT_EQ(stubs, 2 * c.cutTicks) << c.text;
        EXPECT_EQ(ticks, 2 - c.cutTicks) << c.text;
    }
}

TEST_F(Bosses, TheBarIsFlushedOnlyForABossInRange) {
    // Static, so the recorder can count without capturing anything; it is set to zero separately
    // because it keeps its value if the test is repeated in the same process.
    static int flushes;
    flushes = 0;
    auto recorder = [](const std::vector<float>&, const std::vector<float>&, int, int) { ++flushes; };
    Camera camera;
    camera.position = {0, 64, 0};
    const int i = add({10, 64, 0});
    drawBossHpBar(BOSS_BAR_W, BOSS_BAR_H, recorder);
    EXPECT_EQ(flushes, 0) << "no manager, no camera";
    g_npcs = &npcs;
    g_camera = &camera;
    drawBossHpBar(BOSS_BAR_W, BOSS_BAR_H, recorder);
    EXPECT_EQ(flushes, 0) << "nobody reads the boss table yet: no boss";
    // The absent boss comes first, so the draw has to pass over it and reach the one 10 blocks
    // away. The index is captured by value, since the reader is stored in a global.
    g_worldBossRowSteps.read = [i](std::vector<WorldBossRow>& rows) { rows = {row(-1), row(i, 2)}; };
    drawBossHpBar(BOSS_BAR_W, BOSS_BAR_H, recorder);
    EXPECT_EQ(flushes, 1);
}
