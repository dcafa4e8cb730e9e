#pragma once
#include "app/player_start.h"
#include "items/equipment.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "ui/hud/player_hud.h"

// An open character screen at 1280 x 720 (panel origin 300, 100) over a
// starting player, an empty bag and bare equipment with a small icon atlas.
struct CharacterDesk {
    static constexpr int W = 1280, H = 720;
    static constexpr float PX = 300, PY = 100;
    Player player;
    PlayerInventory bag;
    EquipmentManager equipment;
    PlayerHUD hud;

    CharacterDesk() {
        setStartingPlayer(player);
        hud.open = true;
        hud.equipment = &equipment;
        hud.bag = &bag;
        equipment.atlasTexture = 7;  // any name: the icons are only laid out here
        int cell = 0;
        for (int sprite : {199, 200, 225, 331, 218}) equipment.atlas.entries.push_back({sprite, cell++});
    }

    // A press at window pixels (x, y from the bottom).
    void press(float x, float y, int button = 0, int action = 1) {
        hud.handleMouseButton(x, H - y, button, action, W, H, player);
    }
    void put(int slot, ItemType item, int count) {
        bag.bag[slot] = BagSlot{};
        bag.bag[slot].item = item;
        bag.bag[slot].count = count;
    }
};
