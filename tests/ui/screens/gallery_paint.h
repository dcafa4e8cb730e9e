#pragma once
// Where a gallery screen hands the vertex lists it built, in the order the
// game flushes them. The layout test leaves every hand-off empty (it reads
// the kit's layout record); the screen snapshot tool fills them with the
// game's own GL paths, so a screen's picture comes from the same lists.
#include <functional>
#include <vector>

#include "circuitry/circuitry.h"

class Menu;
class PlayerInventory;
struct BagFrame;
struct HotbarFrame;
struct Inventory;
struct CompanionPanelFrame;
struct TradeFrame;

using GalleryLists = std::vector<float>;

struct GalleryPaint {
    // The overlay kit's flush: shapes, then glyphs over them.
    std::function<void(const GalleryLists& rects, const GalleryLists& glyphs, int w, int h)> overlay;
    // The front end's own batches, built by Menu::buildFrame.
    std::function<void(Menu& menu)> frontEnd;
    // The bag screen's frame (the bag for its item icons).
    std::function<void(const PlayerInventory& bag, const BagFrame& f, int w, int h)> bag;
    // The hotbar renderer's frame (with the creative palette open).
    std::function<void(const Inventory& hotbar, const HotbarFrame& f, int w, int h)> hotbar;
    // The character screen's shapes and glyphs (the HUD's own flush).
    std::function<void(const GalleryLists& shapes, const GalleryLists& glyphs, int w, int h)> hud;
    std::function<void(const CompanionPanelFrame& f, int w, int h)> companionPanel;
    // The trade windows go through the bag screen's program.
    std::function<void(const TradeFrame& f, int w, int h)> trade;
    // The circuitry's screens (script and blueprint editors).
    std::function<void(Circuitry::ScreenBatches& b, int w, int h)> terminal;
    // Labels over the scene: the popups' list.
    std::function<void(const GalleryLists& list, int w, int h)> worldLabels;
};

// The one set of hand-offs the gallery's screens call (all empty at start).
GalleryPaint& galleryPaint();
