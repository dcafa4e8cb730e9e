// The hotbar's picture: nine bevelled slots at the bottom of the screen with
// their icons and counts, and the crosshair.
#include "ui/items/hotbar_parts.h"

#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player_inventory.h"
#include "kit/layout_record.h"
#include "ui/items/bag_prims.h"
#include "ui/items/creative_screen.h"

void pushHotbarText(std::vector<float>& list, const std::string& text, float x, float y, float r, float g,
                    float b) {
    pushSizedText(list, text, x, y, 12.0f, r, g, b, 1.0f);
}

void pushSizedText(std::vector<float>& list, const std::string& text, float x, float y, float size, float r, float g,
                   float b, float a) {
    // The text is noted for the layout record before its glyphs are pushed; pushing glyphs
    // directly would leave it out of that record.
    layoutNoteText(text, x, y, size, size);
    pm_pushGlyphs(list, text, x, y, size, r, g, b, a);
}

void pushStackIcon(const Inventory& inv, HotbarFrame& f, const ItemStack& s, float x, float y, float size,
                   std::vector<float>* blockList, std::vector<float>* itemList) {
    if (s.empty()) return;
    // The atlas is reached through inv.equipment, which may be null. Without it, or when the item
    // has no sprite or an empty atlas rectangle, control falls through to the block icon, and a
    // stack with neither draws nothing.
    if (s.item != IT_NONE && inv.equipment) {
        const int sprite = itemDef(s.item).sprite;
        if (sprite != 0) {
            const UVRect uv = inv.equipment->atlas.uvForSprite(sprite);
            if (!uv.empty()) {
                Inventory::pushTex(itemList ? *itemList : f.itemIcons, x, y, size, size, uv.uMin, uv.vMin, uv.uMax,
                                   uv.vMax, 1, 1, 1, 1);
                return;
            }
        }
    }
    if (s.block != B_AIR) {
        const BlockIconUV uv = blockIconUV(s.block);
        // vMax and vMin are passed the other way round from the item icon above; swapping them
        // would turn block icons upside down.
        Inventory::pushTex(blockList ? *blockList : f.blockIcons, x, y, size, size, uv.uMin, uv.vMax, uv.uMax,
                           uv.vMin, 1, 1, 1, 1);
    }
}

void pushSmallCount(std::vector<float>& glyphs, int count, float x, float y) {
    if (count > 1) pushSizedText(glyphs, std::to_string(count), x, y, 8.8f, 1.0f, 1.0f, 0.5f);
}

void buildHotbarFrame(Inventory& inv, int W, int H, HotbarFrame& f) {
    // The frame and the hover text start empty each time, so nothing from the previous frame
    // lingers.
    f.clear();
    CreativeScreen& screen = creativeScreen();
    screen.hoverText.clear();
    rebuildBlockFilter(screen);
    // Nine slots 54 apart, the last 50 wide, span 8 * 54 + 50 = 482. At W = 1280 the row runs from
    // 399 to 881, with 399 left on either side.
    const float left = (static_cast<float>(W) - 482.0f) / 2.0f;
    for (int i = 0; i < Inventory::SLOTS; ++i) {
        const float x = left + 54.0f * i;
        const bool sel = i == inv.selected;
        const float o = sel ? 0.65f : 0.18f, ob = sel ? 0.75f : 0.22f;
        // The frame reaches 3 beyond the 50-pixel well on each side. Frames are 56 wide but 54
        // apart, so each one overlaps its left neighbour by 2.
        pushBevelRect(f.shapes, x - 3, 9, 56, 56, o, o, ob, 0.92f, false);
        const float in = sel ? 0.55f : 0.22f, inb = sel ? 0.65f : 0.26f;
        pushBevelRect(f.shapes, x, 12, 50, 50, in, in, inb, 0.92f, sel);
        if (sel) pushBagRect(f.shapes, x - 3, 9, 56, 2, 1.0f, 0.85f, 0.2f, 1.0f);
        const HotbarSlot& s = inv.slots[i];
        // An empty slot keeps its frame and well but gets no icon or count.
        if (s.empty()) continue;
        pushStackIcon(inv, f, s, x + 5, 17, 40, nullptr, nullptr);
        pushSmallCount(f.glyphs, s.count, x + 2, 16);
    }
    if (!inv.creativeOpen) {
        const float cx = W / 2.0f, cy = H / 2.0f;
        // Each corner of the crosshair is two bars in an L, which leaves the middle open.
        auto bar = [&](float x, float y, float w, float h) { pushBagRect(f.shapes, x, y, w, h, 0, 0, 0, 0.92f); };
        bar(cx - 10, cy + 8, 5, 2), bar(cx - 10, cy + 5, 2, 5);    // top-left
        bar(cx + 5, cy + 8, 5, 2), bar(cx + 8, cy + 5, 2, 5);      // top-right
        bar(cx - 10, cy - 10, 5, 2), bar(cx - 10, cy - 10, 2, 5);  // bottom-left
        bar(cx + 5, cy - 10, 5, 2), bar(cx + 8, cy - 10, 2, 5);    // bottom-right
    } else {
        buildCreativePanel(screen, inv, W, H, f);
    }
}
