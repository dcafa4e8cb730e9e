/*
 * Uses up the held consumable and pays its Cooking experience, but only after Player::useItem has
 * accepted it.
 */
#include "items/upkeep/consumables.h"

#include "items/inventory.h"
#include "items/player.h"

float cookingXpOf(ItemType item) {
    switch (item) {
        case IT_COOKED_FISH: return 25.0f;
        case IT_COOKED_MEAT: return 20.0f;
        case IT_POTATO: return 15.0f;
        default: return 0.0f;
    }
}

bool useHeldConsumable(Player& p, Inventory& hotbar, ItemType item, const ConsumeHooks& hooks) {
    if (!p.useItem(static_cast<uint8_t>(item))) return false;
    hooks.itemUsed(static_cast<uint16_t>(item), 0, 0, 0);
    // An item worth no experience skips addXP but is still used up and still plays the sound.
    if (const float xp = cookingXpOf(item); xp > 0.0f) p.addXP(COOKING, xp);
    hotbar.consumeSelected();
    hooks.playEat();
    return true;
}
