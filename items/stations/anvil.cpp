// The anvil: placing items, hammers and gems, imbuing, enchant scrolls and
// wand sockets. An item keeps every upgrade as it moves between the anvil and
// the cursor.
#include "items/stations/anvil.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game_globals.h"
#include "items/imbue_table.h"
#include "items/item_defs.h"
#include "items/item_describe.h"
#include "items/player.h"

// Carries out the anvil's rules on the three slots kept in PlayerInventory. anvilSlotClick moves
// single items between the cursor and a slot, and anvilApply then acts on what lies there: a
// scroll raises the item's upgrade level, a wand takes the gem into a socket, and other items get
// the imbue of the selected IMBUE_TABLE row. Checks come before changes, so a refusal leaves the
// slots as they were and puts its reason in anvilStatus. A successful apply uses up the gem slot.
// The comet roll goes through a replaceable function, so its outcome can be fixed from outside.
std::function<int()> g_anvilRoll = [] { return std::rand() % 100; };

namespace {

const char* gemName(int gem) {
    switch (gem) {
        case IT_RUBY: return "Ruby";
        case 98: return "Emerald";
        case 99: return "Sapphire";
        case 100: return "Amethyst";
        case 101: return "Diamond";
        case IT_COMET_GEM: return "Comet";
        default: return "?";
    }
}

// The default case stands for 124 here, since anvilApply asks for a name only when wandSockets is
// above 0.
const char* wandName(ItemType wand) {
    switch (static_cast<int>(wand)) {
        case 121: return "Lesser Wand";
        case 122: return "Wand";
        case 123: return "Greater Wand";
        default: return "Legendary Wand";
    }
}

// Only imbuing pays this; enchanting with a scroll and socketing a wand add no experience. A gem
// that is not listed earns 0.
float gemForgingXp(int gem) {
    switch (gem) {
        case 97: case 98: return 60.0f;
        case 99: return 80.0f;
        case 100: return 100.0f;
        case 101: return 200.0f;
        default: return 0.0f;
    }
}

// Relies on the gem ids forming one unbroken range from IT_RUBY to IT_COMET_GEM.
bool isGemOrScroll(ItemType it) { return (it >= IT_RUBY && it <= IT_COMET_GEM) || it == IT_ENCHANT_SCROLL; }

// Returns a reference into the inventory, so writing to the result changes the real slot.
ItemInstance& slotOf(PlayerInventory& inv, AnvilSlot w) {
    return w == AnvilSlot::Item ? inv.anvilItem : w == AnvilSlot::Hammer ? inv.anvilHammer : inv.anvilGem;
}

// The two "Need a ..." messages survive a move. They are recognised by their exact text, so the
// wording here and in anvilSlotClick must change together.
void clearStatusAfterMove(PlayerInventory& inv) {
    if (inv.anvilStatus != "Need a hammer here!" && inv.anvilStatus != "Need a gem here!") inv.anvilStatus.clear();
}

}  // namespace

// A tier outside 0 to 6 needs no level; tier 3 needs 200.
int forgeTierReq(int tier) {
    static const int REQS[7] = {0, 1, 50, 200, 500, 1000, 2000};
    return tier >= 0 && tier <= 6 ? REQS[tier] : 0;
}

// The product is cut to a whole number before 1 is added: a quality of 0.3 gives 2.4, then 2, then
// 3 imbues. A quality of 0 still allows one.
int hammerCapacity(ItemType hammer) {
    const float q = itemDef(hammer).forgingQuality;
    return static_cast<int>(8.0f * q) + 1;
}

// The four wand ids run from 121 to 124, so 121 has one socket and 124 has four.
int wandSockets(ItemType item) {
    const int v = static_cast<int>(item);
    return v >= 121 && v <= 124 ? v - 120 : 0;
}

// With IT_NONE every row is listed. The entries are IMBUE_TABLE indexes, not positions in the
// filtered list.
std::vector<int> anvilListedRows(ItemType gem) {
    std::vector<int> rows;
    for (int r = 0; r < IMBUE_COUNT; ++r)
        if (gem == IT_NONE || IMBUE_TABLE[r].gem == gem) rows.push_back(r);
    return rows;
}

// An empty cursor picks up the slot's content. Otherwise the tests run first, and only then is one
// item placed or exchanged.
void anvilSlotClick(PlayerInventory& inv, AnvilSlot which) {
    ItemInstance& slot = slotOf(inv, which);
    ItemStack& cur = inv.cursor;
    if (cur.empty()) {
        if (!slot.filled()) return;
        cur = stackOf(slot);
        cur.count = 1;
        slot = ItemInstance{};
        clearStatusAfterMove(inv);
        return;
    }
    if (cur.block != B_AIR) {
        inv.anvilStatus = "Only items go here!";
        return;
    }
    const ItemType it = cur.item;
    if (which == AnvilSlot::Item && wandSockets(it) == 0) {
        const int need = forgeTierReq(itemDef(it).tier);
        // Without a player the level counts as 0, so only items that need no level get through.
        // Wands skip this test altogether.
        const int have = g_player ? g_player->level[FORGING] : 0;
        if (have < need) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "Requires Forging level %d to imbue this tier", need);
            inv.anvilStatus = buf;
            return;
        }
    }
    if (which == AnvilSlot::Hammer && itemDef(it).category != CAT_HAMMER && wandSockets(inv.anvilItem.item) == 0) {
        inv.anvilStatus = "Need a hammer here!";
        return;
    }
    if (which == AnvilSlot::Gem && !isGemOrScroll(it)) {
        inv.anvilStatus = "Need a gem here!";
        return;
    }
    // An anvil slot has no room for a scroll's own level; it stays in the bag.
    if (cur.data != 0) {
        inv.anvilStatus = "This scroll cannot go on the anvil!";
        return;
    }
    // Exchanging with a stack would leave the rest nowhere to go.
    if (slot.filled() && cur.count > 1) {
        inv.anvilStatus = "Place a single item";
        return;
    }
    // Keeps the old content, because the next line overwrites the slot. Into an empty slot, a
    // cursor of 5 gives one and keeps 4; with a filled slot the cursor holds a single item, as
    // tested above, so the exchange loses nothing.
    const ItemInstance was = slot;
    slot = instanceOf(cur);
    slot.count = 1;
    if (was.filled()) {
        cur = stackOf(was);
        cur.count = 1;
    } else if (--cur.count < 1) {
        cur.clear();
    }
    clearStatusAfterMove(inv);
}

void anvilApply(PlayerInventory& inv) {
    ItemInstance& item = inv.anvilItem;
    ItemInstance& gem = inv.anvilGem;
    if (!item.filled() || !gem.filled()) {
        inv.anvilStatus = "Need item & gem!";
        return;
    }
    // Handled ahead of the wand and hammer rules, so a scroll works on wands and other items alike
    // and needs no hammer. The level stops at 5.
    if (gem.item == IT_ENCHANT_SCROLL) {
        if (item.upgradeLevel >= 5) {
            inv.anvilStatus = "Item already at max enchant (+5)!";
            return;
        }
        ++item.upgradeLevel;
        gem = ItemInstance{};
        inv.anvilStatus = std::string("Enchanted! +") + romanNumeral(item.upgradeLevel);
        return;
    }
    const int sockets = wandSockets(item.item);
    if (sockets == 0) {
        if (!inv.anvilHammer.filled()) {
            inv.anvilStatus = "Need item, hammer & gem!";
            return;
        }
        // A row outside the table falls back to 0, which keeps the lookup below within bounds.
        const int row = inv.anvilImbueRow >= 0 && inv.anvilImbueRow < IMBUE_COUNT ? inv.anvilImbueRow : 0;
        const ImbueRow& r = IMBUE_TABLE[row];
        if (gem.item != r.gem) {
            inv.anvilStatus = "Wrong gem for this imbue!";
            return;
        }
        if (item.imbueBits & r.bit) {
            inv.anvilStatus = "Already applied!";
            return;
        }
        // Each set bit is one imbue already on the item: bits 1011 count as 3, so a hammer with a
        // capacity of 3 refuses a fourth.
        if (std::popcount(item.imbueBits) >= hammerCapacity(inv.anvilHammer.item)) {
            inv.anvilStatus = "Upgrade hammer for more imbues!";
            return;
        }
        item.imbueBits |= r.bit;
        // Read before the gem slot is emptied on the next line, which would lose the gem's id.
        const float xp = gemForgingXp(gem.item);
        gem = ItemInstance{};
        inv.anvilStatus = std::string("Applied: ") + r.name + "!";
        if (g_player) g_player->addXP(FORGING, xp);
        return;
    }
    // Two limits apply: the wand's own sockets and MAX_GEMS, so gemCount stays below both before a
    // gem is written.
    if (item.gemCount >= sockets || item.gemCount >= MAX_GEMS) {
        inv.anvilStatus = "Wand fully socketed!";
        return;
    }
    for (int i = 0; i < item.gemCount; ++i)
        if (item.gems[i] == gem.item) {
            inv.anvilStatus = "Gem already socketed!";
            return;
        }
    // With rolls of 0 to 99, the values 0 to 14 give 15 chances in 100. A comet takes the place of
    // the gem that was put in.
    const bool comet = g_anvilRoll() <= 14;
    item.gems[item.gemCount++] = static_cast<uint8_t>(comet ? IT_COMET_GEM : gem.item);
    gem = ItemInstance{};
    std::string name;
    // The name is rebuilt from all gems in socket order: a ruby and then an emerald in item 122
    // give "Ruby-Emerald Wand".
    for (int i = 0; i < item.gemCount; ++i) {
        if (i > 0) name += "-";
        name += gemName(item.gems[i]);
    }
    name += std::string(" ") + wandName(item.item);
    // Cut one short of the field length so that a zero from the memset below still ends the text.
    if (name.size() > SPELL_NAME_LEN - 1) name.resize(SPELL_NAME_LEN - 1);
    std::memset(item.spellName, 0, sizeof item.spellName);
    std::memcpy(item.spellName, name.data(), name.size());
    inv.anvilStatus = (comet ? "* COMET SPELLBINDING! * " : "Socketed! ") + name;
}
