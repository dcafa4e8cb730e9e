#pragma once
#include <string>

// Commands, sub-commands and satellite names are matched without regard to
// case; only A-Z fold, so a name in another script stays as typed.
inline std::string asciiLower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}
