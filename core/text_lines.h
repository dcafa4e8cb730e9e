#pragma once

#include <string_view>

// The next line of a text file read whole, without its "\n" (and a "\r"
// before it, for a file edited on another system); false at the end. The
// text loses the line and its end.
inline bool nextLine(std::string_view& text, std::string_view& line) {
    if (text.empty()) return false;
    const size_t nl = text.find('\n');
    line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}
