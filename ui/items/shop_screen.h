#pragma once
// The shop screen beside the bag: a merchant's stock or a shop chest's, and
// the owner's listing box over the bag panel. It draws at (x, y) and the box
// at (bx, by) into the bag screen's vertex lists, and takes a press at the
// pointer (px, py), origin bottom-left, with the panel at (sx, by). What a
// press does to the bag is the shop's own (items/shop/).
#include <vector>

#include "items/player_inventory.h"

void drawShopPanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                   std::vector<float>& glyphs, float x, float y, int W, int H);
void drawListingBox(const PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& glyphs, float bx,
                    float by, int H);
// True when the press fell inside the panel.
bool shopClick(PlayerInventory& inv, float px, float py, int button, float sx, float by);
// The merchant's list under the wheel: a tenth of the way up for d > 0,
// down otherwise.
void scrollMerchantList(double d);
// The pointer's height y (window pixels from the top of an H-high window)
// while the merchant's scroll bar is held: the list follows it as a press on
// the bar sets it.
void dragMerchantList(PlayerInventory& inv, double y, int H);
