#pragma once
#include <string_view>

// The circuitry's texts (the state text other players receive, the shops
// file) frame their fields with "|" and line feeds and escape nothing, so a
// single-line field that held one would shift every field after it: a shop
// name could rewrite the owner who is paid. Such fields are refused where a
// player enters them.
inline bool fitsLineField(std::string_view s) {
    return s.find_first_of("|\n\r") == std::string_view::npos;
}
