/*
 * Runs programs on the VM and checks what can be seen from outside: output, error text, step
 * count, the halted flag, stack and slots. Source text goes through the compiler first and covers
 * the language's arithmetic, comparisons and control flow. Bytecode written as hex covers operands
 * cut short, wild jumps and unknown opcodes. Where one VM serves several runs in a test, each run
 * starts with an empty stack and zeroed slots.
 */
#include <gtest/gtest.h>

#include "script_bytes.h"

using script_test::bytes;
using script_test::compileAndRun;

TEST(ScriptVM, WhileExampleRunsIn84Instructions) {
    Script::Compiler c;
    Script::CompileResult cr = c.compile(
        "let i = 0\nwhile i < 5 do\nlet msg = \"Line \" + i\nprint msg\nlet i = i + 1\nend\nprint \"Done!\"");
    ASSERT_EQ(cr.error, "");
    Script::VM vm;
    EXPECT_TRUE(vm.run(cr.code));
    EXPECT_TRUE(vm.halted);
    EXPECT_EQ(vm.error, "");
    EXPECT_EQ(vm.output, "Line 0\nLine 1\nLine 2\nLine 3\nLine 4\nDone!\n");
    // 2 steps set i. Each of the 5 turns takes 15: 4 for the condition and its branch, 4 to build
    // msg, 2 to print it, 4 to raise i and 1 to jump back. The last, failing condition takes 4,
    // the final print 2 and the HALT 1: 2 + 75 + 4 + 2 + 1 = 84.
    EXPECT_EQ(vm.steps, 84u);
}

TEST(ScriptVM, ProgramsTable) {
    struct Case { const char* what; const char* source; const char* output; };
    // The product 65536 * 65536 * 65536 * 32768 is 2 to the 63rd, which wraps to the smallest
    // integer. Dividing that by -1 overflows in C++, so the VM needs a result of its own.
    // Operators group from the left: 3 > 2 > 1 compares 1 > 1 and gives 0, and "n" + 1 + 2 joins
    // to n12. The byte C3 is 195 and sorts after "a", 97; as a signed char it would be negative
    // and sort before it.
    const Case cases[] = {
        {"integer division truncates", "print 7 / 2\nprint (0 - 7) / 2", "3\n-3\n"},
        {"float division", "print 7.0 / 2", "3.5\n"},
        {"division by zero gives 0", "print 7 / 0\nprint 7.5 / 0\nprint 7 / 0.0\nprint 7 / \"x\"", "0\n0\n0\n0\n"},
        {"integer divided by a digit string", "print 10 / \"5\"", "10\n"},
        {"remainder", "print (0 - 7) % 3\nprint 7 % (0 - 3)\nprint 7 % 0\nprint 7.9 % 2", "-1\n1\n0\n1\n"},
        {"minimum over -1",
         "let m = 65536 * 65536 * 65536 * 32768\nprint m\nprint m / (0 - 1)\nprint m % (0 - 1)",
         "-9223372036854775808\n-9223372036854775808\n0\n"},
        {"integers wrap", "let m = 65536 * 65536 * 65536 * 32768\nprint m - 1\nprint m + m",
         "9223372036854775807\n0\n"},
        {"concatenation", "print \"a\" + 1.5\nprint 1 + \"2\"\nprint \"x\" + 0.1\nprint \"n\" + 1 + 2",
         "a1.5\n12\nx0.1\nn12\n"},
        {"string in integer arithmetic counts 0", "print \"5\" - 2\nprint \"5\" * 2", "-2\n0\n"},
        {"string with a float reads its text", "print \"5\" - 2.0", "3\n"},
        {"mixed comparisons",
         "print 10 == \"10\"\nprint \"2\" > \"10\"\nprint 2 < 10\nprint 2 == 2.0\nprint \"ab\" < \"abc\"",
         "1\n1\n1\n1\n1\n"},
        {"bytes compare unsigned", "print \"\xC3\" > \"a\"", "1\n"},
        {"comparison chain", "print 1 < 2 < 3\nprint 3 > 2 > 1", "1\n0\n"},
        {"NaN equals everything, orders with nothing",
         "let n = \"nan\" * 1.0\nprint n\nprint n == 1\nprint n != n\nprint n < 1\nprint n >= 1", "nan\n1\n0\n0\n0\n"},
        {"float printing",
         "print 3.0\nprint 1.0 / 3\nprint 1000000.0\nprint 0.0 * (0 - 1)\nprint 1.0e308 * 10\nprint 0.1 + 0.2",
         "3\n0.333333\n1e+06\n-0\ninf\n0.3\n"},
        {"truth rule",
         "if \"0\" then\nprint 1\nend\nif 0.0 then\nprint 2\nend\nif \"\" then\nprint 3\nend\nif 0.5 then\nprint 4\nend",
         "1\n4\n"},
        {"logic without short circuit", "print 1 and 0\nprint 0 or 2\nprint not 0\nprint not \"\"", "0\n1\n1\n1\n"},
        {"fresh variables are 0", "print x\nprint x + 1", "0\n1\n"},
        {"nested if, else and while",
         "let i = 0\nwhile i < 4 do\n  if i % 2 == 0 then\n    print \"even \" + i\n  else\n    print \"odd \" + i\n"
         "  end\n  let i = i + 1\nend\nprint \"done\"",
         "even 0\nodd 1\neven 2\nodd 3\ndone\n"},
        {"carriage-return line ends", "let x = 2\r\nif x > 1 then\r\nprint x * 3\r\nend\r\nprint 9\r\n", "6\n9\n"},
        {"negative numbers written as 0 - n", "let v = 0 - 5\nprint v * (0 - 1)", "5\n"},
    };
    for (const Case& c : cases) {
        script_test::RunOutcome r = compileAndRun(c.source);
        // Checked apart from the run, so a row that doesn't compile shows its compile error.
        EXPECT_EQ(r.compileError, "") << c.what;
        EXPECT_TRUE(r.ok) << c.what << ": " << r.error;
        EXPECT_EQ(r.output, c.output) << c.what;
    }
}

TEST(ScriptVM, HandMadeBytecode) {
    // ok is the expected result of run and also the expected halted flag.
    struct Case { const char* what; const char* code; bool ok; const char* error; const char* output; };
    // Integers and jump offsets are little-endian, and an offset is signed and counts from the
    // byte after the operand. "50 F0FF" jumps by -16 from position 3, which is before the start.
    // "50 1000" jumps by 16 and lands past the end, while "50 0000" lands exactly on the end,
    // which is a normal finish. PRINT on an empty stack still prints the 0 it got in place of a
    // value. In the last row the PRINT behind the HALT would underflow if it were reached.
    const Case cases[] = {
        {"empty code", "", true, "", ""},
        {"runs off the end", "01 07000000 70", true, "", "7\n"},
        {"PUSH_INT short", "01 000000", false, "bytecode underflow", ""},
        {"PUSH_FLOAT short", "02 00000000000000", false, "bytecode underflow", ""},
        {"PUSH_STR without length", "03", false, "str len missing", ""},
        {"PUSH_STR short", "03 05 4142", false, "str truncated", ""},
        {"PUSH_STR exactly to the end", "03 02 4142", true, "", ""},
        {"JMP short", "50 00", false, "bytecode underflow", ""},
        {"JZ short", "01 00000000 51 00", false, "bytecode underflow", ""},
        {"zero byte", "00", false, "unknown opcode", ""},
        {"unassigned byte", "01 01000000 70 04", false, "unknown opcode", "1\n"},
        {"PRINT on empty stack", "70", false, "stack underflow", "0\n"},
        {"ADD on empty stack", "20", false, "stack underflow", ""},
        {"STORE on empty stack", "11 00", false, "stack underflow", ""},
        {"JZ on empty stack", "51 0000", false, "stack underflow", ""},
        {"CALL pops more than there is", "60 00 02", false, "stack underflow", ""},
        {"jump before the start", "50 F0FF", false, "bad jump", ""},
        {"jump past the end", "50 1000", false, "bad jump", ""},
        {"jump to the end finishes", "50 0000", true, "", ""},
        {"JZ taken backwards out of the code", "01 00000000 51 F0FF", false, "bad jump", ""},
        {"JZ not taken ignores its target", "01 01000000 51 F0FF", true, "", ""},
        {"print then halt", "03 01 41 70 FF 70", true, "", "A\n"},
    };
    for (const Case& c : cases) {
        Script::VM vm;
        EXPECT_EQ(vm.run(bytes(c.code)), c.ok) << c.what;
        // Running off the end counts as halting just as a HALT does. Only a run that ended in an
        // error leaves the flag false.
        EXPECT_EQ(vm.halted, c.ok) << c.what;
        EXPECT_EQ(vm.error, c.error) << c.what;
        EXPECT_EQ(vm.output, c.output) << c.what;
    }
}

TEST(ScriptVM, MissingOperandBytesAreNotErrors) {
    Script::VM vm;
    // STORE without its slot byte stores into slot 0.
    EXPECT_TRUE(vm.run(bytes("01 2A000000 11")));
    // The operand bytes 2A000000 are 42, lowest byte first.
    EXPECT_EQ(vm.slots[0].i, 42);
    // LOAD without its slot byte pushes slot 0, which a fresh run holds as 0.
    EXPECT_TRUE(vm.run(bytes("10")));
    ASSERT_EQ(vm.stack.size(), 1u);
    EXPECT_EQ(vm.stack[0].i, 0);
    // CALL without id and count calls native 0 with no arguments.
    int calls = 0;
    // The result is 7 plus the number of arguments, so the 7 found on the stack shows that none
    // were passed, and the counter shows a single call.
    vm.natives[0] = [&](std::vector<Script::Value>& a) { ++calls; return Script::Value::fromInt(7 + int(a.size())); };
    EXPECT_TRUE(vm.run(bytes("60")));
    ASSERT_EQ(vm.stack.size(), 1u);
    EXPECT_EQ(vm.stack[0].i, 7);
    EXPECT_EQ(calls, 1);
}

TEST(ScriptVM, SlotOperandUsesLowSixBits) {
    Script::VM vm;
    // Stores into 0x45 & 63 = 5, loads back through 0xC5.
    EXPECT_TRUE(vm.run(bytes("01 09000000 11 45 10 C5 70")));
    EXPECT_EQ(vm.output, "9\n");
    // 0x45 and 0xC5 differ only in their two top bits, which are dropped, so both name slot 5.
    // Without the mask they would be 69 and 197, outside the 64 slots.
    EXPECT_EQ(vm.slots[5].i, 9);
}

TEST(ScriptVM, ErrorStopsAfterTheFailingInstruction) {
    Script::VM vm;
    // The underflowing ADD still pushes its result; nothing after it runs.
    EXPECT_FALSE(vm.run(bytes("01 05000000 20 70")));
    EXPECT_EQ(vm.error, "stack underflow");
    EXPECT_EQ(vm.output, "");
    ASSERT_EQ(vm.stack.size(), 1u);
    // ADD found only the 5 and took 0 for the missing operand, so 5 + 0 is left. The empty output
    // shows that the PRINT after it didn't run.
    EXPECT_EQ(vm.stack[0].i, 5);
    EXPECT_FALSE(vm.halted);
}
