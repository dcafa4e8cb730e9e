// The item objects wired into the running game.
#include "items/items_session.h"

#include <utility>

#include "core/game_globals.h"
#include "items/item_notice.h"
#include "items/player_file_hooks.h"

namespace {

void linkItems(Inventory& hotbar, Player& player, PlayerInventory& bag, EquipmentManager& equipment) {
    hotbar.equipment = &equipment;
    hotbar.bag = &bag;
    bag.hotbar = &hotbar;
    player.recomputeStats();
    equipment.applyToStats(player.stats);
}

}  // namespace

void startItems(Inventory& hotbar, Player& player, PlayerInventory& bag, EquipmentManager& equipment) {
    linkItems(hotbar, player, bag, equipment);
    g_player = &player;
    g_playerInv = &bag;
    g_equipment = &equipment;
    installPlayerFileHooks();
}

void emptyItems(Inventory& hotbar, Player& player, PlayerInventory& bag, EquipmentManager& equipment) {
    // Only the hooks start-up filled outlive a world (the screens' GL names
    // live in their renderers in ui/).
    Inventory freshHotbar;
    hotbar = std::move(freshHotbar);
    PlayerInventory freshBag;
    freshBag.walletActive = std::move(bag.walletActive);
    freshBag.walletPay = std::move(bag.walletPay);
    bag = std::move(freshBag);
    for (ItemInstance& slot : equipment.slots) slot = ItemInstance{};
    equipment.hoverText.clear();
    linkItems(hotbar, player, bag, equipment);
}
