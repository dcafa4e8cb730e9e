#include "items/exchange/ge_typing.h"

namespace {

bool geTypedDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool geSearchTakes(const std::string& text, char) { return text.size() < GE_SEARCH_MAX; }

bool geQtyTakes(const std::string& text, char c) { return geTypedDigit(c) && text.size() < GE_QTY_DIGITS; }

bool gePriceTakes(const std::string& text, char c) {
    const size_t dot = text.find('.');
    if (c == '.') return dot == std::string::npos;
    if (!geTypedDigit(c)) return false;
    // A price set by the game (a listed offer's) may hold more than is typed;
    // it takes no more digits on the side that is full.
    if (dot == std::string::npos) return text.size() < GE_PRICE_WHOLE_DIGITS;
    return text.size() - dot - 1 < GE_PRICE_DECIMALS;
}
