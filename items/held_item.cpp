#include "items/held_item.h"

#include <cstring>

#include "items/equip_slot.h"
#include "items/player_inventory.h"

ItemStack* g_characterHand = nullptr;

namespace {

// The equipment rows of the player file keep one item without a scroll level
// or badge; such a hand goes to the bag, where both are kept.
bool slotKeepsAll(const ItemStack& s) { return s.block == B_AIR && s.count == 1 && s.data == 0 && s.badge == 0; }

}  // namespace

HandReturn putHandBack(ItemStack& hand, ItemInstance* slots, PlayerInventory* bag) {
    if (hand.empty()) {
        hand.clear();
        return HandReturn::Nothing;
    }
    if (slots && slotKeepsAll(hand)) {
        const EquipSlot es = equipSlotFor(itemDef(hand.item).category);
        if (es != SLOT_NONE && !slots[es].filled()) {
            slots[es] = instanceOf(hand);
            hand.clear();
            return HandReturn::Slot;
        }
    }
    if (bag) {
        const int left = bag->addStack(hand);
        if (left <= 0) {
            hand.clear();
            return HandReturn::Bag;
        }
        hand.count = left;
    }
    return HandReturn::Kept;
}
