/*
 * Converts a Value between its integer, float and string forms. Strings are read leniently: the
 * longest numeric start counts, and text without one gives 0. The results do not depend on the
 * locale, so a script behaves the same on every machine.
 */
#include "script/value.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace Script {

namespace {

bool isSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Optional white space, optional sign, decimal digits; 0 when nothing is read
// or the number leaves the 64-bit range.
int64_t parseLeadingInt(const std::string& s) {
    size_t p = 0, n = s.size();
    while (p < n && isSpace(static_cast<unsigned char>(s[p]))) ++p;
    bool neg = false;
    if (p < n && (s[p] == '+' || s[p] == '-')) { neg = s[p] == '-'; ++p; }
    // A negative number may reach one further, to 2^63.
    const uint64_t limit = neg ? (uint64_t{1} << 63) : (uint64_t{1} << 63) - 1;
    uint64_t mag = 0;
    bool any = false;
    for (; p < n && s[p] >= '0' && s[p] <= '9'; ++p) {
        any = true;
        unsigned d = static_cast<unsigned>(s[p] - '0');
        // Tested before multiplying, so mag never passes the limit: 9223372036854775807 is
        // accepted, while a last digit of 8 gives 0 unless the sign is negative.
        if (mag > (limit - d) / 10) return 0;
        mag = mag * 10 + d;
    }
    if (!any) return 0;
    return neg ? static_cast<int64_t>(0 - mag) : static_cast<int64_t>(mag);
}

// strtod in the "C" locale, whatever locale the game has set.
double parseLeadingFloat(const std::string& s) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const char* begin = s.c_str();
    char* end = nullptr;
    // errno is cleared to detect a range error and then restored, so callers see no change.
    int saved = errno;
    errno = 0;
    double v = cLocale ? strtod_l(begin, &end, cLocale) : std::strtod(begin, &end);
    // Makes "1e400" read as 0 and not as infinity.
    bool range = errno == ERANGE;
    errno = saved;
    if (end == begin || range) return 0.0;
    return v;
}

}  // namespace

int64_t Value::toInt() const {
    if (type == INT) return i;
    if (type == FLOAT) {
        // Truncate toward zero; NaN and out-of-range floats give the minimum.
        if (f >= -9223372036854775808.0 && f < 9223372036854775808.0) return static_cast<int64_t>(f);
        return INT64_MIN;
    }
    // The fraction is not read: "3.9" gives 3, without rounding.
    if (type == STRING) return parseLeadingInt(s);
    return 0;
}

double Value::toFloat() const {
    if (type == FLOAT) return f;
    if (type == STRING) return parseLeadingFloat(s);
    return static_cast<double>(i);
}

std::string formatFloat(double v) {
    // Ample for six significant digits with sign and exponent, so the conversion cannot run out of
    // room.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

std::string Value::toString() const {
    if (type == STRING) return s;
    if (type == FLOAT) return formatFloat(f);
    return std::to_string(i);
}

}  // namespace Script
