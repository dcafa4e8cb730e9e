/*
 * Lists the player's counters, mined ores and achievements in a scrolling panel. statsLines turns
 * the game's global counters into coloured text lines, afresh on each build, and buildStatsPanel
 * clamps the scroll position to their number and hands them to the scroll list. The layout
 * function depends only on the window size, so the click code can find the close button without
 * building any text. The scroll offset is the global g_statsScrollY, which building writes back.
 */
#include "ui/pause/stats_panel.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "input/panel_state.h"
#include "items/achievements.h"
#include "items/game_stats.h"
#include "items/player_counters.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/scroll_list.h"
#include "ui/pause/pause_menu.h"

namespace {

constexpr float GREY = 0.85f;

// Shared by layout and drawing, so the close box that is pressed matches the one that is drawn.
const FramedWindowLook& statsWindowLook() {
    static const FramedWindowLook look{.edge = FramedWindowLook::Edge::Border,
                                       .ground = {0.08f, 0.1f, 0.14f, 0.97f},
                                       .edgeColour = {0.4f, 0.55f, 0.7f},
                                       .bar = {0.12f, 0.18f, 0.28f},
                                       .title = {0.7f, 0.9f, 1.0f},
                                       .close = closeBoxFace(0.65f, 6)};
    return look;
}

void line(std::vector<StatsLine>& out, const char* text, float r, float g, float b) {
    // The entry keeps its text as a string of its own, so callers can format the next line into
    // the same buffer.
    out.push_back({text, r, g, b, false});
}
// The font has no box-drawing glyphs: the rules are dashes.
void heading(std::vector<StatsLine>& out, const char* text) { out.push_back({text, 0.6f, 0.8f, 1.0f, true}); }
// An empty entry still counts as a line and takes up a full line pitch in the list, which makes
// the gap between sections.
void spacer(std::vector<StatsLine>& out) { out.push_back({"", 0, 0, 0, false}); }

void counterLine(std::vector<StatsLine>& out, const char* label, int64_t value) {
    char buf[128];
    // The label is padded to 20 characters, so with the indent and the space each value starts at
    // the 24th. A longer label is not cut; it pushes its own value to the right.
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
    // Names and counts are read by the same index, so both arrays need at least seven entries in
    // the same order.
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
        // Text beyond 127 characters is cut by snprintf, so a very long name and description lose
        // their end but cannot overrun the buffer.
        std::snprintf(buf, sizeof buf, "  [%s] %s  - %s", a.unlocked ? "X" : " ", a.name, a.description);
        if (a.unlocked) line(out, buf, 0.4f, 0.9f, 0.4f);
        else line(out, buf, 0.45f, 0.45f, 0.45f);
    }
    return out;
}

StatsPanelLayout statsPanelLayout(int w, int h) {
    StatsPanelLayout l;
    // As in the benchmark panel, X and Y are a base for the contents. At 1280 by 720 they are
    // (380, 120), and the panel covers 410 to 930 across and 110 to 590 up.
    l.X = (static_cast<float>(w) - 520.0f) / 2.0f;
    l.Y = (static_cast<float>(h) - 480.0f) / 2.0f;
    l.panel = PmBtn{l.X + 30, l.Y - 10, 520, 480};
    l.close = framedWindowLayout(l.panel, statsWindowLook()).close;
    // Between the panel's lower edge and the title bar: no line is drawn
    // over the border, the title or the close button.
    l.listBottom = l.Y - 10;
    // The list ends 30 pixels below the panel's top edge, at Y + 470, and leaves that strip to the
    // title bar.
    l.listTop = l.Y + 440;
    return l;
}

float statsMaxScroll(int lineCount) {
    // A negative count is raised to 0 before the cast; as a size_t it would become a huge number
    // of lines.
    return scrollListMax(static_cast<size_t>(std::max(lineCount, 0)), STATS_LINE_PITCH, 436.0f);
}

void buildStatsPanel(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs) {
    const StatsPanelLayout l = statsPanelLayout(w, h);
    WidgetPanel panel{rects, glyphs};
    g_statsClose = framedWindow(panel, l.panel, "PLAYER STATS & ACHIEVEMENTS", statsWindowLook()).close;

    const std::vector<StatsLine> lines = statsLines();
    // The clamp needs the line count, so it follows statsLines. Storing the result back means that
    // an offset past the end does not linger and have to be scrolled off first.
    g_statsScrollY = clampScroll(g_statsScrollY, statsMaxScroll(static_cast<int>(lines.size())));
    const ScrollListLayout list{PmBtn{l.panel.x, l.listBottom, l.panel.w, l.listTop - l.listBottom}, l.Y + 416,
                                STATS_LINE_PITCH};
    // Headings are drawn at full size and other lines at 0.9. The height given to the list uses
    // the same scale, 8 pixels against 7.2, so its idea of a line matches the drawn glyphs.
    auto scaleOf = [&](size_t i) { return lines[i].heading ? 1.0f : 0.9f; };
    scrollList(
        panel, list, g_statsScrollY, lines.size(), [&](size_t i) { return 8.0f * scaleOf(i); },
        [&](size_t i, float y) {
            const StatsLine& s = lines[i];
            // Spacers have no text and are skipped here; the list has already given them their
            // row.
            if (!s.text.empty()) pm_pushText(glyphs, s.text.c_str(), l.X + 42, y, scaleOf(i), s.r, s.g, s.b, 1);
        });
}

void drawStatsPanel(int w, int h) {
    std::vector<float> rects, glyphs;
    buildStatsPanel(w, h, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}
