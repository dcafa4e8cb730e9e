#pragma once
#include <string>

// Folds UTF-8 text (model replies, lines with symbols) to the 8 x 8 font's
// printable ASCII: dashes to "-", "…" to "...", curly quotes to straight
// ones, "♥" to "<3", "♪" and "🎣" to "~", any other non-ASCII character (and
// any byte that is not valid UTF-8) to "?". ASCII passes unchanged.
std::string foldForFont8x8(const std::string& text);
