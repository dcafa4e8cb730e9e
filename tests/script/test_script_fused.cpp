// The VM runs common instruction runs fused and strings as shared texts;
// none of that may show: results, errors, step counts and what a run leaves
// behind are those of the instructions one by one.
#include <gtest/gtest.h>

#include "script_bytes.h"

using script_test::bytes;
using script_test::compileAndRun;

namespace {

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

std::vector<std::string> stackTexts(const Script::VM& vm) {
    std::vector<std::string> out;
    for (const Script::Value& v : vm.stack) out.push_back(v.toString());
    return out;
}

}  // namespace

TEST(ScriptFused, StepLimitInsideARunStopsAfterExactlyTheLimit) {
    // Slot 0 := 2, then PUSH_INT 1 / PRINT pairs up to 99996 instructions,
    // then m LOADs of slot 7 (each leaves a 0), then a four-instruction run:
    // the limit falls after its (4 - m)-th instruction.
    const std::string prefix = "01 02000000 11 00" + repeated(" 01 01000000 70", 49997);
    struct Case {
        const char* run;  // the four instructions, then code the limit never reaches
        int m;
        std::vector<std::string> stack;
        int64_t slot1;
    };
    const char* setSK = " 10 00 01 05000000 20 11 01 01 09000000 70";          // slot1 = slot0 + 5
    const char* jzSK = " 10 00 01 05000000 32 51 0000 01 09000000 11 01";      // if slot0 < 5 ...
    const char* appendLit = " 10 00 03 01 41 20 11 00 01 09000000 70";         // slot0 = slot0 + "A"
    const Case cases[] = {
        {setSK, 0, {}, 7},
        {setSK, 1, {"0", "7"}, 0},
        {setSK, 2, {"0", "0", "2", "5"}, 0},
        {setSK, 3, {"0", "0", "0", "2"}, 0},
        {setSK, 4, {"0", "0", "0", "0"}, 0},
        {jzSK, 0, {}, 0},
        {jzSK, 1, {"0", "1"}, 0},
        {jzSK, 2, {"0", "0", "2", "5"}, 0},
        {appendLit, 1, {"0", "2A"}, 0},
        {appendLit, 2, {"0", "0", "2", "A"}, 0},
    };
    for (const Case& c : cases) {
        Script::VM vm;
        EXPECT_FALSE(vm.run(bytes(prefix + repeated(" 10 07", c.m) + c.run))) << c.run << " m=" << c.m;
        EXPECT_EQ(vm.error, "step limit exceeded");
        EXPECT_EQ(vm.steps, Script::VM::STEP_LIMIT);
        EXPECT_EQ(vm.output.size(), 2u * 49997) << "nothing after the limit printed";
        EXPECT_EQ(stackTexts(vm), c.stack) << c.run << " m=" << c.m;
        EXPECT_EQ(vm.slots[1].i, c.slot1) << c.run << " m=" << c.m;
    }
    // With the run finished before the limit, the appended string is in place.
    Script::VM vm;
    EXPECT_FALSE(vm.run(bytes(prefix + appendLit)));
    EXPECT_EQ(vm.slots[0].s, "2A");
}

TEST(ScriptFused, JumpIntoTheMiddleOfARunRunsFromThere) {
    // PUSH 5; JMP over "LOAD 0"; then PUSH 2, ADD, STORE 1 of the run
    // LOAD 0 / PUSH 2 / ADD / STORE 1; LOAD 1; PRINT.
    Script::VM vm;
    EXPECT_TRUE(vm.run(bytes("01 05000000 50 0200 10 00 01 02000000 20 11 01 10 01 70")));
    EXPECT_EQ(vm.output, "7\n");
    EXPECT_EQ(vm.steps, 7u);
    // A jump onto an operand byte decodes from there: 0x11 is STORE.
    EXPECT_TRUE(vm.run(bytes("01 03000000 50 0100 10 11 02 10 02 70")));
    EXPECT_EQ(vm.output, "3\n");
}

TEST(ScriptFused, RunsNearAFullStackOverflowWhereSingleInstructionsWould) {
    // let x = y + 1 pushes two values on its way.
    Script::VM vm;
    auto fits = compileAndRun(repeated("1\n", 254) + "let x = y + 1\nprint x", vm);
    EXPECT_TRUE(fits.ok) << fits.error;
    EXPECT_EQ(fits.output, "1\n");
    auto over = compileAndRun(repeated("1\n", 255) + "let x = y + 1\nprint x", vm);
    EXPECT_EQ(over.error, "stack overflow");
    EXPECT_EQ(vm.steps, 255u + 2u);
    EXPECT_EQ(vm.stack.size(), Script::VM::MAX_STACK);
    EXPECT_EQ(vm.slots[1].i, 0);
    // The same for a loop condition and for a string append.
    auto cond = compileAndRun(repeated("1\n", 255) + "while i < 3 do\nlet i = i + 1\nend", vm);
    EXPECT_EQ(cond.error, "stack overflow");
    auto append = compileAndRun("let s = \"a\"\n" + repeated("1\n", 255) + "let s = s + \"b\"", vm);
    EXPECT_EQ(append.error, "stack overflow");
    EXPECT_EQ(vm.slots[0].s, "a");
}

TEST(ScriptFused, SharedStringsNeverChangeUnderAnotherHolder) {
    struct Case { const char* what; const char* source; const char* output; };
    const Case cases[] = {
        {"copy before an append", "let s = \"ab\"\nlet s = s + \"c\"\nlet t = s\nlet s = s + \"d\"\nprint t\nprint s",
         "abc\nabcd\n"},
        {"append onto itself", "let s = \"ab\"\nlet s = s + \"c\"\nlet s = s + s\nprint s", "abcabc\n"},
        {"value left on the stack", "let s = \"x\" + \"y\"\ns\nlet s = s + \"z\"\nprint s", "xyz\n"},
        {"literal reused by the loop", "let i = 0\nwhile i < 3 do\nlet s = \"k\"\nlet s = s + i\nprint s\nlet i = i + 1\nend",
         "k0\nk1\nk2\n"},
        {"number turned string", "let s = 12\nlet s = s + \"!\"\nprint s\nprint s + 1", "12!\n12!1\n"},
        {"literals by identity and by text",
         "print \"ab\" == \"ab\"\nprint \"ab\" == \"ac\"\nprint \"ab\" != \"ab\"\nlet e = \"a\" + \"b\"\nprint e == \"ab\"\n"
         "print e != \"ab\"\nprint \"ab\" < \"ab\"\nprint \"ab\" <= \"ab\"\nprint e == e",
         "1\n0\n0\n1\n0\n0\n1\n1\n"},
    };
    for (const Case& c : cases) {
        auto r = compileAndRun(c.source);
        EXPECT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(r.output, c.output) << c.what;
    }
}

TEST(ScriptFused, LongAppendLoopBuildsTheWholeString) {
    Script::VM vm;
    auto r = compileAndRun(
        "let s = \"\"\nlet i = 0\nwhile i < 2000 do\nlet s = s + \"abcdefgh\"\nlet i = i + 1\nend\nprint i", vm);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(vm.steps, 26011u);
    EXPECT_EQ(vm.slots[0].s, repeated("abcdefgh", 2000));
}

TEST(ScriptFused, AVMServesOtherProgramsAndCopies) {
    Script::VM vm;
    // Same size, other bytes: the decoded program must not be reused.
    EXPECT_TRUE(vm.run(bytes("01 01000000 70")));
    EXPECT_EQ(vm.output, "1\n");
    EXPECT_TRUE(vm.run(bytes("01 02000000 70")));
    EXPECT_EQ(vm.output, "2\n");
    vm.natives[1] = [](std::vector<Script::Value>& a) { return Script::Value::fromInt(a[0].i * 10); };
    Script::VM copy = vm;
    auto r = compileAndRun("ncall x 1 4\nprint x", copy);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.output, "40\n");
    EXPECT_TRUE(vm.run(bytes("01 02000000 70")));
    EXPECT_EQ(vm.output, "2\n");
}
