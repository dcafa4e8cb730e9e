#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What one computer's terminal may hold, so that no player can grow another
// machine's memory without bound through replayed commands.
namespace terminal_limits {
constexpr size_t MAX_FILES = 256;          // per computer, and per zip folder
constexpr size_t MAX_FILE_BYTES = 65536;   // content of one file
constexpr size_t MAIL_QUEUE = 1000;        // newest packets kept
constexpr size_t OUTPUT_LINES = 1000;      // newest terminal lines kept
constexpr size_t INBOX = 100;              // messages an inbox accepts
constexpr size_t SCREEN_LINES = 24;        // lines a television shows
constexpr size_t LINE_BYTES = 1024;        // a typed line, as the input line takes it
}  // namespace terminal_limits

// The one number reader of the shell: leading blanks, an optional sign, then
// digits, stopping at the first other character ("7x" reads 7). Nothing when
// the word starts with no number or the number does not fit 32 bits.
inline std::optional<int32_t> readCommandInt(const std::string& word) {
    size_t i = 0;
    while (i < word.size() && (word[i] == ' ' || word[i] == '\t')) ++i;
    const bool minus = i < word.size() && word[i] == '-';
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    int64_t v = 0;
    size_t digits = 0;
    for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i, ++digits) {
        v = v * 10 + (word[i] - '0');
        if (v > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    if (minus) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}
