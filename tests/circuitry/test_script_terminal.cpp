// The Script Terminal's runner, its natives and event subscriptions, and the
// editor's key model, layout and clicks (drawn into batches without GL).
#include <cmath>
#include <cstdint>
#include <limits>

#include "circuitry/script_natives.h"
#include "screen_batches.h"
#include "script_terminal_fixture.h"
#include "ui/circuitry/script_editor_screen.h"
#include "support/temp_home.h"

namespace {

using Runner = ScriptTerminalTest;
using Editor = ScriptTerminalTest;

const std::vector<std::string> DEFAULT_PROGRAM = {
    "# Hello World", "let i = 0", "while i < 5 do", "  let msg = \"Line \" + i", "  print msg",
    "  let i = i + 1", "end", "print \"Done!\""};

std::vector<std::string> blockOf(const std::string& on, const std::string& line) { return {on, line, "/end"}; }

}  // namespace

// ---- Runner ----

TEST_F(Runner, OneBlockSubscribesAndCompilesNothing) {
    run({"/on blockPlace", "print ev_x", "/end"});
    ASSERT_EQ(table["blockPlace"].size(), 1u);
    const ScriptSubscription& s = table["blockPlace"][0];
    EXPECT_EQ(s.event, "blockPlace");
    EXPECT_EQ(s.script, "print ev_x\n");
    EXPECT_EQ(s.name, "sub_0");
    EXPECT_EQ(s.terminal, terminal);
    EXPECT_EQ(c.editorOutput, "Subscribed to event: blockPlace\n");
    EXPECT_EQ(c.editorError, "");
    // The message goes to the terminal's televisions; the source is kept as typed.
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].first, terminal);
    EXPECT_EQ(broadcasts[0].second, "Subscribed to event: blockPlace\n");
    EXPECT_EQ(c.scriptSources[terminal], "/on blockPlace\nprint ev_x\n/end\n");
}

TEST_F(Runner, UnsubscribeByNameThenByEvent) {
    run({"/on npcDeath boss", "print 1", "/end", "/on npcDeath", "print 2", "/end"});
    EXPECT_EQ(c.editorOutput, "Subscribed to event: npcDeath [boss]\nSubscribed to event: npcDeath\n");
    ASSERT_EQ(table["npcDeath"].size(), 2u);
    EXPECT_EQ(table["npcDeath"][1].name, "sub_1");

    run({"/unsubscribe npcDeath boss"});
    EXPECT_EQ(c.editorOutput, "Unsubscribed from: npcDeath [boss]\n");
    ASSERT_EQ(table["npcDeath"].size(), 1u);
    EXPECT_EQ(table["npcDeath"][0].name, "sub_1");

    run({"/unsubscribe npcDeath"});
    EXPECT_EQ(c.editorOutput, "Unsubscribed from: npcDeath\n");
    EXPECT_TRUE(table["npcDeath"].empty());
    // Reported even with nothing to remove, and for an event never seen.
    run({"/unsubscribe npcDeath boss", "/unsubscribe levelUp"});
    EXPECT_EQ(c.editorOutput, "Unsubscribed from: npcDeath [boss]\nUnsubscribed from: levelUp\n");
    EXPECT_EQ(c.editorError, "");
}

TEST_F(Runner, DirectiveEdgeCases) {
    // Without its blank, "/unsubscribe" is program text: it becomes the stored program.
    run({"/on levelUp", "print 1", "/end", "/unsubscribe"});
    EXPECT_EQ(table["levelUp"].size(), 1u);
    EXPECT_EQ(c.scriptSources[terminal], "/unsubscribe\n");
    EXPECT_EQ(c.editorOutput.find("Unsubscribed"), std::string::npos);
    table.clear();

    // An indented /on opens a block; an /end with trailing blanks does not close it.
    run({"   /on blockBreak", "print 1", "/end  "});
    EXPECT_EQ(c.editorError, "Error: /on block not closed with /end");
    EXPECT_TRUE(table["blockBreak"].empty());
    EXPECT_TRUE(broadcasts.empty());

    // Blocks closed before the unclosed one stay subscribed.
    run({"/on weatherChange", "print 1", "/end", "/on fishCaught", "print 2"});
    EXPECT_EQ(c.editorError, "Error: /on block not closed with /end");
    EXPECT_EQ(table["weatherChange"].size(), 1u);
    EXPECT_TRUE(table["fishCaught"].empty());
}

TEST_F(Runner, ABlockAndAProgramStoreOnlyTheProgram) {
    run({"/on blockPlace", "print ev_x", "/end", "print 1"});
    EXPECT_EQ(c.scriptSources[terminal], "print 1\n");
    EXPECT_EQ(c.editorOutput, "1\n");
    EXPECT_EQ(c.editorError, "");
    EXPECT_EQ(table["blockPlace"].size(), 1u);
    // The editor's own lines stay as typed.
    EXPECT_EQ(c.editorLines.size(), 4u);
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_EQ(broadcasts[0].second, "1\n");

    // Only blank lines besides the directives: the source is not replaced, nothing compiles.
    run({"/on npcSpawn", "print 2", "/end", "", "  \t"});
    EXPECT_EQ(c.scriptSources[terminal], "/on npcSpawn\nprint 2\n/end\n\n  \t\n");
    EXPECT_EQ(c.editorOutput, "Subscribed to event: npcSpawn\n");
    EXPECT_EQ(c.editorError, "");
}

TEST_F(Runner, NativesGiveADefinedResultForEveryInput) {
    using V = Script::Value;
    struct Case {
        const char* what;
        int id;
        std::vector<V> args;
        V want;
    };
    const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    const std::vector<Case> cases = {
        {"abs of -2.5", 0, {V::fromFloat(-2.5)}, V::fromFloat(2.5)},
        {"abs of -7", 0, {V::fromInt(-7)}, V::fromInt(7)},
        {"abs of the smallest integer wraps to itself", 0, {V::fromInt(lo)}, V::fromInt(lo)},
        {"abs of a string", 0, {V::fromString("-3")}, V::fromInt(0)},
        {"abs of nothing", 0, {}, V::fromInt(0)},
        {"floor of \"3.7\"", 1, {V::fromString("3.7")}, V::fromInt(3)},
        {"floor of -2.5", 1, {V::fromFloat(-2.5)}, V::fromInt(-3)},
        {"floor of letters", 1, {V::fromString("abc")}, V::fromInt(0)},
        {"floor of nothing", 1, {}, V::fromInt(0)},
        {"floor of an integer", 1, {V::fromInt(lo)}, V::fromInt(lo)},
        {"floor of NaN", 1, {V::fromFloat(std::nan(""))}, V::fromInt(0)},
        {"floor of \"nan\"", 1, {V::fromString("nan")}, V::fromInt(0)},
        {"floor of \"inf\"", 1, {V::fromString("inf")}, V::fromInt(hi)},
        {"floor of \"-inf\"", 1, {V::fromString("-inf")}, V::fromInt(lo)},
        {"floor of 1e300", 1, {V::fromFloat(1e300)}, V::fromInt(hi)},
        {"floor of -1e300", 1, {V::fromFloat(-1e300)}, V::fromInt(lo)},
        {"floor of 2^63", 1, {V::fromFloat(9223372036854775808.0)}, V::fromInt(hi)},
        {"floor of -2^63", 1, {V::fromFloat(-9223372036854775808.0)}, V::fromInt(lo)},
    };
    Script::VM vm;
    installTerminalNatives(vm);
    ASSERT_EQ(vm.natives.size(), 2u);
    for (const Case& k : cases) {
        std::vector<V> args = k.args;
        const V got = vm.natives.at(static_cast<uint8_t>(k.id))(args);
        EXPECT_EQ(got.type, k.want.type) << k.what;
        if (k.want.type == V::FLOAT) EXPECT_EQ(got.f, k.want.f) << k.what;
        else EXPECT_EQ(got.i, k.want.i) << k.what;
    }
}

TEST_F(Runner, ProgramsThroughRunScript) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string output, error;
    };
    const std::vector<Case> cases = {
        {"the default program", DEFAULT_PROGRAM, "Line 0\nLine 1\nLine 2\nLine 3\nLine 4\nDone!\n", ""},
        {"natives through call",
         {"let n = 0 - 4", "let s = \"9.9\"", "ncall a 0 n", "ncall b 1 s", "print a", "print b"},
         "4\n9\n",
         ""},
        {"a compile error", {"print 1", "call"}, "", "Compile error: call: missing native id"},
        {"stack overflow keeps the output", {"print 5", "while 1 do", "7", "end"}, "5\n",
         "Runtime error: stack overflow"},
        {"step limit keeps the output", {"print 6", "while 1 do", "end"}, "6\n",
         "Runtime error: step limit exceeded"},
    };
    for (const Case& k : cases) {
        run(k.lines);
        EXPECT_EQ(c.editorOutput, k.output) << k.what;
        EXPECT_EQ(c.editorError, k.error) << k.what;
    }
}

// ---- Subscriptions ----

TEST_F(Runner, RunningAgainReplacesInsteadOfPilingUp) {
    const std::vector<std::string> text = {"/on npcSpawn", "print 1", "/end", "/on npcSpawn", "print 2", "/end",
                                           "/on npcSpawn boss", "print 3", "/end", "/on levelUp", "print 4", "/end"};
    for (int i = 0; i < 5; ++i) run(text);
    ASSERT_EQ(table["npcSpawn"].size(), 3u);
    EXPECT_EQ(table["levelUp"].size(), 1u);
    EXPECT_EQ(table["npcSpawn"][0].name, "sub_0");
    EXPECT_EQ(table["npcSpawn"][1].name, "sub_1");
    EXPECT_EQ(table["npcSpawn"][2].name, "boss");
    for (const auto& [event, list] : table)
        for (const ScriptSubscription& s : list) EXPECT_EQ(s.terminal, terminal) << event;

    // A changed body replaces its block in place.
    run({"/on npcSpawn", "print 10", "/end"});
    ASSERT_EQ(table["npcSpawn"].size(), 3u);
    EXPECT_EQ(table["npcSpawn"][0].script, "print 10\n");
    EXPECT_EQ(table["npcSpawn"][1].script, "print 2\n");

    // Another terminal's same block is its own subscription.
    const glm::ivec3 other{-20, 64, 3};
    place(other, B_SCRIPT_TERMINAL);
    c.tryInteract(other, B_SCRIPT_TERMINAL);
    run({"/on npcSpawn boss", "print 5", "/end"});
    ASSERT_EQ(table["npcSpawn"].size(), 4u);
    EXPECT_EQ(table["npcSpawn"][3].terminal, other);
    EXPECT_EQ(table["npcSpawn"][2].script, "print 3\n");
}

TEST_F(Runner, AnEventTakesAtMost32Blocks) {
    std::vector<std::string> text;
    for (size_t i = 0; i < MAX_SUBSCRIPTIONS_PER_EVENT + 2; ++i) {
        text.push_back("/on blockBreak n" + std::to_string(i));
        text.push_back("print " + std::to_string(i));
        text.push_back("/end");
    }
    run(text);
    ASSERT_EQ(table["blockBreak"].size(), MAX_SUBSCRIPTIONS_PER_EVENT);
    EXPECT_EQ(table["blockBreak"].back().name, "n31");
    EXPECT_EQ(c.editorError, "Error: blockBreak already has 32 subscriptions");
    EXPECT_NE(c.editorOutput.find("Subscribed to event: blockBreak [n31]\nError: blockBreak already has 32 "
                                  "subscriptions\n"),
              std::string::npos);
    // Running the same text again replaces the 32 and still refuses the rest.
    run(text);
    EXPECT_EQ(table["blockBreak"].size(), MAX_SUBSCRIPTIONS_PER_EVENT);
    // Other events are not affected.
    run({"/on levelUp", "print 1", "/end"});
    EXPECT_EQ(table["levelUp"].size(), 1u);
    EXPECT_EQ(c.editorError, "");
}

// ---- Editor model ----

TEST_F(Editor, OpeningLoadsTheDefaultProgramOrTheStoredSource) {
    EXPECT_TRUE(c.editorOpen);
    EXPECT_EQ(c.editorLines, DEFAULT_PROGRAM);
    EXPECT_EQ(c.editorLineText, "# Hello World");
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(c.editorOpen);
    EXPECT_EQ(c.scriptSources[terminal], "# Hello World\nlet i = 0\nwhile i < 5 do\n  let msg = \"Line \" + i\n"
                                         "  print msg\n  let i = i + 1\nend\nprint \"Done!\"\n");
    c.scriptSources[terminal] = "print 1\nprint 2\n";
    c.tryInteract(terminal, B_SCRIPT_TERMINAL);
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"print 1", "print 2"}));
}

TEST_F(Editor, KeysEditTheLines) {
    setText({"a"});
    key(GLFW_KEY_DELETE);  // the only line stays
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"a"}));
    type("b");
    key(GLFW_KEY_ENTER);  // on the last line: a new line after it
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"ab", ""}));
    EXPECT_EQ(c.editorCursorLine, 1);
    EXPECT_EQ(c.editorLineText, "");
    key(GLFW_KEY_BACKSPACE);  // nothing to remove
    EXPECT_EQ(c.editorLineText, "");
    type("cd");
    key(GLFW_KEY_BACKSPACE);
    EXPECT_EQ(c.editorLineText, "c");
    key(GLFW_KEY_DOWN);  // at the bottom: stays, the buffer is stored
    EXPECT_EQ(c.editorCursorLine, 1);
    EXPECT_EQ(c.editorLines[1], "c");
    key(GLFW_KEY_UP);
    EXPECT_EQ(c.editorCursorLine, 0);
    EXPECT_EQ(c.editorLineText, "ab");
    key(GLFW_KEY_UP);  // at the top: stays
    EXPECT_EQ(c.editorCursorLine, 0);
    key(GLFW_KEY_KP_ENTER);  // in the middle: inserted after the current line
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"ab", "", "c"}));
    EXPECT_EQ(c.editorCursorLine, 1);
    key(GLFW_KEY_DELETE);  // not the last: removed, the next line comes up
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(c.editorLineText, "c");
    key(GLFW_KEY_DOWN);
    EXPECT_EQ(c.editorCursorLine, 1);
    key(GLFW_KEY_DELETE);  // the last line stays
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"ab", "c"}));
    // Releases do nothing but are still taken.
    EXPECT_TRUE(scriptEditorScreenKey(c, GLFW_KEY_ENTER, GLFW_RELEASE, 0));
    EXPECT_EQ(c.editorLines.size(), 2u);
    // F5 runs what is typed.
    setText({"print 3"});
    key(GLFW_KEY_F5);
    EXPECT_EQ(c.editorOutput, "3\n");
    EXPECT_TRUE(scriptEditorScreenKey(c, GLFW_KEY_A, GLFW_PRESS, 0)) << "no key reaches the game";
}

TEST_F(Editor, BlueprintLineOpensTheBlueprintEditor) {
    TempHome home("dm_script_editor_");
    setText({"print 1", "x"});
    key(GLFW_KEY_DOWN);
    c.editorLineText = "  /blueprint";
    // Left scrolled down with the name field focused when last shown.
    g_circuitryScreenState.blueprintScroll = 5;
    g_circuitryScreenState.blueprintNameFocus = true;
    key(GLFW_KEY_ENTER);
    EXPECT_TRUE(c.blueprintOpen);
    EXPECT_EQ(g_circuitryScreenState.blueprintScroll, 0) << "the list opens at its top";
    EXPECT_FALSE(g_circuitryScreenState.blueprintNameFocus);
    EXPECT_TRUE(c.editorOpen) << "the script editor stays open under it";
    EXPECT_EQ(c.editorLineText, "");
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"print 1", ""}));
    EXPECT_EQ(c.blueprintSelected, -1);
    EXPECT_TRUE(c.blueprintFiles.empty());
}

TEST_F(Editor, BlueprintWithATrailingBlankIsAnOrdinaryLine) {
    TempHome home("dm_script_editor_");
    setText({"print 1"});
    c.editorLineText = "/blueprint ";
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(c.blueprintOpen);
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"/blueprint ", ""}));
    EXPECT_EQ(c.editorLineText, "");
}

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
