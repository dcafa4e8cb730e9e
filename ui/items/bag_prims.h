#pragma once
// Drawing primitives of the bag and station screens (vertex lists only):
// the kit's pushers with the bag's bevel shades and its glyphs from a font
// texture with the top row first.
#include <cstdint>
#include <string>
#include <vector>

#include "items/player_inventory.h"
#include "kit/overlay.h"

inline constexpr PmTextStyle kBagTextStyle{PmGlyphRows::TopRowFirst, PmWinding::CounterClockwise, false};

inline void pushBagRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                        float a) {
    pm_pushRect(list, x, y, w, h, r, g, b, a);
}
void pushBagBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                      float a);
inline void pushBagBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g,
                             float b) {
    pushBagBevelRect(list, x, y, w, h, r, g, b, 0.95f);
}
// A framed panel with its title bar and close box; the close box lights
// under the pointer (input's g_mouseX, g_mouseY).
void pushBagPanelFrame(const PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& glyphs,
                       const std::string& title, int H, float x, float y, float w, float h, float br, float bg,
                       float bb, float ar, float ag, float ab);
inline void pushBagText(std::vector<float>& glyphs, const std::string& text, float x, float y, float scale, float r,
                        float g, float b) {
    pm_pushText(glyphs, text, x, y, scale, r, g, b, 1.0f, kBagTextStyle);
}
// A block's icon from the block atlas.
void pushBlockSprite(std::vector<float>& list, float x, float y, float size, BlockType block);
// An item's icon, into the bag screen's itemSpriteVerts (drawn last).
void pushBagItemSprite(PlayerInventory& inv, float x, float y, float size, ItemType item);

// Shared with the hotbar and the creative screen.
void pushBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b, float a,
                   bool pressed);
void pushCornerAccents(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                       float a);
// The animated highlight of a 46 x 46 bag slot with loot badge bits.
void pushSlotFlagOverlay(std::vector<float>& shapes, std::vector<float>& glyphs, float x, float y, float size,
                         uint8_t badge, double time);
