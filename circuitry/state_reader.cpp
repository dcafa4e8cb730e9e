/*
 * Cuts a line-framed text into string views, turns the pieces into numbers, positions and shop
 * records, and writes shops back in the same form. StateReader keeps one forward cursor that both
 * line() and bytes() move, so callers must take the pieces in the order they were written. To read
 * a section, a line already taken goes to header(), and the count it gives goes to a reader such
 * as readShops(). The views point into the reader's text, which has to outlive them.
 */
#include "circuitry/state_reader.h"

#include <algorithm>
#include <climits>

// An empty line gives an empty view, not nullopt, so callers can tell it from the end. A final
// line feed opens no further line: "a\n\nb\n" gives "a", "", "b", then nullopt.
std::optional<std::string_view> StateReader::line() {
    if (pos_ >= text_.size()) return std::nullopt;
    const size_t end = text_.find('\n', pos_);
    std::string_view out;
    if (end == std::string_view::npos) {
        out = text_.substr(pos_);
        pos_ = text_.size();
    } else {
        out = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
    }
    return out;
}

std::optional<std::string_view> StateReader::bytes(size_t n) {
    // Comparing n with what remains, instead of adding it to pos_, cannot wrap for a huge n.
    // Moving to the end on failure stops later line() calls from reading on in the middle of a
    // body.
    if (n > remaining()) {
        pos_ = text_.size();
        return std::nullopt;
    }
    const std::string_view out = text_.substr(pos_, n);
    pos_ += n;
    line();  // the line feed after the bytes, and anything before it
    return out;
}

namespace state_text {

namespace {
std::optional<int64_t> readBounded(std::string_view s, int64_t lo, int64_t hi) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const bool minus = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Magnitudes are gathered as unsigned and checked against the limit of
    // their sign before every step, so no digit string can overflow.
    const uint64_t limit = minus ? static_cast<uint64_t>(-(lo + 1)) + 1 : static_cast<uint64_t>(hi);
    uint64_t v = 0;
    size_t digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
        const uint64_t d = static_cast<uint64_t>(s[i] - '0');
        // Same test as v * 10 + d > limit, without the overflow. For limit 2147483647 and v =
        // 214748364, d = 7 gives 214748364 and passes; d = 8 gives 214748363 and is refused.
        if (v > (limit - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    if (digits == 0) return std::nullopt;
    if (!minus) return static_cast<int64_t>(v);
    // The lowest int64_t has no positive twin, so v - 1 is negated and 1 taken off afterwards.
    // Zero is split off because v - 1 would wrap.
    return v == 0 ? 0 : -static_cast<int64_t>(v - 1) - 1;
}
}  // namespace

std::optional<int32_t> readInt(std::string_view s) {
    const auto v = readBounded(s, INT32_MIN, INT32_MAX);
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<int64_t> readInt64(std::string_view s) { return readBounded(s, INT64_MIN, INT64_MAX); }

glm::ivec3 readPos(std::string_view s) {
    glm::ivec3 p{0};
    for (int k = 0; k < 3; ++k) {
        const size_t comma = s.find(',');
        // Without a comma, substr takes the whole rest, so the last part needs no case of its own.
        // "5,,7" gives (5, 0, 7).
        p[k] = readInt(s.substr(0, comma)).value_or(0);
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return p;
}

bool header(std::string_view line, std::string_view name, const StateReader& r, size_t cap, size_t& count) {
    if (line.substr(0, name.size()) != name) return false;
    const int32_t n = readInt(line.substr(name.size())).value_or(0);
    // The line itself is already taken, so remaining() counts only what follows it: "SHOPS:500"
    // with 40 bytes left gives 40. When the name does not match, count keeps its old value.
    count = n < 0 ? 0 : std::min({static_cast<size_t>(n), r.remaining(), cap});
    return true;
}

// The caller's array needs room for n + 1 views. Further bars stay in the last part: "a|b|c|d"
// with n = 2 gives "a", "b", "c|d".
size_t splitBars(std::string_view line, size_t n, std::string_view* parts) {
    size_t k = 0;
    while (k < n) {
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) break;
        parts[k++] = line.substr(0, bar);
        line.remove_prefix(bar + 1);
    }
    parts[k] = line;
    return k + 1;
}

ShopChestData freshShop(glm::ivec3 pos) {
    ShopChestData s;
    s.pos = pos;
    s.prices.fill(10);
    s.open = true;
    return s;
}

void writeShops(const ShopTable& shops, std::vector<uint8_t>& out) {
    put(out, "SHOPS:" + std::to_string(shops.size()) + "\n");
    std::string line;
    for (const auto& [p, s] : shops) {
        line = std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "|" + s.name + "|" +
               s.owner + "|" + (s.open ? "1" : "0") + "\n";
        for (int i = 0; i < 27; ++i) {
            const ChestSlot& c = s.slots[i];
            if (i) line += ' ';
            line += std::to_string(static_cast<int>(c.block)) + "," + std::to_string(c.count) + "," +
                    std::to_string(static_cast<int>(c.item)) + "|" + std::to_string(s.prices[i]);
        }
        line += '\n';
        put(out, line);
    }
}

namespace {
// One slot token "block,count,item|price"; false leaves the slot as it was.
bool readSlot(std::string_view tok, ChestSlot& slot, int32_t& price) {
    const size_t c1 = tok.find(',');
    if (c1 == std::string_view::npos) return false;
    const size_t c2 = tok.find(',', c1 + 1);
    if (c2 == std::string_view::npos) return false;
    const size_t bar = tok.find('|', c2 + 1);
    if (bar == std::string_view::npos) return false;
    const auto block = readInt(tok.substr(0, c1));
    const auto count = readInt(tok.substr(c1 + 1, c2 - c1 - 1));
    const auto item = readInt(tok.substr(c2 + 1, bar - c2 - 1));
    const auto value = readInt(tok.substr(bar + 1));
    // All four numbers must parse before the first is stored, so a bad token never leaves a
    // half-written slot.
    if (!block || !count || !item || !value) return false;
    slot.block = static_cast<BlockType>(static_cast<uint16_t>(*block));
    slot.count = *count;
    slot.item = static_cast<ItemType>(static_cast<uint8_t>(*item));
    price = *value;
    return true;
}
}  // namespace

bool nextWord(std::string_view& rest, std::string_view& word) {
    const size_t start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    rest.remove_prefix(start);
    const size_t end = rest.find_first_of(" \t");
    word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return true;
}

void readShops(StateReader& r, size_t count, ShopTable& shops) {
    for (size_t k = 0; k < count; ++k) {
        const auto shopLine = r.line();
        if (!shopLine) return;
        std::string_view f[4];
        const size_t n = splitBars(*shopLine, 3, f);
        if (n == 1) continue;  // no "|": passed over, still counted
        // Starting from a fresh shop gives defaults to whatever the text lacks: a slots line with
        // 5 words leaves the other 22 slots empty at price 10.
        ShopChestData s = freshShop(readPos(f[0]));
        s.name = std::string(f[1]);
        if (n >= 3) s.owner = std::string(f[2]);
        if (n >= 4) s.open = readInt(f[3]).value_or(0) != 0;
        if (const auto slotsLine = r.line()) {
            std::string_view rest = *slotsLine;
            std::string_view tok;
            for (int i = 0; i < 27 && nextWord(rest, tok); ++i) {
                if (!readSlot(tok, s.slots[i], s.prices[i])) {
                    s.slots[i] = ChestSlot{};
                    s.prices[i] = 10;
                }
            }
        }
        const glm::ivec3 pos = s.pos;
        // A position that occurs twice keeps the later record.
        shops[pos] = std::move(s);
    }
}

}  // namespace state_text
