/*
 * Cuts text into lines by scanning from one newline to the next.
 */
#include "kit/split_lines.h"

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        // May equal text.size(), where substr still gives an empty line.
        start = nl + 1;
    }
    return lines;
}
