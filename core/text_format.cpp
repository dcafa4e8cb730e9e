/*
 * Formats into a stack buffer first and allocates for a second pass only when the text does not
 * fit.
 */
#include "core/text_format.h"

#include <cstdio>

std::string formatTextV(const char* fmt, va_list ap) {
    char buf[512];
    va_list copy;
    // The first pass uses up its list, so it gets a copy and ap stays fresh for the second.
    va_copy(copy, ap);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // n leaves out the terminator: 511 characters fit the 512 bytes, 512 do not.
    if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string formatText(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = formatTextV(fmt, ap);
    va_end(ap);
    return s;
}
