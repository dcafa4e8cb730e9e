/*
 * Pins down how a Value turns into an integer, a float, a text and a truth value, one table for
 * each conversion. The type tag decides which of the fields i, f and s is read, so the rows cover
 * each tag, the edges of its range and a tag that stands for no type. The VM's arithmetic,
 * comparisons, printing and branches depend on these rules, so a changed row means that scripts
 * behave differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "script/value.h"

using Script::Value;

namespace {

Value str(const char* s) { return Value::fromString(s); }
// Builds a value whose tag no factory gives and whose fields disagree, so the result shows which
// field was read. With tag 7, i 9 and s "x", toString gives "9".
Value other(uint8_t tag, int64_t i, const char* s) {
    Value v;
    v.type = tag;
    v.i = i;
    v.s = s;
    return v;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(ScriptValue, ToIntTable) {
    struct Case { Value v; int64_t want; const char* what; };
    // NaN and floats beyond the 64-bit range can't simply be cast, as that is undefined in C++, so
    // they have a fixed result, INT64_MIN. Strings go another way: text whose number doesn't fit
    // gives 0 and isn't clamped, so 9223372036854775808, one above the maximum, becomes 0.
    const Case cases[] = {
        {Value::fromInt(-5), -5, "integer"},
        {Value::fromFloat(2.9), 2, "float truncates"},
        {Value::fromFloat(-2.9), -2, "negative float truncates toward zero"},
        {Value::fromFloat(kNan), INT64_MIN, "NaN"},
        {Value::fromFloat(1e19), INT64_MIN, "float above the range"},
        {Value::fromFloat(-9223372036854775808.0), INT64_MIN, "float at the minimum"},
        {str("12ab"), 12, "digits then letters"},
        {str(" \t-42"), -42, "blanks and sign"},
        {str("+7"), 7, "plus sign"},
        {str("abc"), 0, "letter first"},
        {str(""), 0, "empty"},
        {str("-"), 0, "sign only"},
        {str("1234567890123456789012345"), 0, "25 digits"},
        {str("9223372036854775807"), INT64_MAX, "maximum"},
        {str("-9223372036854775808"), INT64_MIN, "minimum"},
        {str("9223372036854775808"), 0, "just above the maximum"},
        {other(7, 9, "5"), 0, "unknown tag"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.v.toInt(), c.want) << c.what;
}

TEST(ScriptValue, ToFloatTable) {
    struct Case { Value v; double want; const char* what; };
    // Text is read as far as it forms a number. A number too large or too small for a double gives
    // 0, although the word "inf" does give infinity.
    const Case cases[] = {
        {Value::fromFloat(1.25), 1.25, "float"},
        {Value::fromInt(3), 3.0, "integer"},
        {other(7, 4, "9"), 4.0, "unknown tag reads i"},
        {str("2.5x"), 2.5, "stops at a letter"},
        {str(" -1.5"), -1.5, "blank and sign"},
        {str("0x10"), 16.0, "hexadecimal"},
        {str("1e999"), 0.0, "overflow is a range error"},
        {str("1e-400"), 0.0, "underflow is a range error"},
        {str("abc"), 0.0, "nothing read"},
        {str(""), 0.0, "empty"},
        {str("inf"), kInf, "infinity word"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.v.toFloat(), c.want) << c.what;
    // Kept out of the table because NaN compares unequal even to itself, so EXPECT_EQ could not
    // pass.
    EXPECT_TRUE(std::isnan(str("nan").toFloat()));
}

TEST(ScriptValue, ToStringTable) {
    struct Case { Value v; const char* want; };
    // Floats are printed with six significant digits and no trailing zeros, which is why 0.1 + 0.2
    // shows as 0.3. Exponents start at 1e6 and below 0.0001, so 100000 stays plain while 1234567
    // becomes 1.23457e+06.
    const Case cases[] = {
        {Value::fromInt(-15), "-15"},
        {Value::fromInt(INT64_MIN), "-9223372036854775808"},
        {Value::fromFloat(7.0), "7"},
        {Value::fromFloat(2.5), "2.5"},
        {Value::fromFloat(0.1 + 0.2), "0.3"},
        {Value::fromFloat(1.0 / 3.0), "0.333333"},
        {Value::fromFloat(1e6), "1e+06"},
        {Value::fromFloat(100000.0), "100000"},
        {Value::fromFloat(1234567.0), "1.23457e+06"},
        {Value::fromFloat(123456789.0), "1.23457e+08"},
        {Value::fromFloat(0.0001), "0.0001"},
        {Value::fromFloat(0.00001), "1e-05"},
        {Value::fromFloat(-0.0), "-0"},
        {Value::fromFloat(kInf), "inf"},
        {Value::fromFloat(-kInf), "-inf"},
        {Value::fromFloat(kNan), "nan"},
        {Value::fromFloat(-kNan), "-nan"},
        {other(7, 9, "x"), "9"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.v.toString(), c.want);
    // The length is given because a plain C string would end at the zero byte. All three bytes
    // must come through.
    EXPECT_EQ(Value::fromString(std::string("a\0b", 3)).toString(), std::string("a\0b", 3));
}

TEST(ScriptValue, TruthRule) {
    struct Case { Value v; bool want; const char* what; };
    // Numbers are false at zero and at NaN. Strings are false only when empty, so "0" and a blank
    // are true. An unknown tag follows the string rule: its text decides, even when i is 1.
    const Case cases[] = {
        {Value::fromInt(0), false, "integer 0"},
        {Value::fromInt(-1), true, "integer -1"},
        {Value::fromFloat(0.0), false, "float 0.0"},
        {Value::fromFloat(-0.0), false, "float -0.0"},
        {Value::fromFloat(kNan), false, "NaN"},
        {Value::fromFloat(0.5), true, "float 0.5"},
        {str("0"), true, "the string 0"},
        {str(" "), true, "a blank"},
        {str(""), false, "empty string"},
        {other(7, 1, ""), false, "unknown tag, empty text"},
        {other(7, 0, "x"), true, "unknown tag, text"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.v.truthy(), c.want) << c.what;
}

// The unused fields matter, because integer arithmetic in the VM may read i from a string. A
// string made by the factory has to count as 0 there, so "5" - 2 gives -2.
TEST(ScriptValue, FactoriesFillOnlyTheirField) {
    Value i = Value::fromInt(4), f = Value::fromFloat(1.5), s = Value::fromString("x");
    EXPECT_EQ(i.type, Value::INT);
    EXPECT_EQ(i.f, 0.0);
    EXPECT_TRUE(i.s.empty());
    EXPECT_EQ(f.type, Value::FLOAT);
    EXPECT_EQ(f.i, 0);
    EXPECT_TRUE(f.s.empty());
    EXPECT_EQ(s.type, Value::STRING);
    EXPECT_EQ(s.i, 0);
    EXPECT_EQ(s.f, 0.0);
    // A default value is the integer 0, the same as a script sees in a variable it never set.
    Value d;
    EXPECT_EQ(d.type, Value::INT);
    EXPECT_EQ(d.i, 0);
}
