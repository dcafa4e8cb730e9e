// The ".ge" file: written whole, read trusting nothing.
#include "items/exchange/ge_file.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "core/text_lines.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "world/whole_file.h"

namespace {

// 16u << 20 is 16,777,216 bytes, the limit loadGEOffers hands to readWholeFile.
constexpr size_t MAX_GE_FILE_BYTES = 16u << 20;
// Five single numbers, one number per gem, then a type and a level per enchant. appendExtras has
// to write the same count in the same order, because readExtras tells the values apart by position
// alone.
constexpr int EXTRAS_VALUES = 5 + MAX_GEMS + 2 * MAX_ENCHANTS;
constexpr long long MAX_UPGRADE = 1000;

// Blocks a mod added count as long as the mod is there.
int maxItemIndex() {
    // Indexes below ITEM_TYPE_COUNT are items; blocks follow, shifted up by that amount, with mod
    // blocks after the built-in ones. The - 1 turns the total into the last valid index.
    return ITEM_TYPE_COUNT + BUILTIN_BLOCK_COUNT + static_cast<int>(g_dynBlockNames.size()) - 1;
}

// The badge is tested by itself so that a stack whose only extra is a badge still gets its extras
// written.
bool hasAnyExtras(const ItemStack& s) { return s.hasExtras() || s.badge != 0; }

// Two fields after the ten: the numbers of the offered item's extras, then
// its spell name to the end of the line. Readers that know ten fields read
// the cancelled flag's number and ignore the rest.
void appendExtras(std::string& out, const ItemStack& s) {
    out += '|' + std::to_string(s.data) + ' ' + std::to_string(int(s.badge)) + ' ' + std::to_string(s.upgradeLevel) +
           ' ' + std::to_string(s.imbueBits) + ' ' + std::to_string(s.gemCount);
    for (uint8_t g : s.gems) out += ' ' + std::to_string(int(g));
    for (const Enchant& e : s.enchants) out += ' ' + std::to_string(int(e.type)) + ' ' + std::to_string(e.level);
    // The bounded length keeps the read inside the name buffer even when no terminator is found.
    std::string spell(s.spellName, strnlen(s.spellName, SPELL_NAME_LEN - 1));
    // A line break would end the offer's line early. A '|' may stay, since the reader takes
    // everything after the spell's bar as the name.
    for (char& c : spell)
        if (c == '\n' || c == '\r') c = ' ';
    out += '|' + spell;
}

void appendDouble(std::string& out, double v) {
    char buf[64];
    // Shortest text that reads back to the same value.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so the end of the text comes from r.ptr.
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
    // from_chars does not accept a leading plus, so it is removed first and "+5" reads as 5.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    long long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Reading into a long long lets 3000000000 be parsed and then refused, instead of being
    // narrowed to a wrong int.
    if (r.ec != std::errc() || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// from_chars also accepts "inf" and "nan", so true does not mean the value is finite; geOfferSane
// checks that once the offer's fields are read.
bool readDouble(std::string_view s, double& out) {
    s = skipBlanks(s);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc();
}

long long clampLL(long long v, long long lo, long long hi) { return std::clamp(v, lo, hi); }

// The extras fields; numbers out of range are brought into it, a field that
// does not hold them all leaves the offer without extras.
void readExtras(std::string_view numbers, std::string_view spell, ItemStack& s) {
    long long v[EXTRAS_VALUES];
    for (long long& x : v) {
        numbers = skipBlanks(numbers);
        const auto r = std::from_chars(numbers.data(), numbers.data() + numbers.size(), x);
        // Returning here leaves s as it was, because nothing is stored in it before the last line.
        if (r.ec != std::errc()) return;
        numbers.remove_prefix(static_cast<size_t>(r.ptr - numbers.data()));
    }
    ItemStack e;
    // Each value is clamped as a long long before it is narrowed: a badge of 300 becomes 15, where
    // a plain cast to uint8_t would give 44.
    e.data = static_cast<int32_t>(clampLL(v[0], 0, 1000000));
    e.badge = static_cast<uint8_t>(clampLL(v[1], 0, 15));
    e.upgradeLevel = static_cast<int32_t>(clampLL(v[2], 0, MAX_UPGRADE));
    // 0xFFFFF covers bits 0 to 19, the same range as the twenty rows of IMBUE_TABLE.
    e.imbueBits = static_cast<uint32_t>(clampLL(v[3], 0, 0xFFFFF));
    e.gemCount = static_cast<int32_t>(clampLL(v[4], 0, MAX_GEMS));
    for (int i = 0; i < MAX_GEMS; ++i) {
        const long long g = v[5 + i];
        // A gem must be an item index with a name. An unknown one becomes 0 in its own place, so
        // the other gems keep their positions.
        const bool known = g > 0 && g < ITEM_TYPE_COUNT && itemName(static_cast<int>(g))[0] != '\0';
        e.gems[i] = known ? static_cast<uint8_t>(g) : 0;
    }
    for (int i = 0; i < MAX_ENCHANTS; ++i) {
        const long long type = v[5 + MAX_GEMS + 2 * i], level = v[6 + MAX_GEMS + 2 * i];
        // The slot of an unknown type keeps its default, and later pairs still land in their own
        // slots.
        if (type <= 0 || type >= ENCHANT_TYPE_COUNT) continue;
        e.enchants[i] = {static_cast<uint8_t>(type), static_cast<int32_t>(clampLL(level, 0, MAX_UPGRADE))};
    }
    // A string_view need not end in a terminator, so the name is copied before it is passed as a C
    // string.
    const std::string name(spell);
    setSpellName(e.spellName, name.c_str());
    s = e;
}

// Cuts the line at its first nine bars, splits off the optional extras, then converts and checks
// the fields. On false, o may be partly filled, so the caller has to discard it, as parseGEOffers
// does.
bool parseOfferLine(std::string_view line, PlayerInventory::GEOffer& o) {
    std::string_view f[10];
    for (int i = 0; i < 9; ++i) {
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) return false;
        f[i] = line.substr(0, bar);
        line.remove_prefix(bar + 1);
    }
    f[9] = line;  // the last field runs to the end of the line
    std::string_view extras, spell;
    // With a tail of "0|7 3 ...|Fire", the cancelled field becomes "0", extras "7 3 ..." and spell
    // "Fire". Without a second bar, spellBar is npos and the substr below keeps all of extras.
    if (const size_t bar = f[9].find('|'); bar != std::string_view::npos) {
        extras = f[9].substr(bar + 1);
        f[9] = f[9].substr(0, bar);
        const size_t spellBar = extras.find('|');
        if (spellBar != std::string_view::npos) spell = extras.substr(spellBar + 1);
        extras = extras.substr(0, spellBar);
    }
    int isBuy = 0, cancelled = 0;
    if (!readInt(f[0], o.id) || !readInt(f[2], o.itemIndex) || !readInt(f[3], o.qtyTotal) ||
        !readInt(f[4], o.qtyFilled) || !readDouble(f[5], o.price) || !readInt(f[6], isBuy) ||
        !readDouble(f[7], o.btcToCollect) || !readInt(f[8], o.itemsToCollect) || !readInt(f[9], cancelled))
        return false;
    o.name = std::string(f[1]);
    o.isBuy = isBuy != 0;
    o.cancelled = cancelled != 0;
    if (!extras.empty() && o.itemIndex > 0 && o.itemIndex < ITEM_TYPE_COUNT) readExtras(extras, spell, o.extras);
    return geOfferSane(o);
}

}  // namespace

bool geOfferSane(const PlayerInventory::GEOffer& o) {
    if (o.itemIndex < 0 || o.itemIndex > maxItemIndex()) return false;
    if (o.itemIndex > 0 && o.itemIndex < ITEM_TYPE_COUNT && itemName(o.itemIndex)[0] == '\0') return false;
    // Keeping qtyFilled within qtyTotal means the amount still open, as computed when matching and
    // collecting, is not negative.
    if (o.qtyTotal < 0 || o.qtyFilled < 0 || o.qtyFilled > o.qtyTotal || o.itemsToCollect < 0) return false;
    // The finite test is needed besides the sign test, because NaN < 0.0 is false and would pass.
    if (!std::isfinite(o.price) || o.price < 0.0) return false;
    if (!std::isfinite(o.btcToCollect) || o.btcToCollect < 0.0) return false;
    return true;
}

std::string formatGEOffers(const std::vector<PlayerInventory::GEOffer>& offers, int nextId) {
    // The body is built before the header line, since the count there must be that of the rows
    // written, not offers.size().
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
        body += '|' + std::to_string(o.itemsToCollect) + (o.cancelled ? "|1" : "|0");
        // A plain item or a block ends its line after ten fields.
        if (o.itemIndex < ITEM_TYPE_COUNT && hasAnyExtras(o.extras)) appendExtras(body, o.extras);
        body += '\n';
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
    // The loop also stops when the text runs out, so a count far larger than the file costs no
    // extra passes.
    for (int i = 0; i < n && nextLine(text, line); ++i) {
        PlayerInventory::GEOffer o;
        if (!parseOfferLine(line, o)) continue;
        if (o.id > maxId) maxId = o.id;
        read.push_back(std::move(o));
    }
    // The caller's value stands when the next-id line is absent or holds no positive number.
    int next = nextId;
    if (nextLine(text, line) && line.substr(0, NEXT.size()) == NEXT) {
        int v = 0;
        if (readInt(line.substr(NEXT.size()), v) && v > 0) next = v;
    }
    // A new offer must never take the id of one already listed.
    if (next <= maxId && maxId < INT_MAX) next = maxId + 1;
    // The outputs are replaced only here, after the whole text has been read.
    offers = std::move(read);
    nextId = next;
    return true;
}

bool PlayerInventory::saveGEOffers(const std::string& path) {
    const WholeFileResult r = writeWholeFile(path, {formatGEOffers(geOffers, geNextOfferId)});
    return r.ok() || reportWholeFileFailure("[PlayerInventory::saveGEOffers]", path, r);
}

// An unreadable file or a wrong first line leaves the current offers in place.
void PlayerInventory::loadGEOffers(const std::string& path) {
    std::string text;
    bool tooLarge = false;
    if (!readWholeFile(path, MAX_GE_FILE_BYTES, text, &tooLarge)) return;
    if (!parseGEOffers(text, geOffers, geNextOfferId)) return;
    // Empty rows are not saved, so this has to follow the replacement of the list.
    geEnsureTrailingEmpty();
    // The loaded list may be shorter than the one the selection pointed into; for an empty list
    // the selection becomes -1.
    const int last = static_cast<int>(geOffers.size()) - 1;
    if (geSelectedSlot > last) geSelectedSlot = last;
}

void PlayerInventory::geReset() {
    geOffers.clear();
    // Restarting at 1 cannot clash with a listed id, because the list has just been emptied.
    geNextOfferId = 1;
    geSelectedSlot = 0;
}
