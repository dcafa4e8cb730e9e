#pragma once
#include <string>
#include <vector>

// Splits text at every '\n': n newlines give n + 1 lines, so a closing
// newline leaves an empty last line (callers that draw it decide its fate).
std::vector<std::string> splitLines(const std::string& text);
