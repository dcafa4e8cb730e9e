/*
 * Builds the player statistics as one flat list of coloured lines and shows the part of it that
 * fits the panel. The list is gathered afresh from the counters and achievements on each build, so
 * its length can change between frames. buildStatsPanel also writes shared state: it stores the
 * close button's box in g_statsClose and pulls g_statsScrollY back into range.
 */
#include "ui/stats_panel.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "input/panel_state.h"
#include "items/achievements.h"
#include "items/game_stats.h"
#include "items/player_counters.h"
#include "ui/pause_menu.h"
#include "ui/titled_panel.h"

namespace {

constexpr float GREY = 0.85f;

void line(std::vector<StatsLine>& out, const char* text, float r, float g, float b) {
    out.push_back({text, r, g, b, false});
}
// The font has no box-drawing glyphs: the rules are dashes.
void heading(std::vector<StatsLine>& out, const char* text) { out.push_back({text, 0.6f, 0.8f, 1.0f, true}); }
// An empty line draws nothing but still takes one line of height, which makes the gap between
// sections.
void spacer(std::vector<StatsLine>& out) { out.push_back({"", 0, 0, 0, false}); }

void counterLine(std::vector<StatsLine>& out, const char* label, int64_t value) {
    char buf[128];
    // Labels are padded to 20 characters so the values start in one column. PRId64 supplies the
    // right format for int64_t on each platform.
    std::snprintf(buf, sizeof buf, "  %-20s %" PRId64, label, value);
    line(out, buf, GREY, GREY, GREY);
}

}  // namespace

std::vector<StatsLine> statsLines() {
    std::vector<StatsLine> out;
    char buf[128];
    heading(out, "--- General Stats -----------------------");
    counterLine(out, "Steps Taken:", g_stats.stepsTaken);
    counterLine(out, "Blocks Placed:", g_stats.blocksPlaced);
    counterLine(out, "Blocks Broken:", g_stats.blocksBroken);
    counterLine(out, "Chunks Traversed:", g_stats.chunksTraversed);
    counterLine(out, "Enemies Killed:", playerCounter("totalKills"));
    counterLine(out, "Fish Caught:", playerCounter("fishCaught"));
    counterLine(out, "Crops Harvested:", playerCounter("cropHarvests"));
    counterLine(out, "Items Cooked:", playerCounter("cookCount"));
    spacer(out);
    heading(out, "--- Ores Mined --------------------------");
    // The count of 7 has to stay within both ORE_NAMES and oreCounts.
    for (int i = 0; i < 7; ++i) {
        std::snprintf(buf, sizeof buf, "  %-14s  %d", ORE_NAMES[i], static_cast<int>(g_stats.oreCounts[i]));
        line(out, buf, GREY, GREY, GREY);
    }
    spacer(out);
    heading(out, "--- Achievements ------------------------");
    const int unlocked = unlockedAchievementCount();
    std::snprintf(buf, sizeof buf, "  Unlocked: %d / %d", unlocked, ACHIEVEMENT_TABLE_SIZE);
    line(out, buf, 0.75f, 0.95f, 0.75f);
    for (const Achievement& a : g_achievements) {
        // snprintf cuts the text at 127 characters, so a long description is shortened and does
        // not overrun the buffer.
        std::snprintf(buf, sizeof buf, "  [%s] %s  - %s", a.unlocked ? "X" : " ", a.name, a.description);
        if (a.unlocked) line(out, buf, 0.4f, 0.9f, 0.4f);
        else line(out, buf, 0.45f, 0.45f, 0.45f);
    }
    return out;
}

StatsPanelLayout statsPanelLayout(int w, int h) {
    StatsPanelLayout l;
    l.X = (static_cast<float>(w) - 520.0f) / 2.0f;
    l.Y = (static_cast<float>(h) - 480.0f) / 2.0f;
    // X and Y are the corner of a centred box, and the panel is shifted from it by 30 right and 10
    // down. Text at X + 42 is therefore 12 inside the panel's left edge.
    l.panel = PmBtn{l.X + 30, l.Y - 10, 520, 480};
    l.close = titledPanelClose(l.panel);
    // Between the panel's lower edge and the title bar: no line is drawn
    // over the border, the title or the close button.
    l.listBottom = l.Y - 10;
    l.listTop = l.Y + 440;
    return l;
}

float statsMaxScroll(int lineCount) {
    // With this limit the last line comes to rest at Y - 20 + STATS_LINE_PITCH. A list shorter
    // than 436 pixels gives 0 and does not scroll.
    const float content = STATS_LINE_PITCH * static_cast<float>(lineCount) - 436.0f;
    return std::max(content, 0.0f);
}

void buildStatsPanel(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs) {
    const StatsPanelLayout l = statsPanelLayout(w, h);
    const float X = l.X, Y = l.Y;
    static const TitledPanelLook look{
        {0.08f, 0.1f, 0.14f, 0.97f}, {0.4f, 0.55f, 0.7f}, {0.12f, 0.18f, 0.28f}, {0.7f, 0.9f, 1.0f}, 6};
    pushTitledPanel(rects, glyphs, l.panel, "PLAYER STATS & ACHIEVEMENTS", look);
    g_statsClose = l.close;

    const std::vector<StatsLine> lines = statsLines();
    const float top = statsMaxScroll(static_cast<int>(lines.size()));
    // A NaN from anywhere must not stick: it reads as the top of the list.
    if (!(g_statsScrollY >= 0.0f)) g_statsScrollY = 0.0f;
    // The limited value is stored back, so scrolling past the end does not pile up from frame to
    // frame, and a list that got shorter is corrected as well.
    g_statsScrollY = std::min(g_statsScrollY, top);
    for (size_t i = 0; i < lines.size(); ++i) {
        const StatsLine& s = lines[i];
        // A larger scroll lifts every line. Unscrolled, the first line stands at Y + 416, below
        // the list's top at Y + 440.
        const float y = Y + 416 + g_statsScrollY - STATS_LINE_PITCH * static_cast<float>(i);
        const float scale = s.heading ? 1.0f : 0.9f;
        // Tests the glyph's top, 8 pixels times the scale. A line that would cross the limit is
        // left out whole, since text is not clipped here.
        if (y + 8.0f * scale > l.listTop) continue;  // scrolled off the top
        // Safe to stop, because y falls with each further line.
        if (y < l.listBottom) break;                 // the rest lie below
        if (s.text.empty()) continue;
        pm_pushText(glyphs, s.text.c_str(), X + 42, y, scale, s.r, s.g, s.b, 1);
    }
}

void drawStatsPanel(int w, int h) {
    std::vector<float> rects, glyphs;
    buildStatsPanel(w, h, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}
