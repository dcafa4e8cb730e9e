/*
 * Reads the number out of a prefixed request text, accepting plain digits below a limit.
 */
#include "items/shop/trade_requests.h"

#include <cstdlib>

bool parseTradeCommand(const std::string& message, const char* prefix, int limit, int& index) {
    if (!requestIs(message, prefix)) return false;
    const std::string rest = message.substr(std::char_traits<char>::length(prefix));
    // Nine digits, at most 999999999, fit an int, so atoi cannot overflow; a refusal leaves index
    // untouched.
    if (rest.empty() || rest.size() > 9) return false;
    for (char c : rest)
        if (c < '0' || c > '9') return false;
    const int n = std::atoi(rest.c_str());
    if (n >= limit) return false;
    index = n;
    return true;
}

bool parseBuyCommand(const std::string& message, int& slot) { return parseTradeCommand(message, "BUY:", SHOP_SLOTS, slot); }
