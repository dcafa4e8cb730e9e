#include <gtest/gtest.h>

#include "core/font_fold.h"

namespace {

TEST(FontFold, SymbolTable) {
    const std::pair<std::string, std::string> rows[] = {
        {"a \xe2\x80\x94 b", "a - b"},            // em dash
        {"1\xe2\x80\x93" "2", "1-2"},             // en dash
        {"Wait\xe2\x80\xa6", "Wait..."},          // ellipsis
        {"it\xe2\x80\x99s", "it's"},              // right single quote
        {"\xe2\x80\x9cHi\xe2\x80\x9d", "\"Hi\""}, // double quotes
        {"\xe2\x80\xa2 Shield Wall", "* Shield Wall"},  // bullet
        {"\xe2\x98\x85\xe2\x98\x85", "**"},            // stars
        {"3\xc3\x97 damage", "3x damage"},                 // times
        {"a \xe2\x86\x92 b", "a -> b"},                    // arrow
        {"\xe2\x94\x80\xe2\x94\x80", "--"},            // box-drawing line
        {"I \xe2\x99\xa5 you", "I <3 you"},
        {"\xe2\x99\xaa La~", "~ La~"},
        {"\xf0\x9f\x8e\xa3 catch", "~ catch"},    // fishing pole
        {"caf\xc3\xa9", "caf?"},
        {"\xf0\x9f\x98\x80!", "?!"},              // another four-byte emoji
        {"bad \xff\xfe byte", "bad ?? byte"},     // not UTF-8: one mark a byte
        {"cut \xe2\x80", "cut ??"},               // a sequence cut short
        {"Plain ASCII: {x} ~ <3 \"q\"", "Plain ASCII: {x} ~ <3 \"q\""},
        {"", ""},
    };
    for (const auto& [in, want] : rows) EXPECT_EQ(foldForFont8x8(in), want) << in;
}

// On the way to the font's cells a character folds the same, but a byte
// that begins no character stays as it is, one empty cell.
TEST(FontFold, GlyphsKeepBytesThatBeginNoCharacter) {
    const std::pair<std::string, std::string> rows[] = {
        {"a \xe2\x80\x94 b", "a - b"},
        {"\xe2\x80\xa2 x", "* x"},
        {"caf\xc3\xa9", "caf?"},
        {"bad \xff\xfe byte", "bad \xff\xfe byte"},
        {"cut \xe2\x80", "cut \xe2\x80"},
        {"Plain ASCII", "Plain ASCII"},
        {"", ""},
    };
    for (const auto& [in, want] : rows) EXPECT_EQ(foldGlyphsForFont8x8(in), want) << in;
}

}  // namespace
