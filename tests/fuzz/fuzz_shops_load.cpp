// Fuzzes the reader of the ".shops" file beside a save: the input is the
// file. No crash, no hang, nothing read outside the file; a file that loads
// is saved and loaded again to the same shops.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "circuitry/circuitry.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
std::string path(const char* what) { return "/tmp/dm_fuzz_shops_" + std::to_string(::getpid()) + what; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = path(".shops"), out = path("_again.shops");
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    Circuitry c;
    c.placeShop({1, 2, 3}, "from the last world");
    c.loadShops(in);
    check(c.getShopChest({1, 2, 3}) == nullptr || size > 0);
    const size_t n = c.shops.size();
    if (c.saveShops(out)) {
        Circuitry d;
        d.loadShops(out);
        check(d.shops.size() == n);
        for (const auto& [p, s] : c.shops) {
            const ShopChestData* b = d.getShopChest(p);
            check(b && b->owner == s.owner && b->open == s.open && b->prices == s.prices);
        }
    }
    std::remove(in.c_str());
    std::remove(out.c_str());
    return 0;
}
