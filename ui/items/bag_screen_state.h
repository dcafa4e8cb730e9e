#pragma once
// What the bag screen keeps for itself between the frames it builds: the name
// under the pointer, the item icons of the frame, the frame's clock and how
// far the merchant's list is scrolled. The bag's contents and rules stay with
// PlayerInventory; this is only the screen's picture of them.
#include <string>
#include <vector>

struct BagScreenState {
    std::string tooltip;                 // the name under the pointer; the HUD draws it
    std::vector<float> itemSpriteVerts;  // the frame's item icons, drawn last
    double frameTime = 0.0;              // seconds, for the animated badges of the frame being built
    int shopScrollRow = 0;               // first row scrolled past, written by the panel
};

// The running game's bag screen: one, like the bag it shows.
extern BagScreenState g_bagScreen;
