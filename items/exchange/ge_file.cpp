// The ".ge" file: written whole, read trusting nothing.
#include "items/exchange/ge_file.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "items/inventory.h"
#include "items/item_defs.h"
#include "world/whole_file.h"

namespace {

constexpr int MAX_ITEM_INDEX = ITEM_TYPE_COUNT + BUILTIN_BLOCK_COUNT - 1;  // 573
constexpr size_t MAX_GE_FILE_BYTES = 16u << 20;

void appendDouble(std::string& out, double v) {
    char buf[64];
    // Shortest text that reads back to the same value.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

std::string_view skipBlanks(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// Leading blanks skipped, trailing characters ignored; false when no number
// starts the field or it does not fit an int.
bool readInt(std::string_view s, int& out) {
    s = skipBlanks(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    long long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

bool readDouble(std::string_view s, double& out) {
    s = skipBlanks(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc();
}

bool parseOfferLine(std::string_view line, PlayerInventory::GEOffer& o) {
    std::string_view f[10];
    for (int i = 0; i < 9; ++i) {
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) return false;
        f[i] = line.substr(0, bar);
        line.remove_prefix(bar + 1);
    }
    f[9] = line;  // the last field runs to the end of the line
    int isBuy = 0, cancelled = 0;
    if (!readInt(f[0], o.id) || !readInt(f[2], o.itemIndex) || !readInt(f[3], o.qtyTotal) ||
        !readInt(f[4], o.qtyFilled) || !readDouble(f[5], o.price) || !readInt(f[6], isBuy) ||
        !readDouble(f[7], o.btcToCollect) || !readInt(f[8], o.itemsToCollect) || !readInt(f[9], cancelled))
        return false;
    o.name = std::string(f[1]);
    o.isBuy = isBuy != 0;
    o.cancelled = cancelled != 0;
    return geOfferSane(o);
}

// Next line without its "\n" (and a "\r" before it); false at the end.
bool nextLine(std::string_view& text, std::string_view& line) {
    if (text.empty()) return false;
    const size_t nl = text.find('\n');
    line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

}  // namespace

bool geOfferSane(const PlayerInventory::GEOffer& o) {
    if (o.itemIndex < 0 || o.itemIndex > MAX_ITEM_INDEX) return false;
    if (o.itemIndex > 0 && o.itemIndex < ITEM_TYPE_COUNT && itemName(o.itemIndex)[0] == '\0') return false;
    if (o.qtyTotal < 0 || o.qtyFilled < 0 || o.qtyFilled > o.qtyTotal || o.itemsToCollect < 0) return false;
    if (!std::isfinite(o.price) || o.price < 0.0) return false;
    if (!std::isfinite(o.btcToCollect) || o.btcToCollect < 0.0) return false;
    return true;
}

std::string formatGEOffers(const std::vector<PlayerInventory::GEOffer>& offers, int nextId) {
    std::string body;
    int n = 0;
    for (const PlayerInventory::GEOffer& o : offers) {
        if (o.itemIndex == 0) continue;
        std::string name = o.name;
        // A name must not split its line or its fields.
        for (char& c : name)
            if (c == '|' || c == '\n' || c == '\r') c = ' ';
        body += std::to_string(o.id) + '|' + name + '|' + std::to_string(o.itemIndex) + '|' +
                std::to_string(o.qtyTotal) + '|' + std::to_string(o.qtyFilled) + '|';
        appendDouble(body, o.price);
        body += o.isBuy ? "|1|" : "|0|";
        appendDouble(body, o.btcToCollect);
        body += '|' + std::to_string(o.itemsToCollect) + (o.cancelled ? "|1\n" : "|0\n");
        ++n;
    }
    return "GE_OFFERS:" + std::to_string(n) + "\n" + body + "GE_NEXT_ID:" + std::to_string(nextId) + "\n";
}

bool parseGEOffers(std::string_view text, std::vector<PlayerInventory::GEOffer>& offers, int& nextId) {
    static constexpr std::string_view HEAD = "GE_OFFERS:", NEXT = "GE_NEXT_ID:";
    std::string_view line;
    if (!nextLine(text, line) || line.substr(0, HEAD.size()) != HEAD) return false;
    int n = 0;
    // A count that is not a number means no offers.
    if (!readInt(line.substr(HEAD.size()), n) || n < 0) n = 0;
    std::vector<PlayerInventory::GEOffer> read;
    int maxId = 0;
    for (int i = 0; i < n && nextLine(text, line); ++i) {
        PlayerInventory::GEOffer o;
        if (!parseOfferLine(line, o)) continue;
        if (o.id > maxId) maxId = o.id;
        read.push_back(std::move(o));
    }
    int next = nextId;
    if (nextLine(text, line) && line.substr(0, NEXT.size()) == NEXT) {
        int v = 0;
        if (readInt(line.substr(NEXT.size()), v) && v > 0) next = v;
    }
    // A new offer must never take the id of one already listed.
    if (next <= maxId && maxId < INT_MAX) next = maxId + 1;
    offers = std::move(read);
    nextId = next;
    return true;
}

bool PlayerInventory::saveGEOffers(const std::string& path) {
    const WholeFileResult r = writeWholeFile(path, {formatGEOffers(geOffers, geNextOfferId)});
    return r.ok() || reportWholeFileFailure("[PlayerInventory::saveGEOffers]", path, r);
}

void PlayerInventory::loadGEOffers(const std::string& path) {
    std::string text;
    bool tooLarge = false;
    if (!readWholeFile(path, MAX_GE_FILE_BYTES, text, &tooLarge)) return;
    if (!parseGEOffers(text, geOffers, geNextOfferId)) return;
    geEnsureTrailingEmpty();
    const int last = static_cast<int>(geOffers.size()) - 1;
    if (geSelectedSlot > last) geSelectedSlot = last;
}

void PlayerInventory::geReset() {
    geOffers.clear();
    geNextOfferId = 1;
    geSelectedSlot = 0;
}
