#pragma once
#include "app/player_start.h"
#include "items/equip_slot.h"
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

// Centres of the things a player presses on the screen at 1280 x 720, y from
// the bottom.
namespace press_at {
constexpr float PX = CharacterDesk::PX, PY = CharacterDesk::PY, X0 = PX + 14, Y0 = PY + 34;
inline float slotX(int slot) {
    if (slot == SLOT_HANDS || slot == SLOT_OFF_HAND) return X0 + 68.7f + 26;
    if (slot == SLOT_WEAPON || slot == SLOT_BACK) return X0 + 172.7f + 26;
    return X0 + 120.7f + 26;
}
inline float slotY(int slot) {
    switch (slot) {
        case SLOT_HEAD: return Y0 + 348 + 26;
        case SLOT_CHEST: case SLOT_HANDS: case SLOT_WEAPON: return Y0 + 280 + 26;
        case SLOT_LEGS: case SLOT_OFF_HAND: case SLOT_BACK: return Y0 + 212 + 26;
        default: return Y0 + 144 + 26;
    }
}
inline float cellX(int k) { return PX + 376.6f + 40 * (k % 6) + 18; }
inline float cellY(int k) { return PY + 392 - 40 * (k / 6) + 18; }
inline float tabX(int i) { return PX + 75.5556f * i + 30; }
constexpr float TAB_Y = PY + 490;
}  // namespace press_at
