// The item objects wired into the running game.
#include "items/items_session.h"

#include "core/game_globals.h"
#include "items/item_notice.h"
#include "items/player_file_hooks.h"

void startItems(Inventory& hotbar, Player& player, PlayerInventory& bag, EquipmentManager& equipment) {
    hotbar.equipment = &equipment;
    hotbar.bag = &bag;
    bag.hotbar = &hotbar;
    player.recomputeStats();
    equipment.applyToStats(player.stats);
    g_player = &player;
    g_playerInv = &bag;
    g_equipment = &equipment;
    installPlayerFileHooks();
    installItemNotices();
}

void initItemsGL(Inventory& hotbar, PlayerInventory& bag, unsigned blockAtlasTexture) {
    hotbar.initGL();
    bag.initGL();
    hotbar.blockIconTexture = blockAtlasTexture;
    bag.blockIconTexture = blockAtlasTexture;
}

void cleanupItemsGL(Inventory& hotbar, PlayerInventory& bag) {
    hotbar.cleanup();
    bag.cleanup();
}

void drawItemsHud(Inventory& hotbar, PlayerInventory& bag, int width, int height,
                  std::array<ChestSlot, 27>* openChest) {
    hotbar.drawHotbar(width, height);
    bag.draw(width, height, bag.chestOpen ? openChest : nullptr, nullptr, nullptr);
}
