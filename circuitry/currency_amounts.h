#pragma once
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// How the currency words read and show amounts.
namespace currency {

// The leading number of a word the way the standard string-to-double
// conversion reads it ("5abc" reads 5). Nothing when the word starts with no
// number, the number is out of range, or it is not finite: "nan" and "inf"
// would otherwise poison every balance they reach.
inline std::optional<double> readAmount(const std::string& word) {
    const char* text = word.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// An amount that may move between balances: a finite number above 0.
inline bool validAmount(double v) { return std::isfinite(v) && v > 0.0; }

inline std::string fmt(const char* format, double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

inline const std::string& rule() {
    static const std::string line(47, '=');
    return line;
}

inline std::string lower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

}  // namespace currency
