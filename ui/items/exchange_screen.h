#pragma once
// The Grand Exchange panel beside the bag: search, offer list, details, draft
// and status, drawn at (x, y) into the bag screen's vertex lists; its clicks
// at the pointer (px, py), origin bottom-left, with the panel at (sx, by).
#include <vector>

#include "items/player_inventory.h"

void drawExchangePanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                       std::vector<float>& glyphs, float x, float y, int W, int H);
// True when the click fell inside the panel.
bool exchangeClick(PlayerInventory& inv, float px, float py, float sx, float by);
