#pragma once
#include <array>

#include "items/player_inventory.h"

// Which station panel stands beside the bag; the same order decides drawing
// and clicks.
enum class BagStation { None, Chest, Furnace, Anvil, SpellForge, Cauldron, Exchange, Shop, CraftingTable };

// Where the bag screen's parts lie for a framebuffer of W x H, in window
// pixels with the origin at the bottom-left (clicks are tested at (mx, H - my)).
struct BagLayout {
    static constexpr float BAG_W = 466.0f, BAG_H = 524.0f, SLOT = 46.0f;
    BagStation station = BagStation::None;
    float stationWidth = 0.0f;
    float bx = 0.0f, by = 0.0f;  // bag panel's lower-left corner
    float sx = 0.0f;             // station panel's left edge

    // Lower-left corners of the 46 x 46 slots.
    float bagSlotX(int i) const { return bx + 10 + 50.0f * (i % 9); }
    float bagSlotY(int i) const { return by + 200 + 50.0f * (i / 9); }
    float gridSlotX(int k) const { return bx + 10 + 50.0f * (k % 3); }
    float gridSlotY(int k) const { return by + 10 + 50.0f * (k / 3); }
    float outputX() const { return bx + 206.8f; }
    float outputY() const { return by + 60.0f; }
    float hotbarSlotX(int j) const { return bx + 10 + 50.0f * j; }
    float hotbarSlotY() const { return by + 440.0f; }
    float chestSlotX(int i) const { return sx + 10 + 50.0f * (i % 3); }
    float chestSlotY(int i) const { return by + 25 + 50.0f * (i / 3); }
    // The close buttons (22 x 22).
    float closeX() const { return bx + 441.0f; }
    float closeY() const { return by + 499.0f; }
    float chestCloseX() const { return sx + 141.0f; }
};

// The grid's cells are stored row by row from the top-left, but the screen
// numbers its 3 x 3 boxes from the bottom row up: box k shows cell gridCellOfBox(k).
int gridCellOfBox(int box);

BagLayout bagLayout(const PlayerInventory& inv, int W, int H, const std::array<ChestSlot, 27>* chest,
                    const FurnaceContents* furnace, const CauldronContents* cauldron, bool forClicks);

// Inclusive on all four edges.
inline bool inRect(float px, float py, float x, float y, float w, float h) {
    return px >= x && px <= x + w && py >= y && py <= y + h;
}
