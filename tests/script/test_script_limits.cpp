// Every run and every compile stays bounded, whatever the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "script_bytes.h"

using script_test::bytes;
using script_test::compileAndRun;

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += s;
    return out;
}

// Compiles without running, so a test can look at the error text and at the bytes left behind even
// when the source is refused.
Script::CompileResult compile(const std::string& src) {
    Script::Compiler c;
    return c.compile(src);
}

}  // namespace

TEST(ScriptLimits, EndlessLoopStopsAtExactlyTheStepLimitKeepingOutput) {
    // Two set-up instructions, then nine per turn, each turn printing i.
    Script::CompileResult cr = compile("let i = 0\nwhile 1 do\nprint i\nlet i = i + 1\nend");
    ASSERT_EQ(cr.error, "");
    Script::VM vm;
    EXPECT_FALSE(vm.run(cr.code));
    EXPECT_EQ(vm.error, "step limit exceeded");
    EXPECT_EQ(vm.steps, Script::VM::STEP_LIMIT);
    // 99998 = 9 * 11110 + 8: the last, unfinished turn still printed.
    EXPECT_EQ(std::count(vm.output.begin(), vm.output.end(), '\n'), 11111);
    // i starts at 0, so the 11111th line printed reads 11110. The run stops one instruction short
    // of the JMP that would begin another turn.
    EXPECT_TRUE(vm.output.ends_with("\n11110\n"));
}

TEST(ScriptLimits, HaltRightAfterTheLimitIsNotReached) {
    // 49999 pairs of PUSH_INT and PRINT: 99998 instructions.
    std::vector<uint8_t> prefix;
    // PRINT takes back what PUSH_INT left, so the stack stays empty between pairs and its own
    // limit can't end the run first.
    for (int k = 0; k < 49999; ++k) {
        auto b = bytes("01 01000000 70");
        prefix.insert(prefix.end(), b.begin(), b.end());
    }
    Script::VM vm;
    // Two more: the 100000th instruction is a PRINT, not the HALT after it.
    std::vector<uint8_t> over = prefix;
    for (uint8_t b : bytes("01 01000000 70 FF")) over.push_back(b);
    EXPECT_FALSE(vm.run(over));
    EXPECT_EQ(vm.error, "step limit exceeded");
    // 50000 prints of two bytes each, "1" and a newline. The 50000th PRINT is itself the 100000th
    // instruction, so its output is kept although the run fails.
    EXPECT_EQ(vm.output.size(), 100000u);
    // One more: the 100000th instruction is the HALT.
    std::vector<uint8_t> fits = prefix;
    for (uint8_t b : bytes("01 01000000 FF")) fits.push_back(b);
    EXPECT_TRUE(vm.run(fits)) << vm.error;
    // The HALT counts as a step too: 99998 for the pairs, one PUSH_INT, one HALT. A program may
    // use the whole limit as long as it ends on it.
    EXPECT_EQ(vm.steps, Script::VM::STEP_LIMIT);
}

// A bare expression leaves its value on the stack for the rest of the run, so each "1" line uses
// up one place for good. 256 of them fit.
TEST(ScriptLimits, ExpressionStatementsOverflowTheStackAtThe257thPush) {
    auto full = compileAndRun(repeat("1\n", 256));
    EXPECT_TRUE(full.ok) << full.error;
    Script::VM vm;
    auto over = compileAndRun("print \"before\"\n" + repeat("1\n", 257) + "print \"after\"", vm);
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.error, "stack overflow");
    EXPECT_EQ(over.output, "before\n");
    EXPECT_EQ(vm.stack.size(), Script::VM::MAX_STACK);
    // Two steps for the print of "before", then 257 pushes. The push that fails is counted, but it
    // adds no value, so the stack stays at its maximum.
    EXPECT_EQ(vm.steps, 259u);
}

TEST(ScriptLimits, StringDoublingStopsAtTheCap) {
    // "ab" doubled 15 times is exactly 65536 bytes, which is allowed.
    const std::string fits = "let s = \"ab\"\nlet i = 0\nwhile i < 15 do\nlet s = s + s\nlet i = i + 1\nend\nprint 1";
    auto ok = compileAndRun(fits);
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.output, "1\n");
    Script::VM vm;
    // The lengths run 2, 4, 8 and so on to 65536. The next doubling would need 131072 bytes and
    // ends the run before anything longer reaches the slot.
    auto bad = compileAndRun("let s = \"ab\"\nwhile 1 do\nlet s = s + s\nend", vm);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.error, "string too long");
    EXPECT_LE(vm.slots[0].s.size(), Script::MAX_STRING_BYTES);
    // Mixed operands are capped the same way.
    auto mixed = compileAndRun("let s = \"ab\"\nwhile 1 do\nlet s = s + 1.5 + s\nend");
    // The sum groups from the left, so each turn takes a length n to 2n + 3: 2, 7, 17 and so on.
    // The error must come from a length that jumps past the cap, not only from one that lands on
    // it.
    EXPECT_EQ(mixed.error, "string too long");
}

TEST(ScriptLimits, PrintingLoopStopsAtTheOutputCapKeepingWholeLines) {
    const std::string line(200, 'x');
    Script::VM vm;
    auto r = compileAndRun("while 1 do\nprint \"" + line + "\"\nend", vm);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "output limit exceeded");
    // A line is 200 letters and its newline, 201 bytes. The integer division drops the remainder,
    // because a line that doesn't fit whole is left out rather than cut.
    const size_t lines = Script::VM::MAX_OUTPUT_BYTES / 201;
    EXPECT_EQ(r.output.size(), lines * 201);
    EXPECT_EQ(r.output.substr(r.output.size() - 201), line + "\n");
}

TEST(ScriptLimits, CompileLimitsTable) {
    // An empty error means the source must compile. Blocks and parentheses left open are no error
    // in these rows, so a row reaches its depth without closing anything. The 100000 parentheses
    // fail on source size before their depth counts. The jump rows turn on a signed 16-bit offset:
    // 5461 lines of 6 bytes make 32766, which fits under 32767, while 5462 make 32772.
    struct Case { const char* what; std::string source; const char* error; };
    const Case cases[] = {
        {"source at the size limit", "print 1" + std::string(Script::Compiler::MAX_SOURCE_BYTES - 7, ' '), ""},
        {"source above the size limit", std::string(Script::Compiler::MAX_SOURCE_BYTES + 1, ' '),
         "program too long"},
        {"100000 nested parentheses", "print " + std::string(100000, '('), "program too long"},
        {"256 nested parentheses", "print " + std::string(256, '(') + "1", ""},
        {"257 nested parentheses", "print " + std::string(257, '(') + "1", "nesting too deep"},
        {"256 nested blocks", repeat("if 1\n", 128) + repeat("while 1 do\n", 128), ""},
        {"257 nested blocks", repeat("if 1\n", 257), "nesting too deep"},
        {"10000 nested if blocks", repeat("if 1\n", 10000), "nesting too deep"},
        // "print 1" is 6 bytes of code: 5461 lines fit a forward jump, 5462 do not.
        {"if body at the jump limit", "if 1 then\n" + repeat("print 1\n", 5461) + "end", ""},
        {"if body past the jump limit", "if 1 then\n" + repeat("print 1\n", 5462) + "end", "block too long"},
        {"if body of 40 KB", "if 1 then\n" + repeat("print 1\n", 6700) + "end", "block too long"},
        {"else body past the jump limit", "if 1 then\nelse\n" + repeat("print 1\n", 5462) + "end",
         "block too long"},
        {"while body past the backward jump limit", "while 1 do\n" + repeat("print 1\n", 5462) + "end",
         "block too long"},
    };
    for (const Case& c : cases) {
        Script::CompileResult r = compile(c.source);
        EXPECT_EQ(r.error, c.error) << c.what;
        // Code that compiled ends in 0xFF, the HALT. Refused code may be empty or partial, but
        // must not end in a HALT as if it were complete. The empty case is kept apart because
        // back() on an empty vector is undefined.
        if (r.error.empty()) {
            EXPECT_EQ(r.code.back(), 0xFF) << c.what;
        } else if (!r.code.empty()) {
            EXPECT_NE(r.code.back(), 0xFF) << c.what;
        }
    }
}

// The skipped body is 32766 bytes, one less than the largest signed 16-bit offset. An offset that
// lost its sign or its high byte would print some 1s or stop with a bad jump instead of reaching
// the last line.
TEST(ScriptLimits, LongestForwardJumpRunsCorrectly) {
    Script::CompileResult r = compile("if 0 then\n" + repeat("print 1\n", 5461) + "end\nprint 2");
    ASSERT_EQ(r.error, "");
    Script::VM vm;
    EXPECT_TRUE(vm.run(r.code));
    EXPECT_EQ(vm.output, "2\n");
}
