// The computer terminal's window without a GL context: its layout, clicks
// and keys; the peripheral panel's presses, and the lamp and lever switch
// the panel and the tabs share.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "circuitry/circuitry_fixture.h"
#include "circuitry/screen_batches.h"
#include "ui/circuitry/circuitry_screen_state.h"
#include "ui/circuitry/blueprint_editor_screen.h"
#include "ui/circuitry/periph_panel.h"
#include "ui/circuitry/script_editor_screen.h"
#include "ui/circuitry/terminal_keys.h"
#include "ui/circuitry/terminal_screen.h"

namespace {
struct TerminalScreen : CircuitryTest {
    Circuitry::ScreenBatches b;
    void openOn(glm::ivec3 pos) {
        c.terminalOpen = true;
        c.terminalPos = pos;
    }
    void layout(int W, int H, float time = 0.25f) {
        b = {};
        layoutTerminal(c, W, H, time, b);
    }
    std::vector<float> tabWidths() {
        std::vector<float> w;
        for (const QuadSeen& q : quadsOf(b.frame))
            if (q.y == 72 && q.h == 21) w.push_back(q.w + 1);
        return w;
    }
    // The output rows: runs at x = 46 in the content area.
    std::vector<TextRun> outputRows(int H) {
        std::vector<TextRun> rows;
        for (const TextRun& t : textOf(b.text))
            if (t.x == 46 && t.y >= 100 && t.y < H - 72) rows.push_back(t);
        return rows;
    }
    void addTabs(int n) {
        for (int i = 0; i < n; ++i) c.periphTabs.push_back({"LAMP-" + std::to_string(i + 1), "lamp", {i, 0, 0}, B_COPPER_LAMP});
    }
};
}  // namespace

TEST_F(TerminalScreen, TabStripAndRowsAtBothSizes) {
    openOn({0, 10, 0});
    for (auto [W, H, tabs, rows] : {std::tuple{1280, 720, 0, 28}, {1280, 720, 3, 28}, {640, 360, 0, 9}, {640, 360, 3, 9}}) {
        c.periphTabs.clear();
        addTabs(tabs);
        c.terminalLines.assign(40, "line");
        g_circuitryScreenState.terminalScroll = 0;
        layout(W, H);
        const auto widths = tabWidths();
        ASSERT_EQ(widths.size(), static_cast<size_t>(2 + tabs)) << W;
        for (float w : widths) EXPECT_FLOAT_EQ(w, (W - 72.0f) / static_cast<float>(2 + tabs)) << W << " " << tabs;
        EXPECT_EQ(outputRows(H).size(), static_cast<size_t>(rows)) << W;
    }
}

// Every output row, its band (a command's or an error's) and its text, stands
// inside the content area and clear of the scroll bar, at any height: before,
// the last row's band ran past the area's lower edge (at 720 onto the input
// bar's rule), at some heights its text too, and a full line ran under the
// bar into the system panel.
TEST_F(TerminalScreen, OutputRowsStayInsideTheContentArea) {
    openOn({0, 10, 0});
    for (int H : {720, 710, 547, 551, 800, 360}) {
        const float W = 1280;
        c.terminalLines.assign(60, "> " + std::string(200, 'x'));
        g_circuitryScreenState.terminalScroll = 0;
        layout(1280, H);
        const auto rows = outputRows(H);
        EXPECT_EQ(rows.size(), static_cast<size_t>((H - 171) / 19)) << H;
        for (const TextRun& t : rows) {
            EXPECT_GE(t.y, 95) << H;
            EXPECT_LE(t.y + 16, H - 72.0f) << H;
            EXPECT_LE(t.x + t.cell * static_cast<float>(t.text.size()), W - 248) << H;
        }
        size_t bands = 0;
        for (const QuadSeen& q : quadsOf(b.solid)) {
            if (q.x != 36 || q.h != 19) continue;
            ++bands;
            EXPECT_GE(q.y, 95) << H;
            EXPECT_LE(q.y + q.h, H - 72.0f) << H;
        }
        EXPECT_EQ(bands, rows.size()) << H;
    }
}

TEST_F(TerminalScreen, LongLinesAreCutWithATilde) {
    openOn({0, 10, 0});
    // From x 46 up to the scroll bar's place (1280 - 248).
    const size_t m = (1280 - 248 - 46) / 16;
    c.terminalLines = {std::string(m, 'a'), std::string(m + 1, 'b')};
    layout(1280, 720);
    const auto rows = outputRows(720);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, std::string(m, 'a'));
    EXPECT_EQ(rows[1].text, std::string(m - 1, 'b').append(1, '~'));
}

TEST_F(TerminalScreen, LineClasses) {
    openOn({0, 10, 0});
    struct Case {
        const char* line;
        bool background;
        float r, g, b;
    } cases[] = {
        {"> ping", true, 0.3f, 1, 0.55f},
        {"$ ls", true, 0.3f, 1, 0.55f},
        {"   ERROR: host unreachable", true, 1, 0.3f, 0.3f},
        {"an error here", true, 1, 0.3f, 0.3f},
        {"=====", false, 0, 0.75f, 0.42f},
        {" - item", false, 0.55f, 0.75f, 0.6f},
        {" -", false, 0.75f, 0.88f, 0.75f},
        {"plain", false, 0.75f, 0.88f, 0.75f},
    };
    for (const Case& k : cases) {
        c.terminalLines = {k.line};
        layout(1280, 720);
        const auto rows = outputRows(720);
        ASSERT_EQ(rows.size(), 1u) << k.line;
        EXPECT_FLOAT_EQ(rows[0].r, k.r) << k.line;
        EXPECT_FLOAT_EQ(rows[0].g, k.g) << k.line;
        EXPECT_FLOAT_EQ(rows[0].b, k.b) << k.line;
        bool band = false;
        for (const QuadSeen& q : quadsOf(b.solid))
            if (q.x == 36 && q.y == 99 && q.h == 19) band = true;
        EXPECT_EQ(band, k.background) << k.line;
    }
}

TEST_F(TerminalScreen, ScrollIsClampedByTheDraw) {
    openOn({0, 10, 0});
    c.terminalLines.assign(30, "x");
    for (auto [set, want] : {std::pair{1000, 30 - 9}, {-5, 0}, {7, 7}}) {
        g_circuitryScreenState.terminalScroll = set;
        layout(640, 360);
        EXPECT_EQ(g_circuitryScreenState.terminalScroll, want) << set;
    }
}

TEST_F(TerminalScreen, SystemInfoAndNetworkList) {
    openOn({0, 10, 0});
    layout(1280, 720);
    auto runs = textOf(b.text);
    const float vx = 1280 - 156;
    for (auto [y, want] : {std::pair{130.0f, "none"}, {150.0f, "0"}, {170.0f, "0 new"}, {190.0f, "0/27"}, {210.0f, "0"}}) {
        const TextRun* t = runAt(runs, vx, y);
        ASSERT_TRUE(t) << y;
        EXPECT_EQ(t->text, want);
    }
    ASSERT_TRUE(runAt(runs, 1280 - 226, 259));
    EXPECT_EQ(runAt(runs, 1280 - 226, 259)->text, " (alone)");
    ASSERT_TRUE(runWith(runs, "FTP"));

    // A computer with seven others on its network: five are listed.
    for (int x = 0; x < 8; ++x) place({x, 10, 0}, B_COMPUTER_BLOCK);
    ComputerData& me = c.computers.at({0, 10, 0});
    me.files["a"] = {};
    me.files["b"] = {};
    me.inbox = {{"", "x", "s", "", 0, false}, {"", "y", "t", "", 0, true}, {"", "z", "u", "", 0, false}};
    me.inventory[3] = {5, 2};
    me.inventory[4] = {6, 0};
    c.terminalIp = me.ip;
    layout(1280, 720);
    runs = textOf(b.text);
    EXPECT_EQ(runAt(runs, vx, 130)->text, me.ip);
    EXPECT_EQ(runAt(runs, vx, 150)->text, "2");
    EXPECT_EQ(runAt(runs, vx, 170)->text, "2 new");
    EXPECT_EQ(runAt(runs, vx, 190)->text, "1/27");
    EXPECT_EQ(runAt(runs, vx, 210)->text, "1");
    int listed = 0;
    for (const TextRun& t : runs)
        if (t.x == 1280 - 226 && t.y >= 259 && t.y < 720 - 98 && t.text.rfind(" 192.168.1.", 0) == 0) ++listed;
    EXPECT_EQ(listed, 5);
    EXPECT_FALSE(runWith(runs, " (alone)"));
    EXPECT_TRUE(runWith(runs, "FTP [2]"));
}

TEST_F(TerminalScreen, FtpViews) {
    place({0, 10, 0}, B_COMPUTER_BLOCK);
    openOn({0, 10, 0});
    c.terminalTab = 1;
    layout(1280, 720);
    EXPECT_TRUE(runWith(textOf(b.text), "  (no messages)"));

    ComputerData& me = c.computers.at({0, 10, 0});
    me.inbox = {{"", "alice", "hello", "line one\nline two", 0, false}, {"", "bob", "re", "x", 0, true}};
    layout(1280, 720);
    auto runs = textOf(b.text);
    ASSERT_TRUE(runAt(runs, 56, 134));
    EXPECT_EQ(runAt(runs, 56, 134)->text, " * 0. [alice] hello");
    EXPECT_EQ(runAt(runs, 56, 153)->text, "  1. [bob] re");
    EXPECT_TRUE(runWith(runs, "Click msg to read | DEL to delete | ESC=back"));

    c.terminalSelected = 0;
    g_circuitryScreenState.terminalViewFlag = true;
    layout(1280, 720);
    runs = textOf(b.text);
    EXPECT_EQ(runAt(runs, 56, 134)->text, "FROM: alice");
    EXPECT_EQ(runAt(runs, 56, 153)->text, "SUBJ: hello");
    EXPECT_EQ(runAt(runs, 56, 181)->text, "line one");
    EXPECT_EQ(runAt(runs, 56, 200)->text, "line two");
    EXPECT_TRUE(runWith(runs, "ESC=back to list"));

    // Out of range: the title and the rule only.
    c.terminalSelected = 5;
    layout(1280, 720);
    runs = textOf(b.text);
    EXPECT_TRUE(runWith(runs, "=== FTP INBOX ==="));
    EXPECT_FALSE(runAt(runs, 56, 134));
    EXPECT_FALSE(runWith(runs, "ESC=back to list"));
}

TEST_F(TerminalScreen, APressPicksTheTabDrawnUnderItAndADividerTheTabBeforeIt) {
    openOn({0, 10, 0});
    addTabs(3);
    for (auto [W, H] : {std::pair{1280, 720}, {640, 360}}) {
        c.terminalTab = 0;
        layout(W, H);
        // The tabs as drawn: their fills 21 high at y 72.
        std::vector<QuadSeen> drawn;
        for (const QuadSeen& q : quadsOf(b.frame))
            if (q.y == 72 && q.h == 21) drawn.push_back(q);
        ASSERT_EQ(drawn.size(), 5u) << W;
        struct Case {
            const char* what;
            float dx;  // from the tab's left edge, in its widths; past 1: the divider after it
            float y;
            int delta;  // the tab picked, from this one; -9: none
        };
        const float divider = 1.0f + 0.5f / drawn[0].w;
        const Case cases[] = {
            {"centre", 0.5f, 82.5f, 0},         {"left edge", 0, 82.5f, 0},
            {"the divider after it", divider, 82.5f, 0}, {"the underline's row", 0.5f, 94, 0},
            {"the strip's top", 0.5f, 72, 0},   {"the title bar's rule above", 0.5f, 71, -9},
        };
        for (int i = 0; i < 5; ++i)
            for (const Case& k : cases) {
                // Tab 1 current, so that a pick of the peripherals' tabs
                // shows; a peripheral pick presses its device too, harmless here.
                c.terminalTab = i == 1 ? 0 : 1;
                const int before = c.terminalTab;
                const QuadSeen& t = drawn[static_cast<size_t>(i)];
                EXPECT_TRUE(terminalHandleClick(c, t.x + k.dx * t.w, k.y, W, H));
                EXPECT_EQ(c.terminalTab, k.delta == -9 ? before : i + k.delta) << W << ", tab " << i << ", " << k.what;
            }
        // Past the last divider: the window's edge, no tab.
        c.terminalTab = 1;
        terminalHandleClick(c, static_cast<double>(W) - 36, 82.5, W, H);
        EXPECT_EQ(c.terminalTab, 1) << W;
    }
}

TEST_F(TerminalScreen, EveryTabLabelStaysOnItsTab) {
    openOn({0, 10, 0});
    struct Case {
        const char* what;
        int W, H;
        int lamps;             // peripheral tabs "LAMP-1" ...
        std::string camera;    // and a camera's own name, when not empty
        const char* cutStart;  // the start of a label cut with "...", or null
    };
    const Case cases[] = {
        // A camera's name longer than its tab is wide ran over its neighbours.
        {"a long camera name", 640, 360, 1, std::string(40, 'W'), "WWW"},
        // On the small mirror with many tabs, TERMINAL began left of the window's frame.
        {"many tabs on the mirror", 640, 360, 9, "", "TER"},
        {"a few tabs", 1280, 720, 3, "", nullptr},
    };
    for (const Case& k : cases) {
        c.periphTabs.clear();
        if (!k.camera.empty()) c.periphTabs.push_back({k.camera, "camera", {50, 0, 0}, B_CAMERA});
        addTabs(k.lamps);
        layout(k.W, k.H);
        std::vector<QuadSeen> drawn;
        for (const QuadSeen& q : quadsOf(b.frame))
            if (q.y == 72 && q.h == 21) drawn.push_back(q);
        ASSERT_EQ(drawn.size(), 2 + c.periphTabs.size()) << k.what;
        std::vector<bool> labelled(drawn.size(), false);
        bool cut = false;
        for (const TextRun& t : textOf(b.text)) {
            if (t.y != 78.5f) continue;
            // On one tab, wholly.
            const float right = t.x + t.cell * static_cast<float>(t.text.size());
            bool onATab = false;
            for (size_t i = 0; i < drawn.size(); ++i)
                if (t.x >= drawn[i].x && right <= drawn[i].x + drawn[i].w) onATab = labelled[i] = true;
            EXPECT_TRUE(onATab) << k.what << ": \"" << t.text << "\" at " << t.x;
            if (k.cutStart && t.text.rfind(k.cutStart, 0) == 0) cut = t.text.size() > 3 && t.text.substr(t.text.size() - 3) == "...";
        }
        EXPECT_EQ(std::count(labelled.begin(), labelled.end(), true), static_cast<long>(drawn.size())) << k.what;
        EXPECT_EQ(cut, k.cutStart != nullptr) << k.what;
    }
}

TEST_F(TerminalScreen, Clicks) {
    openOn({0, 10, 0});
    // The tab strip: left of the first tab (over the window's glow, where it
    // once still picked tab 0) no tab is picked, but the press is taken;
    // y = 95 is the strip.
    addTabs(3);
    c.terminalTab = 4;
    EXPECT_TRUE(terminalHandleClick(c, 30, 80, 1280, 720));
    EXPECT_EQ(c.terminalTab, 4) << "left of the first tab";
    const float tabW = (1280 - 72) / 5.0f;
    EXPECT_TRUE(terminalHandleClick(c, 36 + tabW * 1.5, 95, 1280, 720));
    EXPECT_EQ(c.terminalTab, 1);
    terminalHandleClick(c, 36 - tabW * 1.5, 80, 1280, 720);
    EXPECT_EQ(c.terminalTab, 1) << "further left nothing is selected";

    // 30 lines, 20 rows (H = 551): the upper half pages back to n - rows,
    // and so does the top of the scroll bar.
    c.periphTabs.clear();
    c.terminalTab = 0;
    c.terminalLines.assign(30, "x");
    const int H = 171 + 20 * 19;
    g_circuitryScreenState.terminalScroll = 0;
    terminalHandleClick(c, 200, 100, 1280, H);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 10);
    g_circuitryScreenState.terminalScroll = 0;
    terminalHandleClick(c, 1280 - 240, 96, 1280, H);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 10) << "the top of the bar: the oldest lines";
    terminalHandleClick(c, 1280 - 240, H - 73, 1280, H);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 0) << "its bottom: the newest";
    // The thumb (20 of 30 lines: 256 of the 384-pixel track) centred under
    // the press: 66 of its 128 pixels of travel from the bottom.
    terminalHandleClick(c, 1280 - 240, 95 + 190, 1280, H);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 5);
    // Beside the bar, over the system panel, a press scrolls nothing.
    terminalHandleClick(c, 1280 - 230, 96, 1280, H);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 5);
    terminalHandleClick(c, 200, H - 80, 1280, H);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 0);

    // Two clicks on an inbox row: select, then open and mark read.
    c.computers[{0, 10, 0}].inbox = {{"", "a", "s", "b", 0, false}, {"", "b", "t", "c", 0, false}};
    c.terminalTab = 1;
    terminalHandleClick(c, 400, 155, 1280, 720);
    EXPECT_EQ(c.terminalSelected, 1);
    EXPECT_FALSE(g_circuitryScreenState.terminalViewFlag);
    // Beside the list, over the system panel, a press picks no message.
    terminalHandleClick(c, 1280 - 200, 140, 1280, 720);
    EXPECT_EQ(c.terminalSelected, 1);
    terminalHandleClick(c, 400, 160, 1280, 720);
    EXPECT_TRUE(g_circuitryScreenState.terminalViewFlag);
    const auto& inbox = c.computers[glm::ivec3(0, 10, 0)].inbox;
    EXPECT_TRUE(inbox[1].read);
    EXPECT_FALSE(inbox[0].read);

    // The close box; a closed window takes no click.
    EXPECT_TRUE(terminalHandleClick(c, 1280 - 60, 50, 1280, 720));
    EXPECT_FALSE(c.terminalOpen);
    EXPECT_FALSE(terminalHandleClick(c, 1280 - 60, 50, 1280, 720));
}

TEST_F(TerminalScreen, KeysAndDelete) {
    place({0, 10, 0}, B_COMPUTER_BLOCK);
    openOn({0, 10, 0});
    c.terminalLines.assign(50, "x");
    c.terminalInput = "ab";
    terminalScreenKey(c, GLFW_KEY_BACKSPACE, GLFW_PRESS, 0);
    EXPECT_EQ(c.terminalInput, "a");
    terminalScreenKey(c, GLFW_KEY_UP, GLFW_PRESS, 0);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 0) << "Up scrolls only while the input line is empty";
    c.terminalInput.clear();
    terminalScreenKey(c, GLFW_KEY_UP, GLFW_REPEAT, 0);
    terminalScreenKey(c, GLFW_KEY_PAGE_UP, GLFW_PRESS, 0);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 11);
    terminalScreenKey(c, GLFW_KEY_PAGE_DOWN, GLFW_PRESS, 0);
    terminalScreenKey(c, GLFW_KEY_PAGE_DOWN, GLFW_PRESS, 0);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 0);
    terminalScreenKey(c, GLFW_KEY_HOME, GLFW_PRESS, 0);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 50);
    terminalScreenKey(c, GLFW_KEY_END, GLFW_PRESS, 0);
    EXPECT_EQ(g_circuitryScreenState.terminalScroll, 0);

    // Delete erases the selected message; Escape closes the message, then the window.
    auto& inbox = c.computers[{0, 10, 0}].inbox;
    inbox = {{"", "a", "s", "", 0, false}, {"", "b", "t", "", 0, false}};
    c.terminalTab = 1;
    c.terminalSelected = 0;
    g_circuitryScreenState.terminalViewFlag = true;
    terminalScreenKey(c, GLFW_KEY_DELETE, GLFW_PRESS, 0);
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].from, "b");
    EXPECT_EQ(c.terminalSelected, -1);
    EXPECT_FALSE(g_circuitryScreenState.terminalViewFlag);
    terminalScreenKey(c, GLFW_KEY_DELETE, GLFW_PRESS, 0);
    EXPECT_EQ(inbox.size(), 1u) << "nothing selected: nothing erased";
    g_circuitryScreenState.terminalViewFlag = true;
    terminalScreenKey(c, GLFW_KEY_ESCAPE, GLFW_PRESS, 0);
    EXPECT_FALSE(g_circuitryScreenState.terminalViewFlag);
    EXPECT_TRUE(c.terminalOpen);
    terminalScreenKey(c, GLFW_KEY_ESCAPE, GLFW_PRESS, 0);
    EXPECT_FALSE(c.terminalOpen);
}

TEST_F(CircuitryTest, PanelClicks) {
    const int W = 1280, H = 720;
    const double px = (W - 360) * 0.5, py = (H - 420) * 0.5;
    EXPECT_FALSE(periphUIHandleClick(c, px + 10, py + 10, W, H));

    // The action area of each kind.
    place({0, 10, 0}, B_BUTTON_BLOCK);
    c.tryOpenPeriphUI({0, 10, 0}, B_BUTTON_BLOCK);
    EXPECT_TRUE(periphUIHandleClick(c, px + 100, py + 200, W, H));
    EXPECT_EQ(c.buttonTimers.at({0, 10, 0}), 1.0f);
    place({3, 10, 0}, B_TRIGGER_BLOCK);
    place({4, 10, 0}, B_COPPER_WIRE);
    c.tryOpenPeriphUI({3, 10, 0}, B_TRIGGER_BLOCK);
    periphUIHandleClick(c, px + 80, py + 216, W, H);
    EXPECT_EQ(kind({4, 10, 0}), B_COPPER_WIRE_LIT);
    place({8, 10, 0}, B_HANDYCAM);
    c.handycams[glm::ivec3(8, 10, 0)].name = "HC-001";
    c.tryOpenPeriphUI({8, 10, 0}, B_HANDYCAM);
    periphUIHandleClick(c, px + 280, py + 180, W, H);
    EXPECT_TRUE(c.handycams.at({8, 10, 0}).recording);
    c.tryOpenPeriphUI({4, 10, 0}, B_COPPER_WIRE_LIT);
    EXPECT_TRUE(periphUIHandleClick(c, px + 100, py + 200, W, H));
    EXPECT_EQ(kind({4, 10, 0}), B_COPPER_WIRE_LIT) << "a wire has no action";

    // Inside does nothing; the close box and a click outside close; every click is used.
    EXPECT_TRUE(periphUIHandleClick(c, px + 5, py + 400, W, H));
    EXPECT_TRUE(c.periphOpen);
    EXPECT_TRUE(periphUIHandleClick(c, px + 340, py + 20, W, H));
    EXPECT_FALSE(c.periphOpen);
    c.periphOpen = true;
    EXPECT_TRUE(periphUIHandleClick(c, px - 1, py, W, H));
    EXPECT_FALSE(c.periphOpen);
}

// The peripheral panel's title is cut with "..." before its close box: a
// handycam's name (from the world's records, of any length) ran under the box
// and past the panel's right edge. What fits is drawn whole.
TEST_F(CircuitryTest, PeripheralTitleEndsBeforeTheCloseBox) {
    const struct {
        const char* what;
        std::string name;
        std::string shown;  // the title as drawn
    } cases[] = {
        {"a numbered handycam", "HC-001", "HANDYCAM  HC-001"},
        {"a name that just fits", std::string(16, 'N'), "HANDYCAM  " + std::string(16, 'N')},
        {"one character too long", std::string(17, 'N'), "HANDYCAM  " + std::string(13, 'N') + "..."},
        {"a record's long name", std::string(300, 'Q'), "HANDYCAM  " + std::string(13, 'Q') + "..."},
    };
    const glm::ivec3 pos{8, 10, 0};
    for (auto [W, H] : {std::pair{1280, 720}, {1120, 710}, {1920, 1080}}) {
        const PmBtn close = periphCloseBox(W, H);
        const float px = (static_cast<float>(W) - 360) * 0.5f, py = (static_cast<float>(H) - 420) * 0.5f;
        for (const auto& t : cases) {
            c.handycams[pos].name = t.name;
            c.periphOpen = true;
            c.periphPos = pos;
            c.periphType = B_HANDYCAM;
            Circuitry::ScreenBatches b;
            layoutPeriphUI(c, W, H, b);
            const std::vector<TextRun> runs = textOf(b.text);
            const TextRun* title = runAt(runs, px + 14, py + 14);
            ASSERT_NE(title, nullptr) << t.what << " at " << W;
            EXPECT_EQ(title->text, t.shown) << t.what << " at " << W;
            EXPECT_LE(title->x + title->cell * static_cast<float>(title->text.size()), close.x)
                << t.what << " at " << W;
        }
    }
}

// The lamp and lever table, run through the panel and through the tabs:
// the same blocks, timers and lever states either way.
TEST(CircuitrySwitches, PanelAndTabsAgree) {
    struct Step {
        const char* what;
        int device;  // 0 the lever, 1 the lamp by the lever, 2 the lone lamp
    };
    const Step steps[] = {{"lever on", 0}, {"lamp lit by it off", 1}, {"lever off", 0}, {"lever on", 0},
                          {"lone lamp on", 2}, {"lone lamp off", 2}, {"lone lamp on", 2}, {"lever off", 0}};
    struct Seen {
        BlockType lever, lamp, lone, wire;
        bool leverOn, lampTimer, loneTimer;
    };
    auto run = [&](bool viaPanel) {
        Circuitry c;
        c.nowMs = [] { return int64_t{1}; };
        const glm::ivec3 comp{0, 10, 0}, wire{1, 10, 0}, lever{2, 10, 0}, wire2{3, 10, 0}, lamp{4, 10, 0},
            lone{-2, 10, 0}, cam{-1, 10, 0};
        // The lone lamp shares the network through a camera, which carries no signal.
        for (auto [p, t] : {std::pair{comp, B_COMPUTER_BLOCK}, {wire, B_COPPER_WIRE}, {lever, B_LEVER_BLOCK},
                            {wire2, B_COPPER_WIRE}, {lamp, B_COPPER_LAMP}, {cam, B_CAMERA}, {lone, B_COPPER_LAMP}})
            c.notifyBlockPlaced(p, t);
        c.terminalOpen = true;
        c.terminalPos = comp;
        c.terminalIp = c.computers.at(comp).ip;
        c.rebuildPeriphTabs();
        const glm::ivec3 where[3] = {lever, lamp, lone};
        std::vector<Seen> seen;
        for (const Step& s : steps) {
            const glm::ivec3 p = where[s.device];
            if (viaPanel) {
                c.tryOpenPeriphUI(p, c.blockTypes.at(p) == B_LEVER_ACTIVE ? B_LEVER_BLOCK : c.blockTypes.at(p));
                periphUIHandleClick(c, 640, 360 - 210 + 190, 1280, 720);
            } else {
                size_t k = 0;
                while (c.periphTabs[k].pos != p) ++k;
                const float tabW = (1280 - 72) / static_cast<float>(2 + c.periphTabs.size());
                terminalHandleClick(c, 36 + tabW * (static_cast<float>(k) + 2.5f), 80, 1280, 720);
            }
            auto st = c.leverStates.find(lever);
            seen.push_back({c.blockTypes.at(lever), c.blockTypes.at(lamp), c.blockTypes.at(lone), c.blockTypes.at(wire2),
                            st != c.leverStates.end() && st->second, c.activationTimers.count(lamp) > 0,
                            c.activationTimers.count(lone) > 0});
        }
        return seen;
    };
    const auto panel = run(true), tabs = run(false);
    ASSERT_EQ(panel.size(), tabs.size());
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_EQ(panel[i].lever, tabs[i].lever) << steps[i].what;
        EXPECT_EQ(panel[i].lamp, tabs[i].lamp) << steps[i].what;
        EXPECT_EQ(panel[i].lone, tabs[i].lone) << steps[i].what;
        EXPECT_EQ(panel[i].wire, tabs[i].wire) << steps[i].what;
        EXPECT_EQ(panel[i].leverOn, tabs[i].leverOn) << steps[i].what;
        EXPECT_EQ(panel[i].lampTimer, tabs[i].lampTimer) << steps[i].what;
        EXPECT_EQ(panel[i].loneTimer, tabs[i].loneTimer) << steps[i].what;
    }
    // And what they agree on is the sound behaviour.
    EXPECT_EQ(panel[0].lever, B_LEVER_ACTIVE);
    EXPECT_EQ(panel[0].lamp, B_COPPER_LAMP_LIT);
    EXPECT_EQ(panel[1].lamp, B_COPPER_LAMP) << "TURN OFF turns a lit lamp off";
    EXPECT_FALSE(panel[1].lampTimer);
    EXPECT_EQ(panel[2].lever, B_LEVER_BLOCK) << "a lever switched from a tab changes its block";
    EXPECT_EQ(panel[2].wire, B_COPPER_WIRE) << "and its wires";
    EXPECT_EQ(panel[4].lone, B_COPPER_LAMP_LIT);
    EXPECT_EQ(panel[5].lone, B_COPPER_LAMP);
    EXPECT_EQ(panel[7].lever, B_LEVER_BLOCK);
}

// Each circuitry screen's close box: the red box and its "X" are drawn where
// the press that shuts the screen is taken, out to its edges and no further.
TEST_F(CircuitryTest, EachScreensCloseBoxShutsItWhereItIsDrawn) {
    constexpr int W = 1280, H = 720;
    struct Screen {
        const char* what;
        ScreenFlag Circuitry::*open;
        std::function<PmBtn()> box;
        std::function<void(Circuitry::ScreenBatches&)> layout;
        std::function<void(double, double)> press;
        float red;
    };
    const Screen screens[] = {
        {"terminal", &Circuitry::terminalOpen, [] { return terminalCloseBox(W, H); },
         [&](Circuitry::ScreenBatches& b) { layoutTerminal(c, W, H, 0.25f, b); },
         [&](double x, double y) { terminalHandleClick(c, x, y, W, H); }, 0.55f},
        {"peripheral panel", &Circuitry::periphOpen, [] { return periphCloseBox(W, H); },
         [&](Circuitry::ScreenBatches& b) { layoutPeriphUI(c, W, H, b); },
         [&](double x, double y) { periphUIHandleClick(c, x, y, W, H); }, 0.55f},
        {"script editor", &Circuitry::editorOpen, [] { return scriptIDELayout(W, H).close(); },
         [&](Circuitry::ScreenBatches& b) { layoutScriptIDE(c, W, H, 0.25f, b); },
         [&](double x, double y) { scriptIDEClick(c, x, y, W, H); }, 0.6f},
        {"blueprint editor", &Circuitry::blueprintOpen, [&] { return blueprintLayout(c, W, H).close(); },
         [&](Circuitry::ScreenBatches& b) { layoutBlueprintEditor(c, W, H, 0.25f, b); },
         [&](double x, double y) { bpEditorClick(c, x, y, W, H); }, 0.6f},
    };
    const struct {
        const char* what;
        float fx, fy;  // share of the box's width and height; past 0..1 lies outside
        float dx, dy;  // then nudged by this
        bool shuts;
    } presses[] = {
        {"top-left corner", 0, 0, 0, 0, true},     {"bottom-right corner", 1, 1, 0, 0, true},
        {"middle", 0.5f, 0.5f, 0, 0, true},        {"just left", 0, 0.5f, -0.5f, 0, false},
        {"just right", 1, 0.5f, 0.5f, 0, false},   {"just above", 0.5f, 0, 0, -0.5f, false},
        {"just below", 0.5f, 1, 0, 0.5f, false},
    };
    for (const Screen& s : screens) {
        c.*s.open = true;
        const PmBtn x = s.box();
        Circuitry::ScreenBatches b;
        s.layout(b);
        std::vector<QuadSeen> quads = quadsOf(b.frame);
        for (const QuadSeen& q : quadsOf(b.solid)) quads.push_back(q);
        const bool drawn = std::any_of(quads.begin(), quads.end(), [&](const QuadSeen& q) {
            return q.x == x.x && q.y == x.y && q.w == x.w && q.h == x.h && q.r == s.red;
        });
        EXPECT_TRUE(drawn) << s.what;
        bool marked = false;
        for (const TextRun& t : textOf(b.text))
            if (t.text == "X" && t.x >= x.x && t.x + t.cell <= x.x + x.w && t.y >= x.y && t.y + t.cell <= x.y + x.h)
                marked = true;
        EXPECT_TRUE(marked) << s.what;
        for (const auto& p : presses) {
            c.*s.open = true;
            s.press(x.x + p.fx * x.w + p.dx, x.y + p.fy * x.h + p.dy);
            EXPECT_EQ(static_cast<bool>(c.*s.open), !p.shuts) << s.what << ", " << p.what;
        }
        c.*s.open = false;
    }
}
