// What a press on the cauldron does: herbs in and out, and BREW; and closing
// it, which gives the herbs back.
#include "items/stations/cauldron.h"

#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "items/stations/station_recipes.h"
#include "world/world.h"

namespace {

// A herb from a slot back to the bag, or onto an empty cursor when the bag is
// full; false when it has nowhere to go and stays in the slot.
bool herbBack(PlayerInventory& inv, int32_t& herb) {
    if (herb == 0) return true;
    const ItemType it = static_cast<ItemType>(herb);
    if (inv.addItemRemainder(it, 1) > 0) {
        if (!inv.cursor.empty()) return false;
        inv.cursor.clear();
        inv.cursor.item = it;
        inv.cursor.count = 1;
    }
    herb = 0;
    return true;
}

}  // namespace

void cauldronHerbClick(PlayerInventory& inv, int32_t& herb) {
    ItemStack& cur = inv.cursor;
    if (cur.empty()) {
        if (herb != 0 && herbBack(inv, herb)) inv.cauldronStatus.clear();
        return;
    }
    if (cur.block != B_AIR || cur.item == IT_NONE || itemDef(cur.item).category != CAT_HERB) {
        inv.cauldronStatus = "Only herbs go here!";
        return;
    }
    if (herb != 0 && inv.addItemRemainder(static_cast<ItemType>(herb), 1) > 0) {
        inv.cauldronStatus = "No space in bag!";
        return;
    }
    herb = cur.item;
    if (--cur.count < 1) cur.clear();
    inv.cauldronStatus.clear();
}

void cauldronBrewClick(PlayerInventory& inv, CauldronContents& c) {
    if (c.herb1 == 0 || c.herb2 == 0) {
        inv.cauldronStatus = "Add two herbs first!";
        return;
    }
    if (c.brewing) {
        inv.cauldronStatus = "Already brewing...";
        return;
    }
    const BrewRecipe* r = findBrewRecipe(c.herb1, c.herb2);
    if (!r || r->herbB == 0) {
        inv.cauldronStatus = "No recipe matches these herbs!";
        return;
    }
    c.brewing = true;
    c.brewTime = 0.0f;
    inv.cauldronStatus = std::string("Brewing: ") + r->name + "...";
}

bool PlayerInventory::closeCauldron() {
    bool all = true;
    if (cauldronOpen && g_world) {
        if (CauldronContents* c = &g_world->getCauldron(cauldronPos)) {
            // The world does not keep cauldrons: a running brew is called off
            // and the herbs go home with the player.
            c->brewing = false;
            c->brewTime = 0.0f;
            all = herbBack(*this, c->herb1);
            all = herbBack(*this, c->herb2) && all;
        }
    }
    cauldronOpen = false;
    return all;
}
