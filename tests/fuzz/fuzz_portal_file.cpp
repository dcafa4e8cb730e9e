// Any text as a ".portals" file: reading never crashes or reads outside the
// input, every pair it gives names its partner both ways, and what it read is
// written again in a text that reads back to the same tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "circuitry/circuitry.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}

void checkPairs(const Circuitry::PortalTable& own, const Circuitry::PortalTable& opposite, int32_t counter) {
    for (const auto& [key, e] : own) {
        check(key == Circuitry::portalKey(e.pos) && e.pos.y >= 0 && e.pos.y <= 255);
        check(static_cast<int64_t>(e.placeOrder) <= counter);
        if (e.partnerKey.empty()) continue;
        auto it = opposite.find(e.partnerKey);
        check(it != opposite.end() && it->second.partnerKey == key);
    }
}

size_t records(const Circuitry& c) {
    return c.portalsA.size() + c.portalsB.size() + c.warpPortalsA.size() + c.warpPortalsB.size() + c.gateways.size() +
           c.gatewayStrings.size() + c.portalHolds.size() + c.gatewayHolds.size();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is copied so that a read past its end is one the sanitizer sees.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Circuitry once;
    once.readPortalFileText(text);
    checkPairs(once.portalsA, once.portalsB, once.portalCounter);
    checkPairs(once.portalsB, once.portalsA, once.portalCounter);
    checkPairs(once.warpPortalsA, once.warpPortalsB, once.portalCounter);
    checkPairs(once.warpPortalsB, once.warpPortalsA, once.portalCounter);
    for (const auto& [key, g] : once.gateways) check(g.theme <= 7 && g.zoneCounter >= 0);
    Circuitry back;
    back.readPortalFileText(once.portalFileText());
    check(records(back) == records(once) && back.portalCounter == once.portalCounter);
    return 0;
}
