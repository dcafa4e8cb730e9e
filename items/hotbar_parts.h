#pragma once
#include <vector>

#include "items/inventory.h"

// Pieces shared by the hotbar and the creative screen's pictures.

// A stack's icon: the item's atlas icon when it has one, else the block's.
// Goes to the given lists, or to the frame's own when they are null.
void pushStackIcon(const Inventory& inv, HotbarFrame& f, const ItemStack& s, float x, float y, float size,
                   std::vector<float>* blockList, std::vector<float>* itemList);
// A count above 1 in 8.8-pixel glyphs.
void pushSmallCount(std::vector<float>& glyphs, int count, float x, float y);
// Glyphs of any size.
void pushSizedText(std::vector<float>& list, const std::string& text, float x, float y, float size, float r, float g,
                   float b, float a = 1.0f);
// The creative screen over the hotbar.
void buildCreativePanel(Inventory& inv, int W, int H, HotbarFrame& f);
