// The terminal's "shop" command: every shop can be listed and inspected from
// any terminal; prices and names change only for the shop's owner; goods are
// bought at the shop chest, where the bag that takes them is.
#include <cstdio>

#include "circuitry/circuitry.h"
#include "circuitry/line_fields.h"
#include "circuitry/terminal_limits.h"
#include "items/inventory.h"

namespace {
const char* shopBlockName(BlockType b) {
    return static_cast<int>(b) < BUILTIN_BLOCK_COUNT ? Inventory::BLOCK_NAMES[b] : "?";
}

// Words 1..3 as a position, or the word that holds no number.
bool readPosWords(const std::vector<std::string>& a, glm::ivec3& pos, std::string& bad) {
    for (int k = 0; k < 3; ++k) {
        const auto v = readCommandInt(a[1 + k]);
        if (!v) {
            bad = a[1 + k];
            return false;
        }
        pos[k] = *v;
    }
    return true;
}

std::string badNumber(const std::string& word) { return "Not a number: " + word + "\n"; }
}  // namespace

std::string Circuitry::cmdShop(const std::vector<std::string>& a) {
    if (a.empty()) return "Usage: shop list|info|buy|setprice|setname\n";
    const std::string& sub = a[0];
    if (sub == "list") {
        if (shops.empty()) return "No player shops.\n";
        std::string out = "Player Shops:\n";
        for (const auto& [p, s] : shops)
            out += "  " + s.name + " at (" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                   std::to_string(p.z) + ")" + (s.open ? " [OPEN]\n" : " [CLOSED]\n");
        return out;
    }
    const bool known = (sub == "info" && a.size() >= 4) || (sub == "buy" && a.size() >= 6) ||
                       (sub == "setprice" && a.size() >= 6) || (sub == "setname" && a.size() >= 5);
    if (!known) return "Unknown shop subcommand.\n";
    glm::ivec3 pos{0};
    std::string bad;
    if (!readPosWords(a, pos, bad)) return badNumber(bad);

    if (sub == "info") {
        const ShopChestData* s = getShopChest(pos);
        if (!s) return "No shop at that position.\n";
        std::string out = "Shop: " + s->name + "\nOwner: " + s->owner + "\n";
        for (int i = 0; i < 27; ++i) {
            const ChestSlot& slot = s->slots[i];
            if (slot.block == B_AIR || slot.count <= 0) continue;
            char line[160];
            std::snprintf(line, sizeof line, "  [%d] %s x%d @ %d Gold\n", i, shopBlockName(slot.block), slot.count,
                          s->prices[i]);
            out += line;
        }
        return out;
    }
    if (sub == "buy") {
        const auto slot = readCommandInt(a[4]);
        if (!slot) return badNumber(a[4]);
        const auto qty = readCommandInt(a[5]);
        if (!qty) return badNumber(a[5]);
        const std::string r = shopBuy(pos, *slot, *qty, activeAddress, nullptr);
        return r.empty() ? "Purchase successful!\n" : "Buy failed: " + r + "\n";
    }
    // setprice and setname manage the shop: only its owner may, so that
    // another wallet can neither reprice the stock nor rename the shop.
    ShopChestData* s = getShopChest(pos);
    if (!s) return "No shop there.\n";
    if (activeAddress.empty() || s->owner != activeAddress) return "Only the shop's owner can change it.\n";
    if (sub == "setprice") {
        const auto slot = readCommandInt(a[4]);
        if (!slot) return badNumber(a[4]);
        const auto price = readCommandInt(a[5]);
        if (!price) return badNumber(a[5]);
        if (*slot < 0 || *slot >= 27) return "Invalid slot.\n";
        shopSetPrice(pos, *slot, *price);
        return "Price updated.\n";
    }
    const std::string& name = a[4];
    if (!fitsLineField(name)) return "A shop name may not hold \"|\" or a line break.\n";
    s->name = name;
    return "Name updated.\n";
}
