#pragma once
// The bag screen: the bag panel with its crafting grid and hotbar row, the
// station or chest beside it, and the cursor stack; built as vertex lists
// apart from drawing them (ui/items_gl.h draws them), and its mouse buttons.
#include <array>
#include <vector>

#include "items/player_inventory.h"
#include "ui/items/bag_screen_state.h"

// The vertex lists of one frame of the bag screen, built apart from drawing
// them: shapes, block icons and glyphs, then the cursor stack on its own.
// Item icons go to the bag screen's itemSpriteVerts (bag_screen_state.h),
// drawn last.
struct BagFrame {
    std::vector<float> shapes, icons, glyphs;
    std::vector<float> cursorIcons;  // the cursor's block icon
    void clear() {
        shapes.clear();
        icons.clear();
        glyphs.clear();
        cursorIcons.clear();
    }
};

// One frame of the open bag screen (a closed one builds nothing and clears
// the tooltip).
void buildBagFrame(PlayerInventory& inv, int W, int H, std::array<ChestSlot, 27>* chest, FurnaceContents* furnace,
                   CauldronContents* cauldron, double time, BagFrame& out);
// The bag panel alone at (x, y).
void drawInvPanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                  std::vector<float>& glyphs, float x, float y, int W, int H);
// One mouse-button event at window pixels (mx, my) from the top-left.
void handleBagMouseButton(PlayerInventory& inv, double mx, double my, int button, int action, int W, int H,
                          std::array<ChestSlot, 27>* chest, FurnaceContents* furnace, CauldronContents* cauldron);
