#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "circuitry/device_records.h"
#include "world/ivec3_hash.h"

// Reading the circuitry's line texts (the state text and the shops file).
// Nothing in them is trusted: every length is checked against the bytes that
// remain before it is used, every count against what can still follow and a
// cap, and a number with no digits or out of range is refused, never thrown.
class StateReader {
public:
    explicit StateReader(std::string_view text) : text_(text) {}
    // The next line without its line feed; nothing once the text is used up.
    std::optional<std::string_view> line();
    // Exactly n bytes and then the rest of their line (dropped); nothing when
    // fewer than n bytes remain (the reader is then used up).
    std::optional<std::string_view> bytes(size_t n);
    size_t remaining() const { return text_.size() - pos_; }
    bool exhausted() const { return pos_ >= text_.size(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

namespace state_text {
// Caps on what one text may make: above them a text came from no game.
constexpr size_t MAX_COMPUTERS = 16384;
constexpr size_t MAX_SHOPS = 16384;
constexpr size_t MAX_ENTRIES = 65536;  // network MAC texts, trigger commands

// Leading blanks, a sign, digits; what follows the digits is ignored.
std::optional<int32_t> readInt(std::string_view s);
std::optional<int64_t> readInt64(std::string_view s);
// "x,y,z"; a part that is missing or holds no number reads as 0.
glm::ivec3 readPos(std::string_view s);
// Whether `line` opens the section `header` ("SHOPS:"); the count after it,
// held to what the remaining bytes can hold (an entry takes one line at
// least) and to `cap`. A count that is no number reads as 0.
bool header(std::string_view line, std::string_view header, const StateReader& r, size_t cap, size_t& count);
// The line split at its first `n` "|": n + 1 parts when the line holds n or
// more, else as many as it holds.
size_t splitBars(std::string_view line, size_t n, std::string_view* parts);
// Takes the next word (blanks and tabs between words) off the front of
// `rest`; false when only blanks are left.
bool nextWord(std::string_view& rest, std::string_view& word);

using ShopTable = std::unordered_map<glm::ivec3, ShopChestData, IVec3Hash>;
// Appends text to a text being written.
inline void put(std::vector<uint8_t>& out, std::string_view s) { out.insert(out.end(), s.begin(), s.end()); }
// The SHOPS section, header included, in table order.
void writeShops(const ShopTable& shops, std::vector<uint8_t>& out);
// The counted shops after a "SHOPS:" header into `shops` (emptied by the
// caller); stops early when the text ends.
void readShops(StateReader& r, size_t count, ShopTable& shops);
// A fresh shop record: 27 empty slots, each priced 10, open.
ShopChestData freshShop(glm::ivec3 pos);
}  // namespace state_text
