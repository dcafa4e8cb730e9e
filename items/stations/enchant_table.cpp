// The enchanting table: a weapon or armour piece and five gem sockets. The
// enchantments stay on the item wherever it goes afterwards.
#include "items/stations/enchant_table.h"

#include <algorithm>
#include <cstdio>

#include "items/item_defs.h"

namespace {

constexpr int LEFT_BUTTON = 0;

// Depends on the order of the category enum: whatever lies between CAT_BOW and CAT_GLOVES is
// accepted, so a category inserted there becomes enchantable too.
bool enchantable(ItemType it) {
    const int c = itemDef(it).category;
    return c == CAT_SWORD || (c >= CAT_BOW && c <= CAT_GLOVES);
}

// The range includes the comet gem, which gemEnchant has no case for; it can lie in a socket, but
// enchantApply passes over it and leaves it there.
bool isGem(ItemType it) { return it >= IT_RUBY && it <= IT_COMET_GEM; }

// Puts one of the cursor's item into a table slot, exchanging with what lay
// there; a stacked cursor cannot exchange, for the rest would have nowhere to go.
bool placeFromCursor(PlayerInventory& inv, ItemInstance& slot) {
    ItemStack& cur = inv.cursor;
    if (slot.filled() && cur.count > 1) {
        inv.forgeStatus = "Place a single item";
        return false;
    }
    // The old content is copied before the slot is overwritten. It then replaces the cursor, which
    // holds a single item at that point; with an empty slot the cursor just loses one.
    const ItemInstance was = slot;
    slot = instanceOf(cur);
    slot.count = 1;
    if (was.filled()) {
        cur = stackOf(was);
        cur.count = 1;
    } else if (--cur.count < 1) {
        cur.clear();
    }
    return true;
}

// Overwrites the cursor without looking, so callers must have found it empty first; both do.
void toCursor(PlayerInventory& inv, ItemInstance& slot) {
    inv.cursor = stackOf(slot);
    inv.cursor.count = 1;
    slot = ItemInstance{};
}

}  // namespace

// Gives the kind of enchantment and the levels one gem is worth: a ruby adds 1, a diamond 2.
// ENCHANT_NONE marks a gem without effect.
GemEnchant gemEnchant(ItemType gem) {
    switch (gem) {
        case IT_RUBY: return {ENCHANT_SHARP, 1};
        case IT_EMERALD: return {ENCHANT_SWIFT, 1};
        case IT_SAPPHIRE: return {ENCHANT_FORTIFY, 1};
        case IT_DIAMOND: return {ENCHANT_RADIANT, 2};
        case IT_AMETHYST: return {ENCHANT_VENOM, 2};
        default: return {ENCHANT_NONE, 0};
    }
}

// The reverse of gemEnchant. The two must be changed together, or removing an enchantment would
// hand back a different gem from the one that made it.
ItemType gemOfEnchant(int kind) {
    switch (kind) {
        case ENCHANT_SHARP: return IT_RUBY;
        case ENCHANT_SWIFT: return IT_EMERALD;
        case ENCHANT_FORTIFY: return IT_SAPPHIRE;
        case ENCHANT_RADIANT: return IT_DIAMOND;
        case ENCHANT_VENOM: return IT_AMETHYST;
        default: return IT_NONE;
    }
}

// A loaded cursor places or exchanges the item whichever button is pressed. With an empty cursor
// the left button picks the item up, and any other button strips one enchantment.
void enchantItemClick(PlayerInventory& inv, int button) {
    ItemInstance& item = inv.enchantItem;
    ItemStack& cur = inv.cursor;
    if (!cur.empty()) {
        if (cur.item == IT_NONE || cur.block != B_AIR) return;
        if (!enchantable(cur.item)) {
            inv.forgeStatus = "Place a weapon or armour here!";
            return;
        }
        if (placeFromCursor(inv, item)) inv.forgeStatus.clear();
        return;
    }
    if (!item.filled()) return;
    if (button == LEFT_BUTTON) {
        toCursor(inv, item);
        inv.forgeStatus.clear();
        return;
    }
    // Goes from the last slot down, so one click removes the enchantment in the highest occupied
    // slot and the lower ones stay put.
    for (int i = MAX_ENCHANTS - 1; i >= 0; --i) {
        Enchant& e = item.enchants[i];
        if (e.type == ENCHANT_NONE) continue;
        // Looked up before the entry is wiped. One gem comes back whatever the level, so an
        // enchantment raised to 3 with three rubies returns a single ruby.
        const ItemType gem = gemOfEnchant(e.type);
        e = Enchant{};
        if (gem != IT_NONE) {
            cur.clear();
            cur.item = gem;
            cur.count = 1;
            inv.forgeStatus = "Enchantment removed — gem returned.";
        }
        return;
    }
    inv.forgeStatus = "No enchantments to remove.";
}

// The socket number is used as an index without a check, so the caller must pass one that exists
// in enchantGems.
void enchantSocketClick(PlayerInventory& inv, int socket) {
    ItemInstance& s = inv.enchantGems[socket];
    ItemStack& cur = inv.cursor;
    if (cur.empty()) {
        if (!s.filled()) return;
        toCursor(inv, s);
        inv.forgeStatus.clear();
        return;
    }
    if (cur.block != B_AIR || !isGem(cur.item)) {
        inv.forgeStatus = "Need a gem here!";
        return;
    }
    if (placeFromCursor(inv, s)) inv.forgeStatus.clear();
}

// Works through the sockets in order and empties only those whose gem took effect. A gem that is
// refused or has no effect stays where it is.
void enchantApply(PlayerInventory& inv) {
    ItemInstance& item = inv.enchantItem;
    if (!item.filled()) {
        inv.forgeStatus = "Place a weapon or armour first!";
        return;
    }
    inv.forgeStatus.clear();  // no earlier message may pass for this one's outcome
    int added = 0, upgraded = 0;
    for (ItemInstance& s : inv.enchantGems) {
        if (!s.filled()) continue;
        const GemEnchant g = gemEnchant(s.item);
        if (g.kind == ENCHANT_NONE) continue;
        // Searched afresh for each gem, so a later gem sees what an earlier one added: two rubies
        // on a blank item add the enchantment at level 1 and then raise it to 2, reported as 1
        // added, 1 upgraded.
        Enchant* same = nullptr;
        Enchant* free = nullptr;
        for (Enchant& e : item.enchants) {
            if (e.type == g.kind && !same) same = &e;
            if (e.type == ENCHANT_NONE && !free) free = &e;
        }
        // An existing enchantment of the same kind is preferred to a free slot, so these gems
        // never put one kind into two slots.
        if (same) {
            if (same->level >= 3) {
                inv.forgeStatus = "Already at max tier (Tier 3)!";
                continue;
            }
            // Capped at 3: level 2 with a step of 2 gives 3, and the gem is used up whole.
            same->level = std::min(3, same->level + g.step);
            s = ItemInstance{};
            ++upgraded;
        } else if (free) {
            *free = Enchant{g.kind, g.step};
            s = ItemInstance{};
            ++added;
        } else {
            inv.forgeStatus = "Item full (max 3 enchantments)!";
            break;
        }
    }
    char buf[64];
    // Any success replaces a refusal message left by the loop; that message is seen only when
    // nothing was added or upgraded.
    if (added > 0 && upgraded > 0) {
        std::snprintf(buf, sizeof buf, "%d added, %d upgraded!", added, upgraded);
        inv.forgeStatus = buf;
    } else if (added > 0) {
        std::snprintf(buf, sizeof buf, "%d enchantment%s applied!", added, added >= 2 ? "s" : "");
        inv.forgeStatus = buf;
    } else if (upgraded > 0) {
        std::snprintf(buf, sizeof buf, "%d enchantment%s upgraded!", upgraded, upgraded == 1 ? "" : "s");
        // An empty status here means that no socket held a gem with an effect, since each refusal
        // in the loop sets a text.
        inv.forgeStatus = buf;
    } else if (inv.forgeStatus.empty()) {
        inv.forgeStatus = "No valid gems placed!";
    }
}
