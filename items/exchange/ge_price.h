#pragma once
#include <charconv>
#include <cmath>
#include <string>

// The typed price per unit, as posting uses it and the panel's total shows
// it: 0.01 unless the text starts with a finite, non-negative number.
inline double geDraftPrice(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    double v = 0.0;
    const auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v) || v < 0.0) return 0.01;
    return v;
}
