/*
 * Lays out, draws and answers presses on the blueprint editor, with y counted down from the top.
 * blueprintLayout works out the measures from the window's size and the selection;
 * layoutBlueprintEditor fills the solid and text batches from them, and bpEditorClick tests
 * presses against the same measures. Files, selection, name, corners and status live in Circuitry,
 * while the list's scroll and row count and the name field's focus live in g_circuitryScreenState,
 * which the key handler uses too.
 */
#include "ui/circuitry/blueprint_editor_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "kit/layout_record.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/scroll_list.h"
#include "ui/circuitry/circuitry_screen_state.h"
#include "ui/circuitry/screen_close_box.h"

namespace {
// How many characters of the editor's text (12-pixel cells) fit in `width`.
size_t columnsIn(float width) { return width >= 12.0f ? static_cast<size_t>(width / 12.0f) : 0; }

// The saved files under the list's heading: rows 14 high, scrolled by whole
// rows, only those wholly inside the list's box shown; drawRow(file, the
// row's top edge) draws one. Returns the file whose row the pointer pressed,
// or -1. The picture and the press both come from here.
int blueprintFileRows(WidgetPanel& p, const Circuitry& circ, const BlueprintLayout& l,
                      const std::function<void(size_t, float)>& drawRow) {
    // The rows start 18 below the top of the list's ground, under the heading, and end at its
    // lower edge: 50 + (eh - 118) equals 32 + (eh - 100).
    const ScrollListLayout rows{PmBtn{l.px, l.py + 50, l.lw, l.eh - 118}, l.py + 50, 14, true};
    // The shared state counts the scroll in rows; the list wants pixels.
    const float scroll = 14.0f * static_cast<float>(g_circuitryScreenState.blueprintScroll);
    return scrollList(p, rows, scroll, circ.blueprintFiles.size(), [](size_t) { return 14.0f; }, drawRow);
}

// The editor's window, y down: its ground, a 30-pixel bar ruled along its
// lower edge, BLUEPRINT EDITOR and the red close box.
const FramedWindowLook& blueprintEditorFrameLook() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const FramedWindowLook look{.edge = FramedWindowLook::Edge::None,
                                       .ground = {0.04f, 0.06f, 0.12f, 0.97f},
                                       .barHeight = 30,
                                       .bar = {0.06f, 0.1f, 0.22f},
                                       .ruleHeight = 2,
                                       .rule = {0.3f, 0.5f, 1},
                                       .titleScale = 1.5f,
                                       .titleDx = 10,
                                       .titleDrop = 20,
                                       .title = {0.5f, 0.7f, 1},
                                       .closeSize = 22,
                                       .closeRight = 26,
                                       .closeDrop = 26,
                                       .close = screenCloseFace(0.6f, 1.5f, 7, 7),
                                       .yDown = true};
    return look;
}
}  // namespace

// Taken from the look the window is drawn with, so moving the box there moves its press area too.
PmBtn BlueprintLayout::close() const {
    return framedWindowLayout(PmBtn{px, py, ew, eh}, blueprintEditorFrameLook()).close;
}

BlueprintLayout blueprintLayout(const Circuitry& circ, int winW, int winH) {
    BlueprintLayout l{};
    const float w = static_cast<float>(winW), h = static_cast<float>(winH);
    // 894.1176 x 0.85 is 760 and, below, 750 x 0.8 is 600, so the panel does not jump in size at
    // either limit. An 800 x 600 window gives a 680 x 480 panel at (60, 60).
    l.ew = w > 894.1176f ? 760.0f : w * 0.85f;
    l.eh = h > 750.0f ? 600.0f : h * 0.8f;
    l.px = (w - l.ew) * 0.5f;
    l.py = (h - l.eh) * 0.5f;
    l.lw = l.ew * 0.48f;
    l.rx = l.px + l.lw + 10;
    // Leaves the right column ending 4 inside the panel, since rx + bw equals px + ew - 4.
    // bpEditorClick uses that same edge.
    l.bw = l.ew - l.lw - 14;
    // With a selection the actions start 10 lower, because the third line of details begins at 70
    // and its 12-pixel letters reach 82.
    l.by = l.py + (circ.blueprintSelectionValid() ? 90.0f : 80.0f);
    return l;
}

std::string blueprintDisplayName(const std::string& path) {
    // Either kind of slash ends the folder part, so "saves/house.vcs" shows as "house". A file
    // named only ".vcs" keeps its name, as nothing would be left of it.
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".vcs") == 0) name.resize(name.size() - 4);
    return name;
}

void openBlueprintEditorScreen(Circuitry& circ) {
    circ.openBlueprintEditor();
    CircuitryScreenState& st = g_circuitryScreenState;
    // The list and the focus start afresh, whatever the last visit left behind.
    st.blueprintScroll = 0;
    st.blueprintNameFocus = false;
}

// Builds the picture without drawing it, but is not free of side effects: it stores the visible
// row count for the key handler and notes its boxes in the layout record.
void layoutBlueprintEditor(Circuitry& circ, int winW, int winH, float time, Circuitry::ScreenBatches& out) {
    if (!circ.blueprintOpen) return;
    CircuitryScreenState& st = g_circuitryScreenState;
    const BlueprintLayout l = blueprintLayout(circ, winW, winH);
    const float ew = l.ew, eh = l.eh, px = l.px, py = l.py, lw = l.lw, rx = l.rx, bw = l.bw, by = l.by;
    Circuitry::TermBatch& q = out.solid;
    Circuitry::TermBatch& t = out.text;
    // Every box goes to the layout record too, as what it is: the panel a
    // frame, a button or a field a button, anything else a plain box.
    auto quad = [&](float x, float y, float w, float h, float r, float g, float b, float a,
                    LayoutKind kind = LayoutKind::Rect) {
        Circuitry::termPushQuad(q, x, y, w, h, 0, 0, 0, 0, r, g, b, a);
        layoutNoteBox(kind, x, y, w, h, true);
    };
    constexpr LayoutKind BUTTON = LayoutKind::Button;
    auto text = [&](const std::string& s, float x, float y, float r, float g, float b, float scale = 1.5f) {
        Circuitry::termDrawText(t, s, x, y, scale, r, g, b, 1.0f);
    };
    const bool valid = circ.blueprintSelectionValid();

    WidgetPanel window = screenWidgetPanel(q, t);
    framedWindow(window, PmBtn{px, py, ew, eh}, "BLUEPRINT EDITOR", blueprintEditorFrameLook());
    // The panel holds what it shows.
    layoutNoteBox(LayoutKind::Frame, px, py, ew, eh, true);

    // The list.
    quad(px, py + 32, lw, eh - 100, 0.02f, 0.03f, 0.08f, 1);
    text("Saved Blueprints", px + 4, py + 34, 0.4f, 0.6f, 1, 1.1f);
    // Whole rows only: a 600-pixel panel has room for 482 / 14 = 34.
    const int rows = static_cast<int>((eh - 118) / 14);
    // A very low window could give 0 or less, and with 0 rows the Down key would scroll one past
    // the selection.
    st.blueprintRows = std::max(rows, 1);
    const int maxChars = static_cast<int>((lw - 8) / 12);
    WidgetPanel listPanel = screenWidgetPanel(q, t);
    blueprintFileRows(listPanel, circ, l, [&](size_t i, float rowY) {
        // Compared as signed numbers, so a negative selection marks no row.
        if (static_cast<int64_t>(i) == circ.blueprintSelected) quad(px, rowY, lw, 14, 0.15f, 0.22f, 0.45f, 1);
        std::string name = blueprintDisplayName(circ.blueprintFiles[i]);
        // Checked before the cast, since a negative count would turn into a huge size_t.
        if (maxChars >= 1) name = cutWithMark(name, static_cast<size_t>(maxChars), "~");
        text(name, px + 4, rowY + 2, 0.8f, 0.9f, 1);
    });
    if (circ.blueprintFiles.empty()) text("(no blueprints saved)", px + 4, py + 50, 0.45f, 0.45f, 0.55f);

    // The right column: details, then the actions.
    quad(px + lw + 6, py + 32, ew - lw - 6, eh - 100, 0.03f, 0.04f, 0.1f, 1);
    if (!valid) {
        text("Select a blueprint", rx, py + 38, 0.45f, 0.45f, 0.55f);
    } else if (const Circuitry::BlueprintInfo& info = circ.selectedBlueprintInfo(); info.loaded) {
        char line[96];
        std::snprintf(line, sizeof line, "Size: %u x %u x %u", static_cast<unsigned>(info.size[0]),
                      static_cast<unsigned>(info.size[1]), static_cast<unsigned>(info.size[2]));
        text(line, rx, py + 38, 0.7f, 0.9f, 0.7f);
        std::snprintf(line, sizeof line, "Origin: %d,%d,%d", info.anchor[0], info.anchor[1], info.anchor[2]);
        text(line, rx, py + 54, 0.6f, 0.8f, 0.6f);
        std::snprintf(line, sizeof line, "Blocks: %llu", static_cast<unsigned long long>(info.blocks));
        text(line, rx, py + 70, 0.6f, 0.8f, 0.6f);
    }

    // The same condition bpEditorClick checks before placing, so the button is lit only when a
    // press would act.
    const bool canPlace = valid && circ.world;
    if (canPlace) {
        quad(rx, by, bw, 26, 0.1f, 0.35f, 0.1f, 1, BUTTON);
        text("PLACE at your position", rx + 4, by + 6, 0.4f, 1, 0.5f);
    } else {
        quad(rx, by, bw, 26, 0.07f, 0.15f, 0.07f, 1, BUTTON);
        text("PLACE (select first)", rx + 4, by + 6, 0.35f, 0.5f, 0.35f);
    }
    // Deleting needs a valid selection but no world, unlike placing.
    quad(rx, by + 34, bw, 26, valid ? 0.35f : 0.12f, 0.07f, 0.07f, 1, BUTTON);
    text("DELETE selected", rx + 4, by + 40, valid ? 1.0f : 0.4f, 0.3f, 0.3f);

    text("New blueprint name:", rx, by + 72, 0.6f, 0.8f, 1, 1.1f);
    if (st.blueprintNameFocus) {
        quad(rx, by + 86, bw, 22, 0.08f, 0.12f, 0.18f, 1, BUTTON);
        quad(rx, by + 86, bw, 2, 0.4f, 0.6f, 1, 1);
    } else {
        quad(rx, by + 86, bw, 22, 0.05f, 0.06f, 0.18f, 1, BUTTON);
    }
    std::string shown = circ.blueprintName;
    // The caret is on for the first half of each second: at 3.2 s, floor(6.4) is 6, even, so it
    // shows; at 3.7 s it is 7 and hidden.
    if (st.blueprintNameFocus && static_cast<int64_t>(std::floor(static_cast<double>(time) * 2.0)) % 2 == 0)
        shown += "_";
    // A name longer than the field shows its last characters, where the
    // typing goes on.
    const size_t fits = columnsIn(bw - 8);
    // The caret was added before the cut, so it stays in view at the end and uses up one of the
    // columns.
    shown = clipTextStart(shown, fits);
    // With the focus on an empty name, the hint and the caret take turns as it blinks.
    if (shown.empty()) text("(type name)", rx + 4, by + 91, 0.35f, 0.35f, 0.45f);
    else text(shown, rx + 4, by + 91, 0.9f, 0.9f, 1);

    const bool cornersSet = circ.blueprintCornerASet && circ.blueprintCornerBSet;
    // CAPTURE is two rows high: its ready label is wider than the column and
    // wraps onto the second row; a one-row label stands in the middle.
    const bool canCapture = !circ.blueprintName.empty() && cornersSet && circ.world;
    const float capY = by + BlueprintLayout::CAPTURE_Y, capH = BlueprintLayout::CAPTURE_H;
    if (canCapture) quad(rx, capY, bw, capH, 0.1f, 0.1f, 0.4f, 1, BUTTON);
    else quad(rx, capY, bw, capH, 0.07f, 0.07f, 0.12f, 1, BUTTON);
    {
        // Names the first thing still to do: the name comes before the corners.
        const char* label = canCapture                ? "CAPTURE selection (F6/F7 corners)"
                            : circ.blueprintName.empty() ? "CAPTURE (enter name first)"
                                                    : "CAPTURE (set F6/F7 corners)";
        std::vector<std::string> rows = wrapToWidth(label, bw - 8.0f, 1.5f);
        clipLines(rows, 2);
        // Centres the rows in the button. Rows are 14 apart with 12-pixel letters, so one row is
        // 12 high and two are 26, which is where the + 2 comes from.
        float rowY = capY + (capH - 14.0f * static_cast<float>(rows.size()) + 2.0f) * 0.5f;
        for (const std::string& row : rows) {
            if (canCapture) text(row, rx + 4, rowY, 0.5f, 0.6f, 1);
            else text(row, rx + 4, rowY, 0.35f, 0.35f, 0.55f);
            rowY += 14.0f;
        }
    }
    if (cornersSet) {
        // Both corners belong to the selection, hence the + 1, and they may be given in any order:
        // (2, 5, 9) and (4, 5, 3) make 3x1x7.
        const glm::ivec3 d = glm::abs(circ.blueprintCornerB - circ.blueprintCornerA) + 1;
        char line[96];
        std::snprintf(line, sizeof line, "Selection: %dx%dx%d", d.x, d.y, d.z);
        text(line, rx, by + BlueprintLayout::SELECTION_Y, 0.5f, 0.8f, 0.5f, 1.1f);
    } else {
        text("No corners set (use F6/F7)", rx, by + BlueprintLayout::SELECTION_Y, 0.45f, 0.45f, 0.5f, 1.1f);
    }

    if (!circ.blueprintStatus.empty()) {
        // Ends at eh - 42, leaving 4 pixels above the bottom buttons.
        quad(px, py + eh - 62, ew, 20, 0.06f, 0.06f, 0.06f, 0.95f);
        // A status names the blueprint, whose name has no length of its own:
        // what passes the panel's edge is left out.
        text(clipText(circ.blueprintStatus, columnsIn(ew - 20)), px + 10, py + eh - 58, 0.9f, 1, 0.6f);
    }
    // Narrower than their labels, the two buttons' labels ran into each other.
    quad(l.buttonX(0), py + eh - 38, BlueprintLayout::BUTTON_W[0], 30, 0.12f, 0.12f, 0.12f, 1, BUTTON);
    text("CLOSE [ESC]", l.buttonX(0) + 4, py + eh - 30, 0.6f, 0.6f, 0.6f);
    quad(l.buttonX(1), py + eh - 38, BlueprintLayout::BUTTON_W[1], 30, 0.08f, 0.14f, 0.08f, 1, BUTTON);
    text("REFRESH LIST", l.buttonX(1) + 4, py + eh - 30, 0.4f, 0.9f, 0.4f);
}

void drawBlueprintEditor(Circuitry& circ, int winW, int winH, float time) {
    if (!circ.blueprintOpen) return;
    Circuitry::ScreenBatches b;
    layoutBlueprintEditor(circ, winW, winH, time, b);
    // Checked only after the layout, so the row count and the layout record are kept up to date
    // even when there is no shader to draw with.
    if (!circ.termShader) return;
    circ.drawScreenBatches(b, winW, winH);
}

// Areas are tested from the top of this function down and the first one hit ends the press. The
// heights repeat the numbers in layoutBlueprintEditor, so a box moved there has to be moved here
// as well.
void bpEditorClick(Circuitry& circ, double x, double y, int winW, int winH) {
    if (!circ.blueprintOpen) return;
    CircuitryScreenState& st = g_circuitryScreenState;
    const BlueprintLayout l = blueprintLayout(circ, winW, winH);
    const double ew = l.ew, eh = l.eh, px = l.px, py = l.py, lw = l.lw, rx = l.rx, by = l.by;
    if (l.close().contains(static_cast<float>(x), static_cast<float>(y))) {
        circ.blueprintOpen = false;
        return;
    }
    // A press in this strip but beside both buttons falls through to the tests below.
    if (y >= py + eh - 38 && y <= py + eh - 8) {
        auto onButton = [&](int i) {
            return x >= l.buttonX(i) && x <= l.buttonX(i) + BlueprintLayout::BUTTON_W[i];
        };
        if (onButton(0)) {
            circ.blueprintOpen = false;
            return;
        }
        if (onButton(1)) {
            circ.refreshBlueprintList();
            // The list read again may be shorter, so the old scroll could point past its end.
            st.blueprintScroll = 0;
            return;
        }
    }
    if (x >= px && x <= px + lw && y >= py + 50 && y <= py + 32 + (eh - 100)) {
        // The row drawn under the press; below the last whole row, nothing.
        std::vector<float> shapes, glyphs;
        // The list is walked again with a pressed pointer and a row drawer that does nothing; the
        // two vectors only satisfy the panel and are thrown away.
        WidgetPanel panel{shapes, glyphs, PointerState{static_cast<float>(x), static_cast<float>(y), true}};
        const int row = blueprintFileRows(panel, circ, l, [](size_t, float) {});
        // A press below the last row leaves both the selection and the name field's focus as they
        // were.
        if (row < 0) return;
        circ.selectBlueprint(static_cast<int32_t>(row));
        st.blueprintNameFocus = false;
        return;
    }
    if (x >= rx && x <= px + ew - 4) {
        if (y >= by && y <= by + 26) {
            // A press on the dimmed button is still taken here, so it does not reach the last line
            // and drop the focus.
            if (!circ.blueprintSelectionValid() || !circ.world) return;
            // The text returned becomes the status strip of the next layout.
            circ.blueprintStatus = circ.placeSelectedBlueprint();
            return;
        }
        if (y >= by + 34 && y <= by + 60) {
            if (!circ.blueprintSelectionValid()) return;
            circ.deleteSelectedBlueprint();
            return;
        }
        if (y >= by + 86 && y <= by + 108) {
            st.blueprintNameFocus = true;
            return;
        }
        if (y >= by + BlueprintLayout::CAPTURE_Y && y <= by + BlueprintLayout::CAPTURE_Y + BlueprintLayout::CAPTURE_H) {
            // The same needs as canCapture in the layout: a name, both corners and a world.
            if (circ.blueprintName.empty() || !circ.blueprintCornerASet || !circ.blueprintCornerBSet || !circ.world) return;
            circ.blueprintStatus = circ.captureBlueprint();
            return;
        }
    }
    // Reached only when nothing above took the press, so pressing an empty spot ends typing.
    st.blueprintNameFocus = false;
}
