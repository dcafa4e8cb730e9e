/*
 * Lays out the script editor's window and takes the presses on it. scriptIDELayout derives the
 * rectangles from the window size, and both the drawing and scriptIDEClick start from it, so they
 * need the same winW and winH. The code rows go further: scriptCodeRows runs for the picture and
 * again for a press, which keeps a pressed row on the line shown there. The view has no scroll
 * position of its own; the first line follows circ.editorCursorLine. The right-hand column shows
 * the run's output and, below it, an error, the subscriptions or a tip.
 */
#include "ui/circuitry/script_editor_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "circuitry/circuitry_hooks.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "ui/circuitry/screen_close_box.h"

namespace {
// The editor's window, y down: its ground, a 30-pixel bar ruled along its
// lower edge, SCRIPT TERMINAL and the red close box.
const FramedWindowLook& scriptEditorFrameLook() {
    static const FramedWindowLook look{.edge = FramedWindowLook::Edge::None,
                                       .ground = {0.04f, 0.04f, 0.1f, 0.97f},
                                       .barHeight = 30,
                                       .bar = {0.07f, 0.15f, 0.07f},
                                       .ruleHeight = 2,
                                       .rule = {0.2f, 0.9f, 0.3f},
                                       .titleScale = 1.5f,
                                       .titleDx = 8,
                                       .titleDrop = 20,
                                       .title = {0.3f, 1, 0.4f},
                                       .closeSize = 22,
                                       .closeRight = 26,
                                       .closeDrop = 26,
                                       .close = screenCloseFace(0.6f, 1.5f, 7, 7),
                                       .yDown = true};
    return look;
}
}  // namespace

// Taken from the same look and rectangle as the drawn frame, so changing the look moves the
// picture and the press area together.
PmBtn ScriptIDELayout::close() const { return framedWindowLayout(PmBtn{px, py, W, H}, scriptEditorFrameLook()).close; }

ScriptIDELayout scriptIDELayout(int winW, int winH) {
    ScriptIDELayout l{};
    const float w = static_cast<float>(winW), h = static_cast<float>(winH);
    // The window takes 92% of the width and 88% of the height up to 860 x 680; the limits are
    // where both forms meet, as 934.7826 * 0.92 = 860. A 1280 x 720 window gives W = 860, H =
    // 633.6 and a corner at (210, 43.2).
    l.W = w > 934.7826f ? 860.0f : w * 0.92f;
    l.H = h > 772.7273f ? 680.0f : h * 0.88f;
    l.px = (w - l.W) / 2.0f;
    l.py = (h - l.H) / 2.0f;
    l.C = 0.57f * l.W;
    // The 14 is the row height that scriptCodeRows gives its list; if they differ, the cursor's
    // line can fall outside the pane.
    l.visibleLines = static_cast<int>(scrollListRowsShown(l.codeRows(), 14));
    return l;
}

namespace {
// The code lines from the first shown on, in the pane's rows; drawLine(line,
// its row's top edge) draws one. Returns the line whose row the pointer
// pressed, or -1. The picture and the press both come from here.
int64_t scriptCodeRows(WidgetPanel& p, const Circuitry& circ, const ScriptIDELayout& l,
                       const std::function<void(int32_t, float)>& drawLine) {
    const int32_t first = scriptIDEFirstLine(circ, l.visibleLines);
    const int64_t n = static_cast<int64_t>(circ.editorLines.size());
    // Reached with an empty script, where first and n are both 0.
    if (first < 0 || first >= n) return -1;
    const int row = scrollList(p, l.codeRows(), 0.0f, static_cast<size_t>(n - first), [](size_t) { return 14.0f; },
                               [&](size_t k, float y) { drawLine(first + static_cast<int32_t>(k), y); });
    return row < 0 ? -1 : first + row;
}
}  // namespace

int32_t scriptIDEFirstLine(const Circuitry& circ, int visibleLines) {
    const int32_t n = static_cast<int32_t>(circ.editorLines.size());
    // Stays at the top until the cursor passes the last row, then keeps it on that row: with 40
    // rows and the cursor at index 49 the view starts at 49 - 40 + 1 = 10.
    const int32_t followCursor = std::max(0, circ.editorCursorLine - visibleLines + 1);
    // This bound matters only for a cursor beyond the end of the script; it keeps the last page
    // full instead of showing empty rows.
    return std::min(followCursor, std::max(0, n - visibleLines));
}

glm::vec3 scriptLineColour(const std::string& line) {
    // The first word ends at a blank, and without one the whole line is the word. An indented line
    // therefore has an empty first word and gets the plain colour, and "letter" does not pass for
    // "let".
    const std::string first = line.substr(0, line.find(' '));
    for (const char* k : {"let", "print", "while", "if", "end", "else", "do", "then"})
        if (first == k) return {0.4f, 1.0f, 0.5f};
    if (!line.empty() && line[0] == '#') return {0.45f, 0.55f, 0.45f};
    return {0.85f, 0.95f, 0.85f};
}

void layoutScriptIDE(Circuitry& circ, int winW, int winH, float time, Circuitry::ScreenBatches& out) {
    if (!circ.editorOpen) return;
    const ScriptIDELayout l = scriptIDELayout(winW, winH);
    const float W = l.W, H = l.H, px = l.px, py = l.py, C = l.C;
    Circuitry::TermBatch& q = out.solid;
    Circuitry::TermBatch& t = out.text;
    auto quad = [&](float x, float y, float w, float h, float r, float g, float b, float a) {
        Circuitry::termPushQuad(q, x, y, w, h, 0, 0, 0, 0, r, g, b, a);
    };
    auto text = [&](const std::string& s, float x, float y, float scale, float r, float g, float b, float a = 1.0f) {
        Circuitry::termDrawText(t, s, x, y, scale, r, g, b, a);
    };

    WidgetPanel window = screenWidgetPanel(q, t);
    framedWindow(window, PmBtn{px, py, W, H}, "SCRIPT TERMINAL", scriptEditorFrameLook());

    // Code pane.
    const float paneH = H - 70;
    quad(px, py + 32, C, paneH, 0.03f, 0.04f, 0.07f, 1);
    quad(px, py + 32, C, 1, 0.2f, 0.5f, 0.2f, 0.7f);
    quad(px, py + 32 + paneH, C, 1, 0.2f, 0.5f, 0.2f, 0.7f);
    quad(px, py + 32, 36, paneH, 0.05f, 0.07f, 0.05f, 1);
    // The caret is on for half a second and off for the next: time 0.3 gives 0 and shows it, 0.7
    // gives 1 and hides it.
    const bool caretOn = static_cast<int64_t>(std::floor(2.0 * static_cast<double>(time))) % 2 == 0;
    WidgetPanel codePanel = screenWidgetPanel(q, t);
    scriptCodeRows(codePanel, circ, l, [&](int32_t i, float y) {
        const bool current = i == circ.editorCursorLine;
        if (current) quad(px + 36, y, C - 36, 14, 0.1f, 0.18f, 0.1f, 1);
        char num[16];
        std::snprintf(num, sizeof num, "%3d", i + 1);
        text(num, px + 2, y, 1.0f, 0.35f, 0.55f, 0.35f, 1);
        // The cursor's line is drawn from the copy being typed into, because editorLines receives
        // that text only later.
        std::string line = current ? circ.editorLineText : circ.editorLines[static_cast<size_t>(i)];
        // The colour is chosen before the caret is added; otherwise a line holding just "let"
        // would turn into "let_" and blink between two colours.
        const glm::vec3 colour = scriptLineColour(line);
        if (current && caretOn) line += "_";
        text(clipToWidth(line, C - 40, 1.5f), px + 40, y, 1.5f, colour.r, colour.g, colour.b);
    });

    // Output pane: the last lines of the run's output.
    const float colX = px + C + 4, colW = W - 4 - C;
    quad(colX, py + 32, colW, 0.55f * H, 0.02f, 0.04f, 0.04f, 1);
    text("OUTPUT", px + C + 8, py + 34, 1.2f, 0.3f, 0.8f, 0.6f, 1);
    std::vector<std::string> outLines;
    size_t start = 0;
    // Blank lines inside the output are kept, while a newline at the very end adds none: "a\nb\n"
    // gives the two lines "a" and "b".
    while (start < circ.editorOutput.size()) {
        size_t nl = circ.editorOutput.find('\n', start);
        if (nl == std::string::npos) nl = circ.editorOutput.size();
        outLines.push_back(circ.editorOutput.substr(start, nl - start));
        start = nl + 1;
    }
    // The 16 pixels are for the OUTPUT heading, and the rows are 14 high: H = 633.6 gives (348.48
    // - 16) / 14, so 23 rows. A pane too low for a single row shows none.
    const int shown = std::max(0, static_cast<int>(std::floor((0.55f * H - 16) / 14)));
    // Skips the oldest lines, so the newest stay in view.
    const size_t from = outLines.size() > static_cast<size_t>(shown) ? outLines.size() - shown : 0;
    for (size_t k = from; k < outLines.size(); ++k)
        text(clipToWidth(outLines[k], colW - 8, 1.5f), px + C + 8, py + 48 + 14.0f * static_cast<float>(k - from), 1.5f, 0.7f,
             1, 0.8f);

    // The box below it: the error, else the subscribed events, else a tip.
    const float boxY = py + 32 + 0.55f * H + 4;
    if (!circ.editorError.empty()) {
        // The box fills the space left above the button row but is never lower than 28, and the
        // two forms meet at 0.45 * H = 102. H = 633.6 gives 211.12.
        const float boxH = 0.45f * H < 102 ? 28.0f : 0.45f * H - 74;
        quad(colX, boxY, colW, boxH, 0.12f, 0.02f, 0.02f, 1);
        text("ERROR:", px + C + 8, py + 32 + 0.55f * H + 6, 1.2f, 1, 0.3f, 0.3f, 1);
        text(clipToWidth(circ.editorError, colW - 8, 1.5f), px + C + 8, py + 32 + 0.55f * H + 20, 1.5f, 1, 0.6f, 0.6f);
    } else {
        // "Events: " and name(count) entries two blanks apart; entries that
        // would run past the column start a new line and the box grows.
        std::vector<std::string> entries;
        const ScriptSubscriptionMap* table = g_circuitryHooks.scriptSubscriptions();
        // The hook may give no table; there are then no entries and the tip is shown.
        if (table) {
            // Going through EVENT_NAMES rather than the table keeps the order fixed from frame to
            // frame. Events whose list of subscribers is empty are left out.
            for (const std::string& e : Circuitry::EVENT_NAMES) {
                auto it = table->find(e);
                if (it == table->end() || it->second.empty()) continue;
                entries.push_back(e + "(" + std::to_string(it->second.size()) + ")");
            }
        }
        // Joined to the first entry so that the packing counts the heading's length and never
        // leaves it alone on a line.
        if (!entries.empty()) entries.front() = "Events: " + entries.front();
        // At the box's 1.1 scale, one character at the least to a line.
        const std::vector<std::string> lines =
            packPieces(entries, std::max<size_t>(1, glyphsThatFit(colW - 8, 1.1f)), "  ");
        if (!lines.empty()) {
            // One line needs 20 pixels and each further one 11, so three lines make a box 42 high.
            quad(colX, boxY, colW, 20 + 11.0f * static_cast<float>(lines.size() - 1), 0.04f, 0.08f, 0.04f, 0.9f);
            for (size_t k = 0; k < lines.size(); ++k)
                text(lines[k], px + C + 8, py + 32 + 0.55f * H + 7 + 11.0f * static_cast<float>(k), 1.1f, 0.4f, 0.9f,
                     0.5f, 1);
        } else {
            // The tip is wider than the column at every window size: on one
            // line it ran out of its box and the editor. Where it does not
            // fit, its second half goes on a line below and the box grows.
            const std::string tip = "Tip: /on npcDeath ... /end  to subscribe events";
            const bool oneLine = textWidth(tip, 1.0f) <= colW - 8;
            const float tipY = py + 32 + 0.55f * H + 7;
            quad(colX, boxY, colW, oneLine ? 20.0f : 31.0f, 0.03f, 0.04f, 0.07f, 0.8f);
            if (oneLine) {
                text(tip, px + C + 8, tipY, 1.0f, 0.3f, 0.45f, 0.5f, 1);
            } else {
                text("Tip: /on npcDeath ... /end", px + C + 8, tipY, 1.0f, 0.3f, 0.45f, 0.5f, 1);
                text("to subscribe events", px + C + 8, tipY + 11, 1.0f, 0.3f, 0.45f, 0.5f, 1);
            }
        }
    }

    // Buttons and the position.
    // RUN's label is 96 pixels long: in a box of 80 it ran into SAVE.
    const float rowY = py + H - 36, labelY = py + H - 28;
    // scriptIDEClick tests the presses with the same widths and buttonX, so the labels and the
    // press areas move together.
    const auto& bw = ScriptIDELayout::BUTTON_W;
    quad(l.buttonX(0), rowY, bw[0], 30, 0.1f, 0.4f, 0.1f, 1);
    text("RUN [F5]", l.buttonX(0) + 4, labelY, 1.5f, 0.3f, 1, 0.4f);
    quad(l.buttonX(1), rowY, bw[1], 30, 0.1f, 0.1f, 0.4f, 1);
    text("SAVE", l.buttonX(1) + 4, labelY, 1.5f, 0.5f, 0.6f, 1);
    quad(l.buttonX(2), rowY, bw[2], 30, 0.35f, 0.1f, 0.1f, 1);
    text("CLEAR", l.buttonX(2) + 4, labelY, 1.5f, 1, 0.5f, 0.5f);
    char pos[48];
    // The cursor's index counts from 0 and the shown number from 1, as in the margin.
    std::snprintf(pos, sizeof pos, "Line %d/%d", circ.editorCursorLine + 1, static_cast<int>(circ.editorLines.size()));
    text(pos, l.buttonX(2) + bw[2] + 12, labelY, 1.5f, 0.5f, 0.6f, 0.5f);
}

void drawScriptIDE(Circuitry& circ, int winW, int winH, float time) {
    if (!circ.editorOpen) return;
    Circuitry::ScreenBatches b;
    // The layout is built even when there is no shader; only the drawing is left out.
    layoutScriptIDE(circ, winW, winH, time, b);
    if (!circ.termShader) return;
    circ.drawScreenBatches(b, winW, winH);
}

void scriptIDEClick(Circuitry& circ, double x, double y, int winW, int winH) {
    if (!circ.editorOpen) return;
    const ScriptIDELayout l = scriptIDELayout(winW, winH);
    const double H = l.H, px = l.px, py = l.py, C = l.C;
    if (l.close().contains(static_cast<float>(x), static_cast<float>(y))) {
        // Saving comes before closing, as with Escape, so the close box does not drop the script.
        circ.saveScript();
        circ.editorOpen = false;
        return;
    }
    // The button row takes every press in its height, also between and beside the buttons. It
    // starts 2 pixels below the code pane, which ends at H - 38, so the two areas never share a
    // press.
    if (y >= py + H - 36 && y <= py + H - 6) {
        auto onButton = [&](int i) {
            return x >= l.buttonX(i) && x <= l.buttonX(i) + ScriptIDELayout::BUTTON_W[i];
        };
        if (onButton(0)) {
            circ.runScript();
        } else if (onButton(1)) {
            circ.saveScript();
        } else if (onButton(2)) {
            circ.clearScriptEditor();
        }
        return;
    }
    if (x >= px && x <= px + C && y >= py + 32 && y <= py + 32 + H - 70) {
        // The line drawn under the press; between rows or under the last, none.
        std::vector<float> shapes;
        std::vector<float> glyphs;
        // Runs the drawn rows once more with the pointer held down at the press. The two lists are
        // scratch and the line drawer is empty, as only the index of the pressed line is wanted.
        WidgetPanel pressed{shapes, glyphs, PointerState{static_cast<float>(x), static_cast<float>(y), true}};
        const int64_t index = scriptCodeRows(pressed, circ, l, [](int32_t, float) {});
        if (index < 0) return;
        circ.pickEditorLine(static_cast<size_t>(index));
    }
}
