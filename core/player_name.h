#pragma once
#include <cstddef>
#include <string_view>

// The one rule for a player's name, wherever a name enters the game: the login,
// the join handshake, build groups, guild members. The server files and the
// packets carry names bare, between spaces and the characters " \ | , : { } [ ],
// so a name holds none of them: 1 to 24 characters, each a printable ASCII
// character from '!' to '~'.
constexpr std::size_t PLAYER_NAME_MAX = 24;

// What a refused name is told, naming the rule.
inline constexpr const char* PLAYER_NAME_RULE =
    "Player names have 1 to 24 characters from ! to ~, none of \" \\ | , : { } [ ]";

constexpr bool isValidPlayerName(std::string_view name) {
    if (name.empty() || name.size() > PLAYER_NAME_MAX) return false;
    for (char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 33 || c > 126) return false;
        switch (c) {
            case '"': case '\\': case '|': case ',': case ':': case '{': case '}': case '[': case ']':
                return false;
            default: break;
        }
    }
    return true;
}
