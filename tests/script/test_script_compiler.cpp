/*
 * Pins down the exact bytecode, error text and variable slots that Script::Compiler produces for
 * small scripts. The table tests send their rows through one checker, which compiles a source and
 * compares both the error and the code with the row. Tests whose input or expected result is
 * computed call compile() directly, and the last one checks tokenize() by itself. Nothing runs on
 * the VM here, so a change to an opcode or operand layout shows up as a byte difference.
 */
#include <gtest/gtest.h>

#include "script_bytes.h"

using script_test::bytes;
using script_test::hex;

namespace {

// One table row. The source is a std::string because some rows join runs of 400 characters to a
// literal, while the expected code can be grouped by instruction since it is parsed before the
// comparison.
struct CompileCase {
    const char* what;
    std::string source;
    const char* code;   // hex, HALT included on success
    const char* error;  // empty on success
};

// Each row gets its own compiler, so slots start at 0 and no row depends on the names used by
// another. EXPECT rather than ASSERT lets the code be compared even when the error differs.
void expectCompiles(const CompileCase& c) {
    Script::Compiler compiler;
    Script::CompileResult r = compiler.compile(c.source);
    EXPECT_EQ(r.error, c.error) << c.what;
    // The expected text goes through bytes() and back so that both sides have the same spacing:
    // "01 00000000" becomes "01 00 00 00 00". A mismatch then prints as readable hex.
    EXPECT_EQ(hex(r.code), hex(bytes(c.code))) << c.what;
}

}  // namespace

TEST(ScriptCompiler, WorkedExamples) {
    // Slots are handed out in order of first use, and multi-byte operands are little-endian. Jump
    // distances are signed 16-bit values counted from the end of the jump instruction. In the
    // while row the condition starts at byte 7; the exit jump ends at 18 and adds 1C (28) to reach
    // 46, just past the loop. The backward jump ends at 46, and D9FF is -39, which leads back to
    // 7.
    const CompileCase cases[] = {
        {"let of a fresh program", "let i = 0", "01 00000000 11 00 FF", ""},
        {"sum with a new name", "let frp1 = fr + 1", "10 00 01 01000000 20 11 01 FF", ""},
        {"product chain", "let sc2 = sc / 10 % 10", "10 00 01 0A000000 23 01 0A000000 24 11 01 FF", ""},
        {"precedence", "let ang = i * 22 + fr * 3",
         "10 00 01 16000000 22 10 01 01 03000000 22 20 11 02 FF", ""},
        {"ncall then call", "ncall fr 22 6\ncall 23 0 39",
         "01 06000000 60 16 01 11 00 01 00000000 01 27000000 60 17 02 11 3F FF", ""},
        {"if else", "if a > 2 then\nprint 1\nelse\nprint 2\nend",
         "10 00 01 02000000 33 51 0900 01 01000000 70 50 0600 01 02000000 70 FF", ""},
        {"while loop of 55 bytes",
         "let i = 0\nwhile i < 5 do\nlet msg = \"Line \" + i\nprint msg\nlet i = i + 1\nend\nprint \"Done!\"",
         "01 00000000 11 00 10 00 01 05000000 32 51 1C00 03 05 4C696E6520 10 00 20 11 01 10 01 70 "
         "10 00 01 01000000 20 11 00 50 D9FF 03 05 446F6E6521 70 FF",
         ""},
        {"not, and, or", "print not a == 1 or b and c", "10 00 01 01000000 30 42 10 01 10 02 40 41 70 FF", ""},
    };
    for (const CompileCase& c : cases) expectCompiles(c);
    Script::Compiler compiler;
    // The index refers to the while row, so adding or moving rows above it means changing this
    // number too.
    EXPECT_EQ(compiler.compile(cases[6].source).code.size(), 55u);
}

TEST(ScriptCompiler, StatementsAndQuirks) {
    // These rows fix behaviour that scripts may rely on, however odd it looks. With "let a = b"
    // the expression is compiled first, so b takes slot 0 and a slot 1. In "end\r" the carriage
    // return stops the word from matching the keyword: it loads a variable and the block stays
    // open to the end of the source. Literals keep their low 32 bits: 5000000000 is 12A05F200 in
    // hex, which leaves 2A05F200, stored as 00F2052A. Likewise native id 300 is 12C and is emitted
    // as 2C.
    const CompileCase cases[] = {
        {"comments and blank lines", "# title\n\n   # indented\n\t#tab\n", "FF", ""},
        {"empty source", "", "FF", ""},
        {"line of blanks is an expression", "   ", "01 00000000 FF", ""},
        {"carriage-return-only line stays", "print 1\r\n\r\n", "01 01000000 70 01 00000000 FF", ""},
        {"hash after code ends the expression", "print 1 # note", "01 01000000 70 FF", ""},
        {"top-level end stops", "print 1\nend\nprint 2", "01 01000000 70 FF", ""},
        {"top-level else stops", "else\nprint 2", "FF", ""},
        {"end with a carriage return is a variable", "if 1 then\r\nprint 1\r\nend\r\nprint 2\r\n",
         "01 01000000 51 0E00 01 01000000 70 10 00 01 02000000 70 FF", ""},
        {"x==1 is one name", "x==1", "10 00 FF", ""},
        {"x == 1 compares", "x == 1", "10 00 01 01000000 30 FF", ""},
        {"let splits at the first =", "let x == 1", "10 00 11 01 FF", ""},
        {"let slot after its expression", "let a = b\nprint a", "10 00 11 01 10 01 70 FF", ""},
        {"empty let name is a variable", "let = 3\nlet y = 1", "01 03000000 11 00 01 01000000 11 01 FF", ""},
        {"minus operand is a name", "call 23 3 -1", "01 03000000 10 00 01 01000000 60 17 03 11 3F FF", ""},
        {"x * -1", "print x * -1", "10 00 10 01 22 70 FF", ""},
        {"call argument is one token", "call 1 x+1", "10 00 10 01 01 01000000 60 01 03 11 3F FF", ""},
        {"parenthesis as a call argument", "call 1 (", "01 00000000 60 01 01 11 3F FF", ""},
        {"call id keeps its low 8 bits", "call 300", "60 2C 00 11 3F FF", ""},
        {"call id read up to a letter", "call 7ab", "60 07 00 11 3F FF", ""},
        {"ncall names its target last", "ncall r 5 q", "10 00 60 05 01 11 01 FF", ""},
        {"float literal", "print 1.5e3", "02 0000000000709740 70 FF", ""},
        {"float underflow reads 0", "print 0." + std::string(400, '0') + "1", "02 0000000000000000 70 FF", ""},
        {"minus in an exponent is an operator", "print 1.0e-2", "02 000000000000F03F 01 02000000 21 70 FF", ""},
        {"integer stops at e", "print 1e3", "01 01000000 70 FF", ""},
        {"low 32 bits of a 64-bit literal", "print 5000000000", "01 00F2052A 70 FF", ""},
        {"0x10 reads 0", "print 0x10", "01 00000000 70 FF", ""},
        {".5 is a name", "print .5", "10 00 70 FF", ""},
        {"string literal", "print \"ab\"", "03 02 6162 70 FF", ""},
        {"unterminated string loses its last byte", "print \"abc", "03 02 6162 70 FF", ""},
        {"lone quote is empty", "print \"", "03 00 70 FF", ""},
        {"bare print prints 0", "print", "01 00000000 70 FF", ""},
        {"superfluous tokens ignored", "print 1 2", "01 01000000 70 FF", ""},
        {"missing operand is 0", "print 1 +", "01 01000000 01 00000000 20 70 FF", ""},
        {"a<=b is three tokens", "print a<=b", "10 00 10 01 34 70 FF", ""},
        {"comparisons chain", "print 1 < 2 < 3", "01 01000000 01 02000000 32 01 03000000 32 70 FF", ""},
        {"parentheses", "print (1 + 2) * 3", "01 01000000 01 02000000 20 01 03000000 22 70 FF", ""},
        {"missing ) accepted", "print (1 + 2", "01 01000000 01 02000000 20 70 FF", ""},
        {"print(1) loads print", "print(1)", "10 00 FF", ""},
        {"Print 1 loads Print", "Print 1", "10 00 FF", ""},
        {"keyword then tab is an expression", "print\t1", "10 00 FF", ""},
        {"bare if has condition 0", "if", "01 00000000 51 0000 FF", ""},
        {"text after then is not compiled", "if x then print 1 end\nprint 2",
         "10 00 51 0600 01 02000000 70 FF", ""},
        {"while do reads the variable do", "while do", "10 00 51 0300 50 F8FF FF", ""},
        {"while body ends at else", "while x do\nelse\nprint 1", "10 00 51 0300 50 F8FF FF", ""},
        {"open blocks close at the end", "while 1 do\nif x then\nprint 1",
         "01 01000000 51 0E00 10 00 51 0600 01 01000000 70 50 EAFF FF", ""},
    };
    for (const CompileCase& c : cases) expectCompiles(c);
}

TEST(ScriptCompiler, ErrorsKeepPartialCodeWithoutHalt) {
    // On failure the code emitted so far is returned and no HALT follows. The row with a failing
    // let inside an if shows the forward distance still at its 0000 placeholder, because it is
    // filled in only when the block closes. The rows at the numeric maximums succeed and so do end
    // in FF; they mark the last accepted value beside the rejected ones.
    const CompileCase cases[] = {
        {"let without =", "print 1\nlet x", "01 01000000 70", "let: missing ="},
        {"bare let", "let", "", "let: missing ="},
        {"call without id", "call  \t", "", "call: missing native id"},
        {"ncall with one word", "ncall x", "", "ncall: usage: ncall varname nativeID [args]"},
        {"bare ncall", "ncall", "", "ncall: usage: ncall varname nativeID [args]"},
        {"error inside a block leaves the jump unpatched", "if 1 then\nlet y\nend", "01 01000000 51 0000",
         "let: missing ="},
        {"native id not a number", "call abc", "", "bad number"},
        {"native id as a quoted string", "call \"5\"", "", "bad number"},
        {"native id a minus sign", "call -5", "", "bad number"},
        {"native id beyond 32 bits", "call 2147483648", "", "bad number"},
        {"native id at the 32-bit maximum", "call 2147483647", "60 FF 00 11 3F FF", ""},
        {"integer literal beyond 64 bits", "print 1 + 99999999999999999999", "01 01000000", "bad number"},
        {"integer literal at the 64-bit maximum", "print 9223372036854775807", "01 FFFFFFFF 70 FF", ""},
        {"float literal overflow", "print 1.0e999", "", "bad number"},
        {"float literal overflow by digits", "print " + std::string(400, '9') + ".0", "", "bad number"},
    };
    for (const CompileCase& c : cases) expectCompiles(c);
}

// Names v0 to v63 fill slots 0 to 63, and the next new name is refused.
TEST(ScriptCompiler, VariableSlotsRunOutAtSixtyFive) {
    std::string src;
    for (int k = 0; k < 64; ++k) src += "let v" + std::to_string(k) + " = 1\n";
    Script::Compiler compiler;
    Script::CompileResult ok = compiler.compile(src);
    ASSERT_EQ(ok.error, "");
    EXPECT_EQ(compiler.vars.at("v63"), 63);
    // The 64th name shares slot 63 with every call result.
    EXPECT_EQ(hex({ok.code.end() - 3, ok.code.end()}), "11 3F FF");

    // The value 2 is compiled before v64 asks for a slot, so the partial code ends with that load
    // and has no store after it.
    Script::CompileResult bad = compiler.compile(src + "let v64 = 2\n");
    EXPECT_EQ(bad.error, "too many variables");
    // Must hold before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(bad.code.empty());
    EXPECT_NE(bad.code.back(), 0xFF);
    EXPECT_EQ(hex({bad.code.end() - 5, bad.code.end()}), "01 02 00 00 00");
}

// The length is a single byte, so of the 300 characters 255 are kept and the rest dropped without
// an error.
TEST(ScriptCompiler, LongStringLiteralIsCutTo255Bytes) {
    Script::Compiler compiler;
    Script::CompileResult r = compiler.compile("print \"" + std::string(300, 'a') + "\"");
    ASSERT_EQ(r.error, "");
    std::vector<uint8_t> want = {3, 255};
    want.insert(want.end(), 255, 'a');
    want.push_back(0x70);
    want.push_back(0xFF);
    EXPECT_EQ(r.code, want);
}

// compile() must reset names and slots itself, after a success as well as after a failure.
TEST(ScriptCompiler, ReusedCompilerStartsAfresh) {
    Script::Compiler reused;
    ASSERT_EQ(reused.compile("let a = 1\nlet b = 2\nlet c = 3").error, "");
    // A failure deep inside nested blocks must not leak into the next call.
    std::string deep;
    // No block is closed, so every line adds one nesting level until the limit stops the compile.
    for (int k = 0; k < 300; ++k) deep += "if 1\n";
    EXPECT_EQ(reused.compile(deep).error, "nesting too deep");
    const std::string src = "let c = 7\nprint c";
    Script::Compiler fresh;
    Script::CompileResult a = reused.compile(src), b = fresh.compile(src);
    // In the first script c had slot 2. Were the old names kept, the reused compiler would emit 02
    // where the fresh one emits 00.
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.error, "");
    EXPECT_EQ(reused.vars.size(), 1u);
    EXPECT_EQ(reused.nextSlot, 1);
}

TEST(ScriptCompiler, TokenizerRules) {
    Script::Compiler c;
    using V = std::vector<std::string>;
    // An equals sign inside a word does not split it, which is why comparisons need blanks around
    // ==. The parentheses around V{...} keep the macro from splitting its arguments at the commas.
    EXPECT_EQ(c.tokenize("x==1"), (V{"x==1"}));
    // Angle brackets do split words, and a following = joins them into one token.
    EXPECT_EQ(c.tokenize("a<=b != c"), (V{"a", "<=", "b", "!=", "c"}));
    EXPECT_EQ(c.tokenize("a<b>c"), (V{"a", "<", "b", ">", "c"}));
    // A quoted string keeps its quotes and inner blank as one token, and the minus sign is
    // separate from the digit.
    EXPECT_EQ(c.tokenize("f(\"x y\")-1"), (V{"f", "(", "\"x y\"", ")", "-", "1"}));
    // A leading = or ! sticks to the name after it; = stands alone only when a blank or the end
    // follows.
    EXPECT_EQ(c.tokenize("=x !y ="), (V{"=x", "!y", "="}));
    // A quote ends the current word, and an unclosed string runs to the end of the line.
    EXPECT_EQ(c.tokenize("ab\"cd"), (V{"ab", "\"cd"}));
    EXPECT_EQ(c.tokenize(" \t\r\n\v\f"), V{});
}
