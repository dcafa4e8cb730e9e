// Any text as a ".ge" file: reading never crashes, keeps only sane offers,
// and what it keeps is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "items/exchange/ge_file.h"

namespace {
// The writer flattens a name's separators; an offer read back compares so.
std::string flat(std::string s) {
    for (char& c : s)
        if (c == '|' || c == '\n' || c == '\r') c = ' ';
    return s;
}
bool sameBits(double a, double b) { return a == b; }  // sane values are finite
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<PlayerInventory::GEOffer> first;
    int next = 1;
    if (!parseGEOffers(text, first, next)) return 0;
    for (const auto& o : first)
        if (!geOfferSane(o)) std::abort();
    std::vector<PlayerInventory::GEOffer> again;
    int nextAgain = 1;
    if (!parseGEOffers(formatGEOffers(first, next), again, nextAgain)) std::abort();
    size_t j = 0;
    for (const auto& a : first) {
        if (a.itemIndex == 0) continue;  // empty rows are not written
        if (j >= again.size()) std::abort();
        const auto& b = again[j++];
        if (a.id != b.id || flat(a.name) != b.name || a.itemIndex != b.itemIndex || a.qtyTotal != b.qtyTotal ||
            a.qtyFilled != b.qtyFilled || !sameBits(a.price, b.price) || a.isBuy != b.isBuy ||
            !sameBits(a.btcToCollect, b.btcToCollect) || a.itemsToCollect != b.itemsToCollect ||
            a.cancelled != b.cancelled)
            std::abort();
    }
    if (j != again.size() || nextAgain != next) std::abort();
    return 0;
}
