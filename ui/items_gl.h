#pragma once
#include <array>
#include <vector>

#include "items/inventory.h"
#include "items/player_inventory.h"
#include "ui/items/bag_screen.h"

// The 2D renderers of the hotbar (with the creative screen) and of the bag
// screen: one program and one buffer each, and the kit's 8 x 8 font. The items side
// builds the vertex lists of a frame without a GL context; these flush them.

struct HotbarGL {
    unsigned vao = 0, vbo = 0, program = 0;
    unsigned blockIconTexture = 0;  // the world renderer's block atlas; not ours to delete
    unsigned fontTexture = 0;

    // Creates the program and buffers and asks the kit for the font (GL context current).
    void initGL();
    void cleanup();
    // Vertex lists in window pixels, origin bottom-left.
    void flush(const std::vector<float>& shapes, const std::vector<float>& textured, int width, int height);
    // Builds the hotbar's frame and draws it (2D pass; GL context current).
    void drawHotbar(Inventory& hotbar, int width, int height);
    // Draws a frame the hotbar built: shapes and block icons, glyphs, item
    // icons from the hotbar's equipment atlas, then the creative hand.
    void flushFrame(const Inventory& hotbar, const HotbarFrame& f, int width, int height);
};

struct BagScreenGL {
    unsigned program = 0, vao = 0, vbo = 0, fontTexture = 0;
    unsigned blockIconTexture = 0;  // the world renderer's; not ours to delete

    // GL side (GL context current).
    void initGL();
    void cleanup();
    void flush(const std::vector<float>& shapes, const std::vector<float>& icons, int W, int H);
    void flushFont(const std::vector<float>& glyphs, int W, int H);
    // Item icons from the atlas of the equipment the bag's hotbar holds.
    void flushItemSprites(const PlayerInventory& bag, const std::vector<float>& verts, int W, int H);
    // Bag screen: one frame, built (also while closed), then drawn when open.
    void draw(PlayerInventory& bag, int W, int H, std::array<ChestSlot, 27>* chest, FurnaceContents* furnace,
              CauldronContents* cauldron);
    // Draws a frame the bag built: shapes and block icons, glyphs, the
    // cursor's icon, then the item icons.
    void flushFrame(const PlayerInventory& bag, const BagFrame& f, int W, int H);
};

// The running game's two renderers; their GL names outlive a world.
struct ItemScreensGL {
    HotbarGL hotbar;
    BagScreenGL bag;
};
extern ItemScreensGL g_itemScreensGL;

// With the context current: both renderers. blockAtlasTexture is the world
// renderer's block atlas (0 until it exists).
void initItemsGL(ItemScreensGL& screens, unsigned blockAtlasTexture);
void cleanupItemsGL(ItemScreensGL& screens);
