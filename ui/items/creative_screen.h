#pragma once
// The creative screen: every block and item, filtered by the search text,
// put into the hotbar for free. What the screen alone keeps (its tab, its
// scrolls, the search text and the lists it filters, the name under the
// pointer and why the last click fell short; the pointer is input's)
// lives here; the hotbar and the creative hand stay the hotbar's.
#include <string>
#include <vector>

#include "items/inventory.h"
#include "items/item_stack.h"
#include "world/block_type.h"

struct CreativeScreen {
    int tab = 0;  // 0 BLOCKS, 1 ITEMS
    int itemScroll = 0;
    int blockScroll = 0;
    std::string searchText;
    std::vector<BlockType> blockFilter;
    std::vector<ItemType> itemFilter;
    std::string hoverText;
    std::string message;  // why the last palette click did not do all it could
};

// The running game's creative screen.
CreativeScreen& creativeScreen();

// The palette's lists, filtered by the search text.
void rebuildBlockFilter(CreativeScreen& s);
void rebuildItemFilter(CreativeScreen& s);
// One mouse-button event at window pixels (x, y) from the top-left of a
// width x height window.
void handleCreativeMouseButton(CreativeScreen& s, Inventory& inv, double x, double y, int button, int action,
                               int width, int height);
void handleCreativeKey(CreativeScreen& s, Inventory& inv, int key, int scancode, int action);
// The I key: opens or closes the screen; both ways the scrolls return to 0.
void toggleCreative(CreativeScreen& s, Inventory& inv);
// The wheel over the open screen: the shown tab's palette, `step` rows.
void scrollCreativePalette(CreativeScreen& s, int step);
// A character typed into the search field.
void typeCreativeSearch(CreativeScreen& s, char c);
