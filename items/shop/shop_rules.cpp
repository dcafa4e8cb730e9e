/*
 * Turns shop rows, price factors and typed text into bounded whole numbers, keeping no state.
 */
#include "items/shop/shop_rules.h"

#include <charconv>
#include <cmath>
#include <limits>

int shopRowLevel(int row) { return row <= 2 ? 1 : row <= 11 ? 5 : 10; }

int merchantPrice(int32_t price, float mult) {
    // Halves round up: price 5 at factor 0.5 gives floor(3.0), so 3.
    const double p = std::floor(static_cast<double>(mult) * price + 0.5);
    if (!(p >= 1.0)) return 1;  // also a NaN factor
    // Compared before the cast, since converting a double beyond the int range is undefined.
    return p >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int>(p);
}

int listingPrice(const std::string& text) {
    double v = 0.0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    // Parsing stops at the first unfit character, so "12x" gives 12; empty text gives 1, while "0"
    // stays 0.
    if (r.ec != std::errc() || !std::isfinite(v) || v < 0.0) return 1;
    const double whole = std::floor(v);
    return whole >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int>(whole);
}

bool shopPriceTakes(const std::string& text, char c) {
    return c >= '0' && c <= '9' && text.size() < SHOP_PRICE_DIGITS;
}
