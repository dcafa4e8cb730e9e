/*
 * Lays out the computer terminal window as coloured quads and glyphs, draws them, and answers
 * presses on it. Positions are in window pixels with y down. The layout and the click code build
 * their rectangles, tab strip and lists from the same helpers, and a press is found by laying the
 * widget again with a pointer into batches that are thrown away. Scroll offsets live in
 * g_circuitryScreenState and count lines back from the newest. Key and wheel code may push them
 * too far, and the layout clamps them to the lines there are.
 */
#include "ui/circuitry/terminal_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/split_lines.h"
#include "kit/text_layout.h"
#include "kit/widgets/framed_window.h"
#include "kit/widgets/scroll_list.h"
#include "kit/widgets/tab_strip.h"
#include "ui/circuitry/circuitry_screen_state.h"
#include "ui/circuitry/periph_tab_view.h"
#include "ui/circuitry/screen_close_box.h"

namespace {
// Lets a colour be given as one braced list to the quad and text lambdas of the layout.
struct TerminalRgba {
    float r, g, b, a;
};

// Tells a ruled line from ordinary text: one or two of these characters are not enough, so a lone
// dash in a sentence does not recolour the line.
bool hasBoxRule(const std::string& s) {
    // Three U+2500 box-drawing horizontals in a row, in UTF-8.
    return s.find("\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80") != std::string::npos;
}

// The TERMINAL tab's output in the content area: rows 19 high (a command's or
// an error's band is the whole row, its text a pixel lower), the first 4
// under the area's top edge; only rows wholly inside the area show.
ScrollListLayout terminalLineList(float W, float H) { return {PmBtn{36, 95, W - 272, H - 167}, 99, 19, true}; }
// The FTP tab's inbox under its rule.
ScrollListLayout terminalInboxList(float W, float H) { return {PmBtn{46, 134, W - 292, H - 206}, 134, 19, true}; }
// The 19 must match the row height both lists are built with and the 19.0f their callbacks return,
// or the scroll range and the rows drawn would disagree.
int terminalRowsShown(const ScrollListLayout& l) { return static_cast<int>(scrollListRowsShown(l, 19)); }

// A list's bar down the content area: `rows` of `n` lines shown, `back` of
// the n - rows not shown lie below (0: the newest at the bottom, the thumb at
// the bottom too). Returns how far back a press on it asks for (0..1), or -1.
float terminalListBar(WidgetPanel& p, const PmBtn& track, int rows, int n, float back, ScrollBarLook look) {
    // The thumb's length is the share of the lines shown.
    const float content = track.h * static_cast<float>(n) / static_cast<float>(std::max(rows, 1));
    // The bar is told a content height rather than line counts. With 28 rows of 112 lines the
    // content is four tracks high, so the thumb covers a quarter of the track. The max above keeps
    // a window too small for any row from dividing by zero.
    return scrollBar(p, track, content, back, look);
}
// Used both for drawing and for the press in terminalHandleClick, so the thumb that is hit is the
// thumb that was drawn.
ScrollBarLook terminalLineBarLook() {
    ScrollBarLook look;
    look.track[0] = 0, look.track[1] = 0.15f, look.track[2] = 0.08f, look.track[3] = 0.8f;
    look.thumb = look.lit = {0, 0.8f, 0.4f};
    look.thumbAlpha = 0.95f;
    look.endInset = 0;
    return look;
}
// The content area ends at W - 236 where the side panel starts; this track ends 2 pixels short of
// that, at W - 238. Output text is cut to stop at the track's left edge.
PmBtn terminalLineBarTrack(float W, float H) { return {W - 248, 95, 10, H - 167}; }

// The window 36 in from every edge of the target, y down: a bordered ground,
// a 36-pixel bar ruled along its lower edge, the title and the red close box.
const FramedWindowLook& terminalFrameLook() {
    // Built on the first call and shared after that, so the reference stays valid for the whole
    // run. The drawn frame and terminalCloseBox both read it; a change to the close values moves
    // the box and its press area together.
    static const FramedWindowLook look{.edge = FramedWindowLook::Edge::Border,
                                       .ground = {0.04f, 0.04f, 0.09f, 0.97f},
                                       .edgeColour = {0, 0.85f, 0.45f},
                                       .barHeight = 36,
                                       .bar = {0.02f, 0.12f, 0.07f},
                                       .ruleHeight = 2,
                                       .rule = {0, 0.85f, 0.45f},
                                       .titleScale = 2,
                                       .titleDx = 10,
                                       .titleDrop = 26,
                                       .title = {0, 1, 0.55f},
                                       .closeSize = 28,
                                       .closeRight = 34,
                                       .closeDrop = 32,
                                       .close = screenCloseFace(0.55f, 2, 5, 6),
                                       .yDown = true};
    return look;
}

PmBtn terminalWindowRect(int W, int H) {
    return PmBtn{36, 36, static_cast<float>(W) - 72, static_cast<float>(H) - 72};
}

}  // namespace

// Derived from the same rectangle and look as the drawn window, so it needs no layout pass
// beforehand.
PmBtn terminalCloseBox(int W, int H) { return framedWindowLayout(terminalWindowRect(W, H), terminalFrameLook()).close; }

namespace {

// Built once by the lambda. The colours are copied element by element because the look holds them
// as plain arrays, which cannot be assigned.
const TabStripLook& terminalTabsLook() {
    static const TabStripLook look = [] {
        TabStripLook l;
        const float tab[4] = {0.01f, 0.06f, 0.03f, 1.0f}, current[4] = {0.02f, 0.22f, 0.11f, 1.0f};
        const float underline[4] = {0.0f, 1.0f, 0.5f, 1.0f}, divider[4] = {0.0f, 0.4f, 0.22f, 0.5f};
        std::copy(tab, tab + 4, l.tab);
        std::copy(current, current + 4, l.current);
        l.gap = 1.0f;
        // Labels centred over the tab and the divider after it.
        l.textDx = 0.5f;
        // The current tab underlined, every tab closed by a divider that runs
        // down past the underline.
        std::copy(underline, underline + 4, l.accent);
        // Measured from the tab row's top at y 72: the underline covers 93 to 95, on top of the
        // rule the layout draws there, and the divider runs 23 down to the same y 95. The row
        // itself is only 21 high.
        l.accentRise = 21.0f;
        l.accentH = 2.0f;
        std::copy(divider, divider + 4, l.divider);
        l.dividerH = 23.0f;
        // A press on a divider or on the underline's row picks the tab before it.
        l.pressInGaps = true;
        // Stretches a tab's press area over the 1-pixel divider and the 2 pixels of underline, so
        // 21 + 2 fills the band from 72 to 95 that terminalHandleClick hands to the strip.
        l.cellPadX[1] = 1.0f;
        l.cellPadY[1] = 2.0f;
        return l;
    }();
    return look;
}

// Gives one tab its own label colours: the first three values while it is in the background, the
// last three while it is the current tab.
void setTerminalTabText(TabStripTab& t, float r, float g, float b, float cr, float cg, float cb) {
    t.ownText = true;
    t.text[0] = r, t.text[1] = g, t.text[2] = b;
    t.currentText[0] = cr, t.currentText[1] = cg, t.currentText[2] = cb;
}

// The unread messages in the open computer's inbox.
int terminalUnread(const Circuitry& circ) {
    // Stays 0 when there is no computer at terminalPos, so callers need no check of their own.
    int unread = 0;
    if (auto it = circ.computers.find(circ.terminalPos); it != circ.computers.end())
        for (const InboxMessage& m : it->second.inbox)
            if (!m.read) ++unread;
    return unread;
}

}  // namespace

// One pixel narrower than the window's W - 72, which leaves room for the divider that closes the
// last tab.
PmBtn terminalTabRow(int W) { return PmBtn{36, 72, static_cast<float>(W) - 73, 21}; }

// Serves drawing and pressing alike. The index it returns is a terminalTab value: 0 is TERMINAL, 1
// is FTP, and 2 + k is periphTabs[k]; it is negative when no tab was pressed. Keep that order,
// since the layout and the click code subtract 2 to get back to periphTabs.
int terminalTabStrip(WidgetPanel& panel, const Circuitry& circ, int W) {
    std::vector<TabStripTab> tabs(2 + circ.periphTabs.size());
    const int unread = terminalUnread(circ);
    tabs[0].label = "TERMINAL";
    setTerminalTabText(tabs[0], 0.35f, 0.65f, 0.35f, 0, 1, 0.5f);
    // Three unread messages give "FTP [3]"; with none the count is left out.
    tabs[1].label = unread > 0 ? "FTP [" + std::to_string(unread) + "]" : "FTP";
    setTerminalTabText(tabs[1], 0.25f, 0.55f, 0.8f, 0.2f, 0.7f, 1);
    // The kind only chooses the background label colour; a kind not named here keeps the default
    // green. The current tab's colour is the same for all of these.
    for (size_t k = 0; k < circ.periphTabs.size(); ++k) {
        const PeriphTab& p = circ.periphTabs[k];
        TabStripTab& t = tabs[k + 2];
        t.label = p.label;
        PmRgb c{0.35f, 0.65f, 0.5f};
        if (p.kind == "lamp") c = {0.9f, 0.8f, 0.2f};
        else if (p.kind == "lever") c = {0.6f, 0.7f, 0.9f};
        else if (p.kind == "button") c = {0.9f, 0.4f, 0.4f};
        else if (p.kind == "camera") c = {0.4f, 0.8f, 1};
        else if (p.kind == "handycam") c = {0.8f, 0.5f, 1};
        else if (p.kind == "trigger") c = {1, 0.6f, 0.2f};
        else if (p.kind == "zip") c = {0.8f, 0.8f, 0.4f};
        setTerminalTabText(t, c.r, c.g, c.b, 0.3f, 1, 0.7f);
    }
    return tabStrip(panel, terminalTabRow(W), tabs, circ.terminalTab, terminalTabsLook());
}

// Fills the batches without drawing them, but is not free of side effects: it writes the clamped
// scroll offsets back to the shared state, and the click code relies on those. Within a batch
// later quads are meant to lie over earlier ones, so the order of the calls matters.
void layoutTerminal(Circuitry& circ, int Wi, int Hi, float time, Circuitry::ScreenBatches& out) {
    if (!circ.terminalOpen) return;
    CircuitryScreenState& st = g_circuitryScreenState;
    const float W = static_cast<float>(Wi), H = static_cast<float>(Hi);
    auto quad = [](Circuitry::TermBatch& b, float x, float y, float w, float h, TerminalRgba c) {
        Circuitry::termPushQuad(b, x, y, w, h, 0, 0, 0, 0, c.r, c.g, c.b, c.a);
    };
    auto text = [&](const std::string& s, float x, float y, float scale, TerminalRgba c) {
        Circuitry::termDrawText(out.text, s, x, y, scale, c.r, c.g, c.b, c.a);
    };
    Circuitry::TermBatch& f = out.frame;
    Circuitry::TermBatch& q = out.solid;

    // The 167 is 95 above the content (36 margin, 36 title bar, 23 tab band) and 72 below it (36
    // bottom row, 36 margin). At H 720 the content is 553 high, from y 95 to 648.
    const float contentH = H - 167;
    const ScrollListLayout lineList = terminalLineList(W, H), inboxList = terminalInboxList(W, H);
    const int rows = terminalRowsShown(lineList);
    const int inboxRows = terminalRowsShown(inboxList);
    // An output line runs from x 46 up to the scroll bar's place.
    const size_t perLine = glyphsThatFit(W - 248 - 46, 2);

    // A glow around the window, widest and faintest first: n = 4 reaches 16 pixels out at alpha
    // 0.0175, n = 1 only 4 pixels at 0.07. The quads overlap, so the glow thickens towards the
    // edge. They come before the frame, whose ground then covers their middles.
    for (int n = 4; n >= 1; --n) {
        const float k = static_cast<float>(n);
        quad(f, 36 - 4 * k, 36 - 4 * k, W - 72 + 8 * k, H - 72 + 8 * k, {0, 0.85f, 0.45f, 0.07f / k});
    }
    WidgetPanel window = screenWidgetPanel(f, out.text);
    const FramedWindow frame =
        framedWindow(window, terminalWindowRect(Wi, Hi), ">>> Cobaltix v1.0", terminalFrameLook());
    quad(f, frame.close.x, frame.close.y, frame.close.w, 2, {0.9f, 0.3f, 0.3f, 0.7f});  // its lit top edge
    // The tab band's ground and rule must precede the strip, or they would cover the tabs and the
    // current tab's underline.
    quad(f, 36, 72, W - 72, 23, {0.01f, 0.08f, 0.04f, 1});
    quad(f, 36, 93, W - 72, 2, {0, 0.6f, 0.32f, 0.8f});
    WidgetPanel tabs = screenWidgetPanel(f, out.text);
    terminalTabStrip(tabs, circ, Wi);
    quad(f, W - 236, 95, 200, H - 167, {0.03f, 0.06f, 0.04f, 1});
    quad(f, W - 236, 95, 2, H - 167, {0, 0.5f, 0.28f, 0.7f});
    quad(f, 36, 95, W - 272, H - 167, {0.025f, 0.025f, 0.055f, 1});
    // Only the TERMINAL tab has an input line, so only it gets the bottom row's ground.
    if (circ.terminalTab == 0) {
        quad(f, 36, H - 72, W - 72, 36, {0.02f, 0.1f, 0.05f, 1});
        quad(f, 36, H - 72, W - 72, 2, {0, 0.85f, 0.45f, 0.9f});
    }

    // The computer's address at the bar's right end, before the close box.
    const std::string ipText = circ.terminalIp.empty() ? "(no IP)" : circ.terminalIp;
    // The width is measured at scale 2, the scale it is drawn at, so an address of any length ends
    // at W - 80.
    text(ipText, W - 80 - textWidth(ipText, 2.0f), 46, 2, {0, 0.7f, 0.4f, 0.85f});

    // Stays null when no computer is at terminalPos; the counts below then show 0 and the inbox
    // shows as empty.
    const ComputerData* comp = nullptr;
    if (auto it = circ.computers.find(circ.terminalPos); it != circ.computers.end()) comp = &it->second;
    const int unread = terminalUnread(circ);

    // SYSTEM INFO.
    const TerminalRgba head{0, 0.85f, 0.45f, 1}, lab{0.5f, 0.6f, 0.5f, 1}, val{0.6f, 1, 0.6f, 1};
    const float lx = W - 226, vx = W - 156;
    text("SYSTEM INFO", lx, 105, 1, head);
    quad(q, lx, 125, 180, 1, {0, 0.5f, 0.28f, 0.5f});
    // Counts slots in use: a slot with a block but no count, or a count but no block, is taken as
    // empty.
    int slots = 0;
    if (comp)
        for (const auto& s : comp->inventory)
            if (s.block != 0 && s.count > 0) ++slots;
    auto netIt = circ.networkIds.find(circ.terminalPos);
    // A computer without an entry is shown as network 0, and the list below then matches only
    // computers whose stored id is 0.
    const int net = netIt == circ.networkIds.end() ? 0 : netIt->second;
    text("IP:", lx, 130, 1, lab);
    text(circ.terminalIp.empty() ? "none" : circ.terminalIp, vx, 130, 1, val);
    text("FILES:", lx, 150, 1, lab);
    text(std::to_string(comp ? comp->files.size() : 0), vx, 150, 1, val);
    text("INBOX:", lx, 170, 1, lab);
    text(std::to_string(unread) + " new", vx, 170, 1, {1, 0.85f, 0.3f, 1});
    text("SLOTS:", lx, 190, 1, lab);
    text(std::to_string(slots) + "/27", vx, 190, 1, val);
    text("NET:", lx, 210, 1, lab);
    text(std::to_string(net), vx, 210, 1, val);
    text("NETWORKS", lx, 234, 1, head);
    quad(q, lx, 254, 180, 1, {0, 0.5f, 0.28f, 0.5f});
    // Counts rows written, not computers visited, so skipped ones leave no gaps. At most five are
    // shown, at y 259 to 335. The open computer is left out by comparing addresses, and computers
    // without an address or a network id are skipped too.
    int listed = 0;
    for (const auto& [p, other] : circ.computers) {
        if (listed >= 5) break;
        auto n = circ.networkIds.find(p);
        if (n == circ.networkIds.end() || n->second != net) continue;
        if (other.ip.empty() || other.ip == circ.terminalIp) continue;
        text(" " + other.ip, lx, 259 + 19 * static_cast<float>(listed), 1, {0.4f, 0.8f, 0.55f, 1});
        ++listed;
    }
    if (listed == 0) text(" (alone)", lx, 259, 1, {0.4f, 0.4f, 0.4f, 1});
    text("ESC to close", lx, H - 98, 1, {0.3f, 0.45f, 0.35f, 1});

    if (circ.terminalTab == 0) {
        const int n = static_cast<int>(circ.terminalLines.size());
        // Home sets the offset to the number of lines and Page Up adds 10 with no upper limit, so
        // the true limit is applied here and stored. Without storing it, Page Down would first
        // have to work off the excess before the view moved.
        st.terminalScroll = std::clamp(st.terminalScroll, 0, std::max(n - rows, 0));
        // With 100 lines, 28 rows and an offset of 10 the first line is 62, so 62 to 89 show. When
        // the lines do not fill the rows it is 0 and they start at the top.
        const int first = std::max(n - rows - st.terminalScroll, 0);
        WidgetPanel listPanel = screenWidgetPanel(q, out.text);
        // The list takes its scroll position in pixels, hence 19 times the first line, and calls
        // back with the line's index and the top of its row.
        scrollList(listPanel, lineList, 19.0f * static_cast<float>(first), circ.terminalLines.size(),
                   [](size_t) { return 19.0f; },
                   [&](size_t i, float band) {
                       const std::string& line = circ.terminalLines[i];
                       TerminalRgba c{0.75f, 0.88f, 0.75f, 1};
                       // The first match wins, so a command line that contains "error" keeps the
                       // command colour, and an error line that also holds "===" stays red.
                       if (!line.empty() && (line[0] == '>' || line[0] == '$')) {
                           quad(q, 36, band, W - 272, 19, {0, 0.25f, 0.12f, 0.25f});
                           c = {0.3f, 1, 0.55f, 1};
                       } else if (line.find("ERROR") != std::string::npos || line.find("error") != std::string::npos) {
                           quad(q, 36, band, W - 272, 19, {0.25f, 0.02f, 0.02f, 0.3f});
                           c = {1, 0.3f, 0.3f, 1};
                       } else if (line.find("===") != std::string::npos || hasBoxRule(line)) {
                           c = {0, 0.75f, 0.42f, 1};
                       } else if (line.size() > 2 && line[0] == ' ' && line[1] == '-') {
                           c = {0.55f, 0.75f, 0.6f, 1};
                       }
                       text(cutWithMark(line, perLine, "~"), 46, band + 1, 2, c);
                   });
        // Also guards the division: n - rows is above 0 only when some lines do not fit.
        if (rows < n) {
            const float back = static_cast<float>(st.terminalScroll) / static_cast<float>(n - rows);
            terminalListBar(listPanel, terminalLineBarTrack(W, H), rows, n, back, terminalLineBarLook());
            text("^", W - 247, 97, 1, {0, 0.6f, 0.3f, 0.8f});
            text("v", W - 247, H - 84, 1, {0, 0.6f, 0.3f, 0.8f});
        }
        // The input box is 24 high and framed by four 1-pixel quads. The lower and right ones sit
        // on its last row and column, H - 43 and W - 47, so the frame stays inside the box.
        quad(q, 46, H - 66, W - 92, 24, {0, 0.06f, 0.03f, 1});
        const TerminalRgba edge{0, 0.6f, 0.3f, 0.6f};
        quad(q, 46, H - 66, W - 92, 1, edge);
        quad(q, 46, H - 43, W - 92, 1, edge);
        quad(q, 46, H - 66, 1, 24, edge);
        quad(q, W - 47, H - 66, 1, 24, edge);
        text(">", 50, H - 62, 2, {0, 1, 0.5f, 1});
        // The caret follows the fraction of a second: on at 12.3, off at 12.7.
        const bool caretOn = time - std::floor(time) < 0.5f;
        text(circ.terminalInput + (caretOn ? "_" : " "), 70, H - 62, 2, {0.85f, 1, 0.85f, 1});
    } else if (circ.terminalTab == 1) {
        text("=== FTP INBOX ===", 56, 105, 2, {0.2f, 0.7f, 1, 1});
        quad(q, 56, 128, W - 312, 2, {0.2f, 0.6f, 0.9f, 0.5f});
        if (!comp || comp->inbox.empty()) {
            text("  (no messages)", 56, 134, 2, {0.4f, 0.5f, 0.6f, 1});
        } else {
            const int n = static_cast<int>(comp->inbox.size());
            // The inbox keeps its own offset, so switching tabs does not move the output's scroll
            // position.
            st.terminalListScroll = std::clamp(st.terminalListScroll, 0, std::max(n - inboxRows, 0));
            if (st.terminalViewFlag) {
                // The selection is an index kept apart from the inbox, so it is checked before
                // use; one out of range leaves only the heading.
                if (circ.terminalSelected >= 0 && circ.terminalSelected < n) {
                    const InboxMessage& m = comp->inbox[static_cast<size_t>(circ.terminalSelected)];
                    text("FROM: " + m.from, 56, 134, 2, {0.4f, 0.8f, 1, 1});
                    text("SUBJ: " + m.subject, 56, 153, 2, {0.6f, 0.85f, 1, 1});
                    quad(q, 56, 176, W - 312, 1, {0.2f, 0.5f, 0.8f, 0.5f});
                    // The body's lines from y 181 down, as many as stand above the hint.
                    std::vector<std::string> body = splitLines(m.body);
                    clipLines(body, rowsBefore(181, 19, H - 91));
                    for (size_t k = 0; k < body.size(); ++k)
                        text(cutWithMark(body[k], 55, "~"), 56, 181 + 19 * static_cast<float>(k), 2,
                             {0.8f, 0.9f, 1, 1});
                    text("ESC=back to list", 56, H - 66, 2, {0.3f, 0.5f, 0.6f, 1});
                }
            } else {
                // As with the output, the newest messages stand at the bottom and an offset of 0
                // shows the end of the list.
                const int first = std::max(n - inboxRows - st.terminalListScroll, 0);
                WidgetPanel listPanel = screenWidgetPanel(q, out.text);
                scrollList(listPanel, inboxList, 19.0f * static_cast<float>(first), comp->inbox.size(),
                           [](size_t) { return 19.0f; },
                           [&](size_t i, float y) {
                               const InboxMessage& m = comp->inbox[i];
                               if (static_cast<int>(i) == circ.terminalSelected)
                                   quad(q, 46, y, W - 292, 19, {0.05f, 0.15f, 0.3f, 0.7f});
                               // The number is the message's index in the inbox, counted from 0.
                               // An unread one reads like " * 3. [sender] subject", and the whole
                               // row is cut to 50 characters.
                               const std::string row = std::string(m.read ? "  " : " * ") + std::to_string(i) +
                                                       ". [" + m.from + "] " + m.subject;
                               text(cutWithMark(row, 50, "~"), 56, y, 2,
                                    m.read ? TerminalRgba{0.5f, 0.6f, 0.6f, 1} : TerminalRgba{0.2f, 0.85f, 1, 1});
                           });
                if (inboxRows < n) {
                    // A thin bar beside the list, the thumb the whole width
                    // of its track and as short as the share shown.
                    ScrollBarLook look;
                    look.track[0] = 0, look.track[1] = 0.1f, look.track[2] = 0.2f, look.track[3] = 0.5f;
                    look.thumb = look.lit = {0.2f, 0.6f, 1};
                    look.thumbAlpha = 0.85f;
                    look.inset = look.endInset = look.leastThumb = 0;
                    const float back = static_cast<float>(st.terminalListScroll) / static_cast<float>(n - inboxRows);
                    terminalListBar(listPanel, PmBtn{W - 241, 95, 4, contentH}, inboxRows, n, back, look);
                }
                text("Click msg to read | DEL to delete | ESC=back", 56, H - 66, 2, {0.3f, 0.5f, 0.6f, 1});
            }
        }
    }
    // The tab index can outlast the periphTabs entry it stood for, so it is checked against the
    // size; past the end the content area stays blank.
    if (circ.terminalTab >= 2 && static_cast<size_t>(circ.terminalTab - 2) < circ.periphTabs.size())
        layoutPeriphTabView(circ, circ.periphTabs[static_cast<size_t>(circ.terminalTab - 2)], W, out);
}

// The layout runs before the shader test, so the scroll offsets are clamped even when nothing can
// be drawn.
void drawTerminal(Circuitry& circ, int W, int H, float time) {
    if (!circ.terminalOpen) return;
    Circuitry::ScreenBatches b;
    layoutTerminal(circ, W, H, time, b);
    if (!circ.termShader) return;  // nothing to draw with; the batches just go
    circ.drawScreenBatches(b, W, H);
}

// Returns false only while the window is shut. An open window takes every press, even one outside
// its frame, so true does not mean that something happened.
bool terminalHandleClick(Circuitry& circ, double x, double y, int W, int H) {
    if (!circ.terminalOpen) return false;
    CircuitryScreenState& st = g_circuitryScreenState;
    if (terminalCloseBox(W, H).contains(static_cast<float>(x), static_cast<float>(y))) {
        circ.terminalOpen = false;
        return true;
    }
    if (y >= 72 && y <= 95) {
        // The strip as drawn, laid again to hear the press; the rest of its
        // band takes the press and does nothing.
        Circuitry::TermBatch shapes, glyphs;
        WidgetPanel tabs = screenWidgetPanel(shapes, glyphs);
        tabs.pointer = PointerState{static_cast<float>(x), static_cast<float>(y), true};
        const int i = terminalTabStrip(tabs, circ, W);
        if (i < 0) return true;
        // The tab becomes current before pressPeriphTab runs. That call is made on each press of
        // such a tab, also when it was already the current one.
        circ.terminalTab = i;
        if (i >= 2) circ.pressPeriphTab(circ.periphTabs[static_cast<size_t>(i - 2)]);
        return true;
    }
    const float Wf = static_cast<float>(W), Hf = static_cast<float>(H);
    // Throwaway buffers: the bar and the list are laid again only to learn what the pointer hit,
    // and none of this is drawn.
    std::vector<float> pressShapes, pressGlyphs;
    WidgetPanel pressed{pressShapes, pressGlyphs, PointerState{static_cast<float>(x), static_cast<float>(y), true}};
    if (circ.terminalTab == 0) {
        const int n = static_cast<int>(circ.terminalLines.size());
        const int rows = terminalRowsShown(terminalLineList(Wf, Hf));
        const double contentH = H - 167;
        // With every line in view there is nothing to scroll, and the return keeps n - rows above
        // 0 for the division that follows.
        if (rows >= n) return true;
        const float back = static_cast<float>(st.terminalScroll) / static_cast<float>(n - rows);
        const float asked = terminalListBar(pressed, terminalLineBarTrack(Wf, Hf), rows, n, back, terminalLineBarLook());
        // The answer is a share of the hidden lines: 0.25 with 100 lines and 28 rows asks for 18
        // of 72 lines back. A negative answer means the press missed the bar, and the text area is
        // tried instead.
        if (asked >= 0.0f) {
            // The bar centres its thumb under the press.
            st.terminalScroll = std::clamp(static_cast<int>(std::lround(asked * static_cast<float>(n - rows))), 0, n - rows);
        } else if (x >= 36 && x <= W - 250 && y >= 95 && y <= H - 72) {
            // A press in the upper half of the text pages back by a full view, one in the lower
            // half pages towards the newest lines.
            if (y < 95 + contentH / 2)
                st.terminalScroll = std::min(st.terminalScroll + rows, n - rows);
            else
                st.terminalScroll = std::max(st.terminalScroll - rows, 0);
        }
        return true;
    }
    if (circ.terminalTab == 1 && !st.terminalViewFlag) {
        auto it = circ.computers.find(circ.terminalPos);
        if (it == circ.computers.end() || it->second.inbox.empty()) return true;
        std::vector<InboxMessage>& inbox = it->second.inbox;
        const int n = static_cast<int>(inbox.size());
        const ScrollListLayout list = terminalInboxList(Wf, Hf);
        // Must be the same sum as in layoutTerminal, or a press would pick a different message
        // from the one drawn under it.
        const int first = std::max(n - terminalRowsShown(list) - st.terminalListScroll, 0);
        // The drawing callback is empty because only the index of the pressed row is wanted; it is
        // negative when no row was hit.
        const int index = scrollList(pressed, list, 19.0f * static_cast<float>(first), inbox.size(),
                                     [](size_t) { return 19.0f; }, [](size_t, float) {});
        if (index < 0) return true;
        // The first press on a message selects it, and a second press on the same one opens it and
        // marks it read, which lowers the unread count on the FTP tab at the next layout.
        if (index == circ.terminalSelected) {
            st.terminalViewFlag = true;
            inbox[static_cast<size_t>(index)].read = true;
        } else {
            circ.terminalSelected = index;
        }
    }
    // Presses in an open message or in the content of a periphTabs tab end here, taken without
    // effect.
    return true;
}
