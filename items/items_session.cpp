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
    installItemNotices();
}

void emptyItems(Inventory& hotbar, Player& player, PlayerInventory& bag, EquipmentManager& equipment) {
    // Only the GL names the renderers made and the hooks start-up filled
    // outlive a world.
    Inventory freshHotbar;
    freshHotbar.vao = hotbar.vao;
    freshHotbar.vbo = hotbar.vbo;
    freshHotbar.program = hotbar.program;
    freshHotbar.blockIconTexture = hotbar.blockIconTexture;
    freshHotbar.fontTexture = hotbar.fontTexture;
    hotbar = std::move(freshHotbar);
    PlayerInventory freshBag;
    freshBag.program = bag.program;
    freshBag.vao = bag.vao;
    freshBag.vbo = bag.vbo;
    freshBag.fontTexture = bag.fontTexture;
    freshBag.blockIconTexture = bag.blockIconTexture;
    freshBag.walletActive = std::move(bag.walletActive);
    freshBag.walletPay = std::move(bag.walletPay);
    freshBag.cauldronAt = std::move(bag.cauldronAt);
    bag = std::move(freshBag);
    for (ItemInstance& slot : equipment.slots) slot = ItemInstance{};
    equipment.hoverText.clear();
    linkItems(hotbar, player, bag, equipment);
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
