#pragma once
#include <string>
#include <vector>

#include "items/inventory.h"

struct CreativeScreen;

// The hotbar's picture, with the creative screen over it when that is open,
// and the pieces both pictures share.

// Builds the hotbar, crosshair or creative screen of one frame (the running
// game's creative screen, creativeScreen()); the GL side (ui/items_gl.h) only
// flushes what this built.
void buildHotbarFrame(Inventory& inv, int width, int height, HotbarFrame& out);
// The hotbar's text: 12-pixel glyphs.
void pushHotbarText(std::vector<float>& list, const std::string& text, float x, float y, float r, float g, float b);

// A stack's icon: the item's atlas icon when it has one, else the block's.
// Goes to the given lists, or to the frame's own when they are null.
void pushStackIcon(const Inventory& inv, HotbarFrame& f, const ItemStack& s, float x, float y, float size,
                   std::vector<float>* blockList, std::vector<float>* itemList);
// A count above 1 in 8.8-pixel glyphs.
void pushSmallCount(std::vector<float>& glyphs, int count, float x, float y);
// Glyphs of any size.
void pushSizedText(std::vector<float>& list, const std::string& text, float x, float y, float size, float r, float g,
                   float b, float a = 1.0f);
// The creative screen over the hotbar (buildHotbarFrame hands it the running
// game's).
void buildCreativePanel(CreativeScreen& screen, Inventory& inv, int W, int H, HotbarFrame& f);
