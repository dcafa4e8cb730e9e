// The item objects wired into the running game.
#include "items/items_session.h"

#include "app/game_globals.h"
#include "items/player_file_hooks.h"

void startItems(Inventory& hotbar, ItemObjects& o) {
    hotbar.equipment = &o.equipment;
    hotbar.bag = &o.bag;
    o.bag.hotbar = &hotbar;
    o.player.recomputeStats();
    o.equipment.applyToStats(o.player.stats);
    g_player = &o.player;
    g_playerInv = &o.bag;
    g_equipment = &o.equipment;
    installPlayerFileHooks();
}

void initItemsGL(Inventory& hotbar, ItemObjects& o, unsigned blockAtlasTexture) {
    hotbar.initGL();
    o.bag.initGL();
    hotbar.blockIconTexture = blockAtlasTexture;
    o.bag.blockIconTexture = blockAtlasTexture;
}

void cleanupItemsGL(Inventory& hotbar, ItemObjects& o) {
    hotbar.cleanup();
    o.bag.cleanup();
}

void drawItemsHud(Inventory& hotbar, ItemObjects& o, int width, int height, std::array<ChestSlot, 27>* openChest) {
    hotbar.drawHotbar(width, height);
    o.bag.draw(width, height, o.bag.chestOpen ? openChest : nullptr, nullptr, nullptr);
}
