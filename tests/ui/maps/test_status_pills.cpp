// The status pills: which show, where, and how full.
#include <gtest/gtest.h>

#include "core/combat_globals.h"
#include "core/frame_state.h"
#include "core/game_globals.h"
#include "items/player.h"
#include "overlay_text.h"
#include "ui/readouts/status_pills.h"

namespace {

// Checks the status pills at three stages: reading the timers from the player and the parry
// globals, building the overlay geometry, and handing it to a flush callback. Most tests fill a
// StatusTimes by hand, build into two float vectors, and decode those through pillsOf into
// squares, fills and labels to compare. The last two tests go through globals that outlive a test,
// so they put them back before ending.
constexpr int STATUS_PILLS_W = 1280, STATUS_PILLS_H = 720;
// In a 1280 x 720 window the first slot's corner is at (560, 610), with y counted upwards.
constexpr float X0 = STATUS_PILLS_W / 2.0f - 80.0f, Y = STATUS_PILLS_H - 110.0f;

// A pill is two rectangles: its dark square, then its fill.
struct Pill {
    OverlayQuad square, fill;
    std::string label;
};

std::vector<Pill> pillsOf(const std::vector<float>& rects, const std::vector<float>& glyphs) {
    const std::vector<OverlayQuad> q = overlayQuadsOf(rects);
    const std::vector<OverlayText> t = overlayTextsOf(glyphs);
    std::vector<Pill> out;
    // Quads 2i and 2i + 1 belong to text i, so quads 2 and 3 take the second label. A pill without
    // its text makes at() throw rather than pass unnoticed.
    for (size_t i = 0; i + 1 < q.size(); i += 2) out.push_back({q[i], q[i + 1], t.at(i / 2).s});
    return out;
}

}  // namespace

TEST(StatusPills, OnlyParryStandsInTheFirstSlot) {
    StatusTimes t;
    t.parryActive = true;
    t.parryTimer = 0.125f;
    std::vector<float> rects, glyphs;
    EXPECT_EQ(buildStatusPills(STATUS_PILLS_W, STATUS_PILLS_H, t, rects, glyphs), 1);
    const std::vector<Pill> p = pillsOf(rects, glyphs);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].label, "PRY");
    EXPECT_FLOAT_EQ(p[0].square.x, X0);
    EXPECT_FLOAT_EQ(p[0].square.y, Y);
    EXPECT_FLOAT_EQ(p[0].square.w, 22.0f);
    // Half the window left: the fill hangs from the top, half the square tall.
    EXPECT_FLOAT_EQ(p[0].fill.h, 11.0f);
    EXPECT_FLOAT_EQ(p[0].fill.y + p[0].fill.h, Y + 22.0f);
    EXPECT_FLOAT_EQ(p[0].fill.r, 0.4f);
    EXPECT_FLOAT_EQ(p[0].fill.a, 0.75f);
}

TEST(StatusPills, AllSixInTheirOrderWithoutGaps) {
    StatusTimes t;
    // Each fill is 22 times the time left over that effect's full time: 4 of 8 seconds of burn
    // gives 11, and 2 of 8 of poison gives 5.5.
    t.burn = 4.0f;
    t.freeze = 5.0f;
    t.poison = 2.0f;
    t.stun = 1.0f;
    t.parryActive = true;
    t.parryTimer = 0.25f;
    t.home = 150.0f;
    std::vector<float> rects, glyphs;
    EXPECT_EQ(buildStatusPills(STATUS_PILLS_W, STATUS_PILLS_H, t, rects, glyphs), 6);
    const std::vector<Pill> p = pillsOf(rects, glyphs);
    const char* labels[] = {"BRN", "FRZ", "PSN", "STN", "PRY", "HOME"};
    const float heights[] = {11.0f, 22.0f, 5.5f, 11.0f, 22.0f, 11.0f};
    ASSERT_EQ(p.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(p[k].label, labels[k]);
        // A slot is 26 wide, the 22 square and a gap of 4, so the third pill stands at 560 + 52 =
        // 612.
        EXPECT_FLOAT_EQ(p[k].square.x, X0 + 26.0f * k) << labels[k];
        EXPECT_NEAR(p[k].fill.h, heights[k], 1e-4f) << labels[k];
    }
    // With the first three gone the rest move up to the first slots.
    t.burn = t.freeze = t.poison = 0.0f;
    // Emptied so that pillsOf decodes the second build alone.
    rects.clear();
    glyphs.clear();
    // The comma operator finishes the build before pillsOf reads the vectors; the returned count
    // is dropped.
    const std::vector<Pill> q = (buildStatusPills(STATUS_PILLS_W, STATUS_PILLS_H, t, rects, glyphs), pillsOf(rects, glyphs));
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].label, "STN");
    EXPECT_FLOAT_EQ(q[0].square.x, X0);
    EXPECT_EQ(q[2].label, "HOME");
    EXPECT_FLOAT_EQ(q[2].square.x, X0 + 52.0f);
}

TEST(StatusPills, ABurnLongerThanItsFullTimeOverfillsTheSquare) {
    StatusTimes t;
    t.burn = 10.0f;
    std::vector<float> rects, glyphs;
    buildStatusPills(STATUS_PILLS_W, STATUS_PILLS_H, t, rects, glyphs);
    const Pill p = pillsOf(rects, glyphs).at(0);
    // 10 / 8 * 22 = 27.5, not capped at the square's 22. Hung from the top at 632, it reaches down
    // to 604.5, which is 5.5 below the square.
    EXPECT_FLOAT_EQ(p.fill.h, 27.5f);
    EXPECT_LT(p.fill.y, Y);  // starts below the square
}

TEST(StatusPills, ThePlayersTimersAndTheParryWindowAreRead) {
    Player player;
    player.statusTimers[STATUS_BURN] = 1.0f;
    player.statusTimers[STATUS_FREEZE] = 2.0f;
    player.statusTimers[STATUS_POISON] = 3.0f;
    player.statusTimers[STATUS_STUN] = 0.5f;
    player.statusTimers[STATUS_HOME] = 200.0f;
    g_parryActive = true;
    g_parryTimer = 0.1f;
    const StatusTimes t = statusTimesOf(player);
    EXPECT_EQ(t.burn, 1.0f);
    EXPECT_EQ(t.freeze, 2.0f);
    EXPECT_EQ(t.poison, 3.0f);
    EXPECT_EQ(t.stun, 0.5f);
    EXPECT_EQ(t.home, 200.0f);
    EXPECT_TRUE(t.parryActive);
    EXPECT_EQ(t.parryTimer, 0.1f);
    // The parry state is global, and left active it would give later tests a pill they don't
    // expect.
    g_parryActive = false;
    g_parryTimer = 0.0f;
}

TEST(StatusPills, NothingIsFlushedWithoutAPill) {
    // Static, so the lambda can count without a capture; it keeps its value between runs, hence
    // the reset.
    static int flushes;
    flushes = 0;
    auto recorder = [](const std::vector<float>&, const std::vector<float>&, int, int) { ++flushes; };
    drawPlayerStatusEffects(STATUS_PILLS_W, STATUS_PILLS_H, recorder);
    EXPECT_EQ(flushes, 0) << "no player";
    Player player;
    g_player = &player;
    drawPlayerStatusEffects(STATUS_PILLS_W, STATUS_PILLS_H, recorder);
    EXPECT_EQ(flushes, 0) << "no timer runs";
    player.statusTimers[STATUS_STUN] = 1.0f;
    drawPlayerStatusEffects(STATUS_PILLS_W, STATUS_PILLS_H, recorder);
    EXPECT_EQ(flushes, 1);
    // The player is a local, so the global pointer must not outlive it.
    g_player = nullptr;
}
