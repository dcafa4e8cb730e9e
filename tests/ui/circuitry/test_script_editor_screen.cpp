// The Script Terminal editor's layout and clicks, drawn into batches
// without GL: its panel, the view that follows the cursor, the buttons and
// the lower box. Its key model and the runner: tests/circuitry.
#include <cmath>
#include <string>
#include <vector>

#include "circuitry/screen_batches.h"
#include "circuitry/script_terminal_fixture.h"
#include "ui/circuitry/script_editor_screen.h"

namespace {

using Editor = ScriptTerminalTest;

}  // namespace

TEST_F(Editor, PanelGeometry) {
    struct Case {
        int w, h;
        float W, H, px, py;
        int visible;
    };
    for (const Case& k : {Case{1920, 1080, 860, 680, 530, 200, 43}, Case{800, 600, 736, 528, 32, 36, 32}}) {
        const ScriptIDELayout l = scriptIDELayout(k.w, k.h);
        EXPECT_FLOAT_EQ(l.W, k.W) << k.w;
        EXPECT_FLOAT_EQ(l.H, k.H) << k.w;
        EXPECT_FLOAT_EQ(l.px, k.px) << k.w;
        EXPECT_FLOAT_EQ(l.py, k.py) << k.w;
        EXPECT_EQ(l.visibleLines, k.visible) << k.w;
    }
}

TEST_F(Editor, TheViewFollowsTheCursor) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) lines.push_back("print " + std::to_string(i));
    setText(lines);
    c.editorCursorLine = 60;
    c.editorLineText = lines[60];
    EXPECT_EQ(scriptIDEFirstLine(c, 43), 18);
    Circuitry::ScreenBatches b;
    layoutScriptIDE(c, 1920, 1080, 0.0f, b);
    const auto text = textOf(b.text);
    // Line 19 is the first shown and line 61, with the caret, the last.
    const TextRun* top = runAt(text, 532, 234);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->text, " 19");
    const TextRun* last = runAt(text, 570, 234 + 14 * 42);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text, "print 60_");
    EXPECT_FALSE(runWith(text, " 62"));
    // A press in the second visible row selects line 19 (index 19 from 18).
    scriptIDEClick(c, 600, 232 + 14 + 3, 1920, 1080);
    EXPECT_EQ(c.editorCursorLine, 19);
    EXPECT_EQ(c.editorLineText, "print 19");
}

// A press on the code pane picks the line drawn under it: rows are drawn
// 14 high from 2 under the pane's top. Before, the press counted rows from
// the pane's top, so a row's last two pixels picked the line below it, and
// the strip under the last whole row picked a line not shown.
TEST_F(Editor, APressPicksTheLineDrawnUnderIt) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) lines.push_back("print " + std::to_string(i));
    const ScriptIDELayout l = scriptIDELayout(1920, 1080);
    const float top = l.py + 34, paneBottom = l.py + 32 + l.H - 70;
    ASSERT_GT(paneBottom - (top + 14.0f * static_cast<float>(l.visibleLines)), 1.0f) << "no strip under the last row";
    struct {
        const char* what;
        float y;
        int line;  // picked, -1 none (the cursor stays on line 0)
    } cases[] = {
        {"row 0", top + 7, 0},
        {"row 0's last pixel row", top + 13.5f, 0},
        {"row 1's first", top + 14.5f, 1},
        {"above row 0, on the pane", l.py + 33, -1},
        {"the last whole row", top + 14.0f * static_cast<float>(l.visibleLines - 1) + 7, l.visibleLines - 1},
        {"under the last whole row", paneBottom - 1, -1},
    };
    for (const auto& k : cases) {
        setText(lines);
        ASSERT_EQ(c.editorCursorLine, 0);
        c.editorLineText = lines[0];
        scriptIDEClick(c, l.px + 50, k.y, 1920, 1080);
        EXPECT_EQ(c.editorCursorLine, k.line < 0 ? 0 : k.line) << k.what;
        if (k.line < 1) continue;
        // The picked line's number stands in the row pressed.
        Circuitry::ScreenBatches b;
        layoutScriptIDE(c, 1920, 1080, 0.0f, b);
        const TextRun* num = runAt(textOf(b.text), l.px + 2, top + 14.0f * static_cast<float>(k.line));
        ASSERT_TRUE(num) << k.what;
        EXPECT_EQ(std::stoi(num->text), k.line + 1) << k.what;
    }
}

TEST_F(Editor, ClicksOnRowsAndButtons) {
    setText({"print 8", "let x = 1"});
    const ScriptIDELayout l = scriptIDELayout(1920, 1080);
    c.editorLineText = "print 9";
    // A row below the last line changes nothing.
    scriptIDEClick(c, l.px + 50, l.py + 32 + 14 * 5 + 2, 1920, 1080);
    EXPECT_EQ(c.editorCursorLine, 0);
    scriptIDEClick(c, l.px + 50, l.py + 32 + 14 + 2, 1920, 1080);
    EXPECT_EQ(c.editorCursorLine, 1);
    EXPECT_EQ(c.editorLines[0], "print 9") << "the buffer was stored first";
    const float row = l.py + l.H - 20;
    auto mid = [&](int i) { return l.buttonX(i) + ScriptIDELayout::BUTTON_W[i] / 2; };
    scriptIDEClick(c, mid(0), row, 1920, 1080);  // RUN
    EXPECT_EQ(c.editorOutput, "9\n");
    scriptIDEClick(c, mid(2), row, 1920, 1080);  // CLEAR
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{""}));
    EXPECT_EQ(c.editorOutput, "");
    EXPECT_EQ(c.scriptSources[terminal], "print 9\nlet x = 1\n") << "untouched until the next save";
    scriptIDEClick(c, mid(1), row, 1920, 1080);  // SAVE
    EXPECT_EQ(c.scriptSources[terminal], "\n");
    c.editorLineText = "print 4";
    scriptIDEClick(c, l.px + l.W - 10, l.py + 10, 1920, 1080);  // close box: saved and closed
    EXPECT_FALSE(c.editorOpen);
    EXPECT_EQ(c.scriptSources[terminal], "print 4\n");
}

TEST_F(Editor, EveryButtonHoldsItsLabelAndTheLabelsStandApart) {
    setText({"print 1"});
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{800, 600}}) {
        const ScriptIDELayout l = scriptIDELayout(w, h);
        Circuitry::ScreenBatches b;
        layoutScriptIDE(c, w, h, 0.0f, b);
        const auto runs = textOf(b.text);
        const auto boxes = quadsOf(b.solid);
        float lastEnd = 0;
        int i = 0;
        for (const char* label : {"RUN [F5]", "SAVE", "CLEAR"}) {
            const TextRun* t = runWith(runs, label);
            ASSERT_TRUE(t) << label;
            const float x = l.buttonX(i), bw = ScriptIDELayout::BUTTON_W[i];
            bool boxed = false;
            for (const QuadSeen& q : boxes)
                if (std::fabs(q.x - x) < 0.01f && std::fabs(q.w - bw) < 0.01f && std::fabs(q.h - 30) < 0.01f) boxed = true;
            EXPECT_TRUE(boxed) << label << ": its box is drawn where its press is taken";
            const float end = t->x + t->cell * static_cast<float>(t->text.size());
            EXPECT_TRUE(t->x >= x && end <= x + bw) << label << " at " << w;
            EXPECT_GT(t->x, lastEnd) << label;
            lastEnd = x + bw;
            ++i;
        }
        const TextRun* pos = runWith(runs, "Line 1/1");
        ASSERT_TRUE(pos);
        EXPECT_GE(pos->x, lastEnd);
    }
}

TEST_F(Editor, TheLowerBoxTextsStayInsideTheirBoxAndTheEditor) {
    // The tip, and the longest event list, at the large windows and the small.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{960, 540}, std::pair{800, 600}}) {
        const ScriptIDELayout l = scriptIDELayout(w, h);
        Circuitry::ScreenBatches b;
        layoutScriptIDE(c, w, h, 0.5f, b);
        const float colX = l.px + l.C + 4, colW = l.W - 4 - l.C, boxY = l.py + 32 + 0.55f * l.H + 4;
        const std::vector<QuadSeen> quads = quadsOf(b.solid);
        const QuadSeen* box = nullptr;
        for (const QuadSeen& q : quads)
            if (std::fabs(q.x - colX) < 0.01f && std::fabs(q.y - boxY) < 0.01f) box = &q;
        ASSERT_TRUE(box) << w;
        int inBox = 0;
        for (const TextRun& t : textOf(b.text)) {
            const float end = t.x + t.cell * static_cast<float>(t.text.size());
            EXPECT_LE(end, l.px + l.W) << w << ": \"" << t.text << "\" runs out of the editor";
            if (t.y < box->y || t.y > box->y + box->h) continue;
            if (t.x < box->x) continue;
            ++inBox;
            EXPECT_TRUE(end <= box->x + box->w && t.y + t.cell <= box->y + box->h)
                << w << ": \"" << t.text << "\" runs out of its box";
        }
        EXPECT_GE(inBox, 2) << w;
    }
}

TEST_F(Editor, LineColoursAndTheLowerBox) {
    const glm::vec3 keyword{0.4f, 1, 0.5f}, comment{0.45f, 0.55f, 0.45f}, plain{0.85f, 0.95f, 0.85f};
    const std::vector<std::pair<std::string, glm::vec3>> colours = {
        {"let x = 1", keyword}, {"print x", keyword}, {"while x < 3 do", keyword}, {"end", keyword},
        {"  let y = 2", plain}, {"# note", comment}, {"letter", plain}, {"call 0 1", plain}, {"", plain}};
    for (const auto& [line, want] : colours) EXPECT_EQ(scriptLineColour(line), want) << line;

    const ScriptIDELayout l = scriptIDELayout(1920, 1080);
    const float tipY = l.py + 32 + 0.55f * l.H + 7, x = l.px + l.C + 8;
    auto lowerText = [&](float below = 0.0f) {
        Circuitry::ScreenBatches b;
        layoutScriptIDE(c, 1920, 1080, 0.5f, b);
        const auto runs = textOf(b.text);
        const TextRun* r = runAt(runs, x, tipY + below);
        return r ? r->text : std::string();
    };
    // The tip is wider than the column: its second half stands on a line below.
    EXPECT_EQ(lowerText(), "Tip: /on npcDeath ... /end");
    EXPECT_EQ(lowerText(11), "to subscribe events");
    run({"/on npcDeath", "print 1", "/end", "/on npcDeath a", "print 1", "/end", "/on seasonChange", "print 1",
         "/end", "/on myOwnEvent", "print 1", "/end", "/on blockPlace", "print 1", "/end"});
    // Counted by name in the list's order; what runs past the column goes on a line below.
    EXPECT_EQ(lowerText(), "Events: blockPlace(1)  npcDeath(2)");
    EXPECT_EQ(lowerText(11), "seasonChange(1)");
    run({"print 1", "while 1 do"});
    Circuitry::ScreenBatches b;
    layoutScriptIDE(c, 1920, 1080, 0.5f, b);
    const auto text = textOf(b.text);
    ASSERT_TRUE(runAt(text, x, l.py + 32 + 0.55f * l.H + 6));
    EXPECT_EQ(runAt(text, x, l.py + 32 + 0.55f * l.H + 6)->text, "ERROR:");
    // The caret is off in the odd half-seconds.
    EXPECT_TRUE(runWith(text, "print 1"));
}
