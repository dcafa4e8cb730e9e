#pragma once
// What the bag screen keeps for itself between the frames it builds: the name
// under the pointer, the item icons of the frame, the frame's clock and how
// far the merchant's list is scrolled (and whether its bar is held). The bag's
// contents and rules stay with
// PlayerInventory; this is only the screen's picture of them.
#include <string>
#include <vector>

struct BagScreenState {
    std::string tooltip;                 // the name under the pointer; the HUD draws it
    std::vector<float> itemSpriteVerts;  // the frame's item icons, drawn last
    double frameTime = 0.0;              // seconds, for the animated badges of the frame being built
    int shopScrollRow = 0;               // first row scrolled past, written by the panel
    // The merchant's list: 0 at its top, 1 at its end; each merchant's shop
    // opens at the top with the bar let go.
    float shopScroll = 0.0f;
    bool shopScrollDrag = false;
};

// The running game's bag screen: one, like the bag it shows.
extern BagScreenState g_bagScreen;
