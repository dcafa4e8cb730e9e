// Opening and closing the bag's stations. Whatever a station held goes back
// to the bag; what the bag cannot take stays where it was, never destroyed.
#include <span>

#include "items/inventory.h"
#include "items/player_inventory.h"

namespace {

// Returns one anvil slot; the slot keeps what did not fit.
bool returnInstance(PlayerInventory& inv, ItemInstance& slot) {
    // An empty slot counts as returned, so it never makes a close report failure.
    if (!slot.filled()) return true;
    const int left = inv.addInstance(slot);
    if (left == 0) {
        slot = ItemInstance{};
        return true;
    }
    slot.count = left;
    return false;
}

// Each call stands to the left of &&, so the hammer and gem are still tried when the item did not
// fit. Written the other way round, the first failure would skip the rest.
bool returnAnvil(PlayerInventory& inv) {
    bool all = returnInstance(inv, inv.anvilItem);
    all = returnInstance(inv, inv.anvilHammer) && all;
    all = returnInstance(inv, inv.anvilGem) && all;
    return all;
}

// Tries every slot even after one fails, and returns false if any stack kept a remainder. A stack
// of 10 with room for 6 stays in its slot as 4.
bool returnSlots(PlayerInventory& inv, BagSlot* slots, int n) {
    bool all = true;
    for (BagSlot& s : std::span<BagSlot>(slots, n)) {
        if (s.count <= 0 || (s.block == B_AIR && s.item == IT_NONE)) continue;
        const int left = inv.addStack(s);
        if (left == 0) {
            s.clear();
        } else {
            s.count = left;
            all = false;
        }
    }
    return all;
}

// Both grids are emptied whatever the first one reports, because the second call comes before &&
// all.
bool returnGrid(PlayerInventory& inv) {
    const bool all = returnSlots(inv, inv.craftGrid, PlayerInventory::GRID_SLOTS);
    return returnSlots(inv, inv.uncraftGrid, PlayerInventory::GRID_SLOTS) && all;
}

}  // namespace

// The flag drops even when something stays on the anvil; the false result is how the caller learns
// of it.
bool PlayerInventory::closeAnvil() {
    const bool all = returnAnvil(*this);
    anvilOpen = false;
    return all;
}

// The output is worked out again after the grid has been emptied, so it matches whatever is still
// lying there.
bool PlayerInventory::closeCraftingTable() {
    const bool all = returnGrid(*this);
    craftingTableOpen = false;
    updateCraftOutput();
    return all;
}

// Unlike the other openers this one leaves the craft grid alone, since that grid is what the table
// works on.
void PlayerInventory::openCraftingTable() {
    // Has to run before cauldronOpen is cleared below: closeCauldron gives herbs back only while
    // that flag is set.
    closeCauldron();
    open = true;
    craftingTableOpen = true;
    chestOpen = furnaceOpen = anvilOpen = cauldronOpen = exchangeOpen = shopOpen = false;
    returnAnvil(*this);
}

void PlayerInventory::openFurnace(glm::ivec3 pos) {
    closeCauldron();
    returnAnvil(*this);
    returnGrid(*this);
    // returnGrid may have changed the craft grid, so the old output must not stay on offer.
    updateCraftOutput();
    open = true;
    furnaceOpen = true;
    chestOpen = false;
    furnacePos = pos;
}

void PlayerInventory::openAnvil() {
    closeCauldron();
    returnGrid(*this);
    updateCraftOutput();
    // What was left on the anvil goes back first; what the bag cannot take
    // stays on the anvil rather than being wiped.
    returnAnvil(*this);
    open = true;
    anvilOpen = true;
    chestOpen = furnaceOpen = spellForgeOpen = cauldronOpen = exchangeOpen = false;
    anvilImbueRow = 0;
    anvilStatus.clear();
}

void PlayerInventory::openSpellForge() {
    closeCauldron();
    returnAnvil(*this);
    returnGrid(*this);
    updateCraftOutput();
    open = true;
    spellForgeOpen = true;
    chestOpen = furnaceOpen = cauldronOpen = exchangeOpen = false;
    forgeStatus = "Place a wand to forge spells.";
}

void PlayerInventory::openCauldron(glm::ivec3 pos) {
    // Closes a cauldron that is still open while cauldronPos points at it; setting the new
    // position first would take the herbs from the wrong one.
    closeCauldron();
    returnAnvil(*this);
    returnGrid(*this);
    updateCraftOutput();
    open = true;
    cauldronOpen = true;
    chestOpen = furnaceOpen = exchangeOpen = false;
    cauldronPos = pos;
    cauldronStatus.clear();
}

void PlayerInventory::openShop(glm::ivec3 pos, bool owner) {
    closeCauldron();
    returnAnvil(*this);
    returnGrid(*this);
    updateCraftOutput();
    open = true;
    shopOpen = true;
    shopOwner = owner;
    merchantShopOpen = false;  // a merchant's opener sets it after this
    chestOpen = furnaceOpen = cauldronOpen = exchangeOpen = false;
    shopPos = pos;
    // -1 stands for no listing and no slot, so nothing chosen in an earlier visit carries over.
    selectedListing = -1;
    listingDraft = false;
    listingSlot = -1;
    focusedField = 0;
    tradeMessage.clear();
}

void PlayerInventory::openExchange() {
    closeCauldron();
    returnAnvil(*this);
    returnGrid(*this);
    updateCraftOutput();
    open = true;
    exchangeOpen = true;
    chestOpen = furnaceOpen = cauldronOpen = shopOpen = false;
    geDraftSlot = -1;
    geDraftQty = 0;
    geBuying = false;
    geBuyItem = 0;
    geQtyText = std::string(1, '0');
    focusedField = 0;
    priceText = "0.010";
    geStatus = "Select an item to sell";
    // Guarantees at least one offer, so last is 0 or more and the clamp below ends on a real
    // index: with 3 offers, 7 becomes 2 and -1 becomes 0. The upper bound is applied first, the
    // lower one after it.
    geEnsureTrailingEmpty();
    const int last = static_cast<int>(geOffers.size()) - 1;
    if (geSelectedSlot > last) geSelectedSlot = last;
    if (geSelectedSlot < 0) geSelectedSlot = 0;
}

// An itemIndex of 0 marks an empty offer. One is added only when the list is empty or its last
// entry is in use, so repeated calls do not pile up blanks.
void PlayerInventory::geEnsureTrailingEmpty() {
    if (!geOffers.empty() && geOffers.back().itemIndex == 0) return;
    geOffers.push_back(GEOffer{});
}

// An empty cursor counts as success; otherwise what did not fit stays on the cursor with its count
// reduced.
bool PlayerInventory::returnCursor() {
    if (cursor.empty()) return true;
    const int left = addStack(cursor);
    if (left == 0)
        cursor.clear();
    else
        cursor.count = left;
    return left == 0;
}

// The item and each gem are tried in turn, whatever happened to the ones before.
bool PlayerInventory::returnEnchantTable() {
    bool all = returnInstance(*this, enchantItem);
    for (ItemInstance& g : enchantGems) all = returnInstance(*this, g) && all;
    return all;
}

// Runs every return step even after one has failed, so as much as possible reaches the bag. The
// cursor goes last, because closeCauldron may have put a herb on it when the bag was full.
bool PlayerInventory::returnHeldToBag() {
    bool all = closeCauldron();
    all = returnEnchantTable() && all;
    all = closeAnvil() && all;
    all = closeCraftingTable() && all;
    return returnCursor() && all;
}

void PlayerInventory::toggleFromKeyboard() {
    // Needed ahead of the flag reset: by the time returnHeldToBag calls closeCauldron again,
    // cauldronOpen is false and that call gives back no herbs.
    closeCauldron();
    open = !open;
    chestOpen = furnaceOpen = spellForgeOpen = cauldronOpen = exchangeOpen = shopOpen = false;
    returnHeldToBag();
}

bool PlayerInventory::closeScreen() {
    // A refusal leaves `open` as it was and says why in bagMessage; whatever did fit has already
    // moved to the bag.
    if (!returnHeldToBag()) {
        bagMessage = "No space in bag!";
        return false;
    }
    open = chestOpen = furnaceOpen = spellForgeOpen = cauldronOpen = exchangeOpen = shopOpen = false;
    geDraftSlot = -1;
    geDraftQty = 0;
    geBuyItem = 0;
    bagMessage.clear();
    return true;
}
