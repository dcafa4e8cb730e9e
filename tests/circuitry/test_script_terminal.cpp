// The Script Terminal's runner, its natives and event subscriptions, and the
// editor's key model. The editor's layout and clicks: tests/ui/circuitry.
#include <cmath>
#include <cstdint>
#include <limits>

#include "circuitry/script_natives.h"
#include "script_terminal_fixture.h"
#include "support/temp_home.h"

namespace {

using Runner = ScriptTerminalTest;
using Editor = ScriptTerminalTest;

// The program a terminal without a stored source opens with, one entry per line and without line
// ends. It is compared with the editor's lines and also run, so a change to the built-in text must
// be made here and in the expected output and stored source below.
const std::vector<std::string> DEFAULT_PROGRAM = {
    "# Hello World", "let i = 0", "while i < 5 do", "  let msg = \"Line \" + i", "  print msg",
    "  let i = i + 1", "end", "print \"Done!\""};

std::vector<std::string> blockOf(const std::string& on, const std::string& line) { return {on, line, "/end"}; }

}  // namespace

// ---- Runner ----

TEST_F(Runner, OneBlockSubscribesAndCompilesNothing) {
    // The body names ev_x, which has no value at this point. Subscribing stores the text without
    // running it, so no error appears.
    run({"/on blockPlace", "print ev_x", "/end"});
    ASSERT_EQ(table["blockPlace"].size(), 1u);
    const ScriptSubscription& s = table["blockPlace"][0];
    EXPECT_EQ(s.event, "blockPlace");
    // The /on and /end lines are cut off, and each body line is stored with a line end.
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
    // The first block gives its own name, the second none. The messages show a name in brackets
    // just for the block that was given one.
    run({"/on npcDeath boss", "print 1", "/end", "/on npcDeath", "print 2", "/end"});
    EXPECT_EQ(c.editorOutput, "Subscribed to event: npcDeath [boss]\nSubscribed to event: npcDeath\n");
    ASSERT_EQ(table["npcDeath"].size(), 2u);
    // It is the first unnamed block but becomes sub_1, because the named block before it uses up
    // number 0.
    EXPECT_EQ(table["npcDeath"][1].name, "sub_1");

    run({"/unsubscribe npcDeath boss"});
    EXPECT_EQ(c.editorOutput, "Unsubscribed from: npcDeath [boss]\n");
    ASSERT_EQ(table["npcDeath"].size(), 1u);
    // The remaining entry moves to index 0 and keeps the name sub_1: names are not renumbered
    // after a removal.
    EXPECT_EQ(table["npcDeath"][0].name, "sub_1");

    // Without a name the whole event is cleared for this terminal, including blocks with generated
    // names.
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
    // The closed /on block is taken out before the program is stored, so just the one leftover
    // line remains.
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
    // The stored source loses the /on block, while the subscription itself stays in the table.
    // Opening the terminal again would therefore show the program alone.
    EXPECT_EQ(c.scriptSources[terminal], "print 1\n");
    // The program's output takes the place of the "Subscribed" message, and the televisions below
    // get the same text.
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

// Native 0 is abs and native 1 is floor. abs keeps the type of a number and gives 0 for a string,
// while floor also reads strings and gives an integer in each case.
TEST_F(Runner, NativesGiveADefinedResultForEveryInput) {
    using V = Script::Value;
    struct Case {
        const char* what;
        int id;
        std::vector<V> args;
        V want;
    };
    // floor is held to these bounds. 2^63 is one more than hi, and converting it directly to
    // int64_t would be undefined behaviour, so hi is expected; -2^63 equals lo exactly. NaN has no
    // nearest integer and gives 0.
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
    // A third native fails here first, a reminder to add its inputs to the table.
    ASSERT_EQ(vm.natives.size(), 2u);
    for (const Case& k : cases) {
        std::vector<V> args = k.args;
        const V got = vm.natives.at(static_cast<uint8_t>(k.id))(args);
        // The type is checked first because it decides which member holds the result: f for a
        // float, i for an integer. Comparing floats exactly works since 2.5 has an exact binary
        // form.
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
    // In "ncall a 0 n" the words are the target variable, the native's id and the argument:
    // abs(-4) gives 4, and floor of "9.9" gives 9. The compile error prints nothing, not even the
    // 1 from its valid first line, because nothing runs until the whole text compiles. The bare 7
    // leaves a value on the stack in each round until it overflows; the empty loop leaves none and
    // meets the step limit instead.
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
    // Appending would give 20 entries after five runs of four blocks. Replacing leaves three for
    // npcSpawn and one for levelUp.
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
    // Opening the other terminal makes it the one that run() acts for.
    c.tryInteract(other, B_SCRIPT_TERMINAL);
    run({"/on npcSpawn boss", "print 5", "/end"});
    ASSERT_EQ(table["npcSpawn"].size(), 4u);
    // The name boss is taken already, but by the first terminal. The match needs event, name and
    // terminal alike, so this block is added at the end and the first boss keeps its script.
    EXPECT_EQ(table["npcSpawn"][3].terminal, other);
    EXPECT_EQ(table["npcSpawn"][2].script, "print 3\n");
}

TEST_F(Runner, AnEventTakesAtMost32Blocks) {
    std::vector<std::string> text;
    // Two more than the limit makes 34 blocks, n0 to n33. n31 is the last to fit; n32 and n33 are
    // refused.
    for (size_t i = 0; i < MAX_SUBSCRIPTIONS_PER_EVENT + 2; ++i) {
        text.push_back("/on blockBreak n" + std::to_string(i));
        text.push_back("print " + std::to_string(i));
        text.push_back("/end");
    }
    run(text);
    ASSERT_EQ(table["blockBreak"].size(), MAX_SUBSCRIPTIONS_PER_EVENT);
    EXPECT_EQ(table["blockBreak"].back().name, "n31");
    // Two blocks are refused, yet the error holds one message: a later refusal does not add to it.
    // The output also shows the refusal, right after the last block that was taken.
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
    // The fixture has already opened the editor on a terminal with no stored source.
    EXPECT_TRUE(c.editorOpen);
    EXPECT_EQ(c.editorLines, DEFAULT_PROGRAM);
    // editorLineText is the working copy of the line under the cursor, and opening fills it from
    // the first line.
    EXPECT_EQ(c.editorLineText, "# Hello World");
    // Escape stores the text as it closes, even when nothing was changed, with a line end after
    // each line.
    key(GLFW_KEY_ESCAPE);
    EXPECT_FALSE(c.editorOpen);
    EXPECT_EQ(c.scriptSources[terminal], "# Hello World\nlet i = 0\nwhile i < 5 do\n  let msg = \"Line \" + i\n"
                                         "  print msg\n  let i = i + 1\nend\nprint \"Done!\"\n");
    c.scriptSources[terminal] = "print 1\nprint 2\n";
    c.tryInteract(terminal, B_SCRIPT_TERMINAL);
    // The line end after the last line does not become an extra empty line, so storing and opening
    // again does not make the program grow.
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"print 1", "print 2"}));
}

TEST_F(Editor, KeysEditTheLines) {
    setText({"a"});
    key(GLFW_KEY_DELETE);  // the only line stays
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"a"}));
    type("b");
    // Typing changed just the working copy. Enter writes "ab" back to its line before it opens the
    // new one; otherwise the b would be lost.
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
    // The working copy must be reloaded from the line that moves up. If it kept the deleted line's
    // text, the next move would write that over "c".
    key(GLFW_KEY_DELETE);  // not the last: removed, the next line comes up
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(c.editorLineText, "c");
    // The cursor is on "c" at index 1 already, so Down does not move it. That confirms the next
    // Delete meets the last line.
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
    // The check at the end expects no blueprint files, so the test needs a home directory of its
    // own in place of the user's.
    TempHome home("dm_script_editor_");
    setText({"print 1", "x"});
    key(GLFW_KEY_DOWN);
    // The command is set in the working copy while the stored line still holds "x". Leading blanks
    // are allowed, as they are for /on.
    c.editorLineText = "  /blueprint";
    // Left scrolled down with the name field focused when last shown.
    g_circuitryScreenState.blueprintScroll = 5;
    g_circuitryScreenState.blueprintNameFocus = true;
    key(GLFW_KEY_ENTER);
    EXPECT_TRUE(c.blueprintOpen);
    EXPECT_EQ(g_circuitryScreenState.blueprintScroll, 0) << "the list opens at its top";
    EXPECT_FALSE(g_circuitryScreenState.blueprintNameFocus);
    EXPECT_TRUE(c.editorOpen) << "the script editor stays open under it";
    // The command removes itself from both the working copy and the stored line, so it cannot end
    // up in the program. No line is added, unlike an ordinary Enter.
    EXPECT_EQ(c.editorLineText, "");
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"print 1", ""}));
    EXPECT_EQ(c.blueprintSelected, -1);
    EXPECT_TRUE(c.blueprintFiles.empty());
}

TEST_F(Editor, BlueprintWithATrailingBlankIsAnOrdinaryLine) {
    TempHome home("dm_script_editor_");
    setText({"print 1"});
    c.editorLineText = "/blueprint ";
    // Blanks after the word are not trimmed, so this does not match the command. Enter stores the
    // line as typed, trailing blank included, and opens an empty one below it.
    key(GLFW_KEY_ENTER);
    EXPECT_FALSE(c.blueprintOpen);
    EXPECT_EQ(c.editorLines, (std::vector<std::string>{"/blueprint ", ""}));
    EXPECT_EQ(c.editorLineText, "");
}
