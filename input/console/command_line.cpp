/*
 * Turns a typed line into the words and command the handlers work on, and holds the strict number
 * parsers, the formatting helpers and the shared refusal texts. splitCommandLine cleans the line
 * before cutting it, so the echo, the words and a line handed to the host all come from the same
 * cleaned text.
 */
#include "input/console/command_line.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "core/text_format.h"
#include "input/console.h"

const char* const NOT_AVAILABLE = "Not available yet.";
const char* const DENIED = "Permission denied. (Requires Moderator+)";
const char* const DENIED_SHORT = "Permission denied.";
const char* const UNKNOWN_POSITION = "Your position is not known to the host.";

namespace {
// word() returns a reference, so a missing word needs an object that outlives the call.
const std::string kEmpty;

bool blank(char c) { return c == ' '; }
}  // namespace

const std::string& CommandLine::word(size_t k) const { return k < words.size() ? words[k] : kEmpty; }

// Runs of blanks between the typed words are lost, as the text is rebuilt from the words.
std::string CommandLine::rest(size_t k) const {
    std::string out;
    for (size_t i = k; i < words.size(); ++i) {
        if (i > k) out += ' ';
        out += words[i];
    }
    return out;
}

// "/TP  10 64" gives the words "/TP", "10", "64" and the command "tp"; words[0] keeps its slash
// and case. Just one slash is dropped, so "//tp" becomes "/tp".
CommandLine splitCommandLine(const std::string& typed, bool privileged) {
    CommandLine c;
    c.privileged = privileged;
    c.line = typed;
    // Tabs and other control bytes would reach the history raw; the console
    // font cannot draw them, so they show as '?', except tabs, which separate.
    for (char& ch : c.line) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // bytes without this cast.
        const auto u = static_cast<unsigned char>(ch);
        if (ch == '\t') ch = ' ';
        else if (u < 0x20 || u == 0x7f) ch = '?';
    }
    size_t i = 0;
    const size_t n = c.line.size();
    while (i < n) {
        while (i < n && blank(c.line[i])) ++i;
        if (i >= n) break;
        size_t j = i;
        while (j < n && !blank(c.line[j])) ++j;
        c.words.push_back(c.line.substr(i, j - i));
        i = j;
    }
    if (!c.words.empty()) {
        c.command = lowerAscii(c.words[0]);
        if (!c.command.empty() && c.command[0] == '/') c.command.erase(0, 1);
    }
    return c;
}

// Changes A to Z only and ignores the locale, so the bytes of UTF-8 letters stay intact.
std::string lowerAscii(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

std::optional<double> parseNumber(const std::string& s) {
    if (s.empty() || s.size() > 64) return std::nullopt;
    // strtod also reads hexadecimal, "inf" and "nan": only plain decimals count.
    for (char ch : s)
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E'))
            return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1-2" ends early and is refused.
    // "1e999" is read whole but overflows to infinity, which isfinite turns away.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> parseInteger(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Refuses an empty text and a lone sign.
    if (i >= s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);  // saturates at LLONG_MIN / LLONG_MAX
    return v;
}

std::string formatLine(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = formatTextV(fmt, ap);
    va_end(ap);
    return s;
}

void answerf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = formatTextV(fmt, ap);
    va_end(ap);
    consoleLog(s);
}
