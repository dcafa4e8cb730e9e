#pragma once
// Drawing primitives of the bag and station screens (vertex lists only):
// the kit's pushers with the bag's bevel shades and its glyphs from a font
// texture with the top row first.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/player_inventory.h"
#include "kit/overlay.h"
#include "kit/widgets/framed_window.h"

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
// The windows of the item screens: a bevelled mount `mount` wide round a
// bevelled ground, corner marks (arm 8) round the mount, a bar 28 high
// (bevelled or flat, ruled 2 high in the accent along its lower edge or not),
// the title (in the accent unless given) at scale 1.5 centred, or from 8 in,
// smaller (down to scale 1) and cut with ".." when it would come within 4 of
// the close box, and a 22-pixel close box 25 down, lit under the pointer, its
// "X" at scale 1.6; all in the deep bevel shade.
struct BagWindowColours {
    float mount = 4.0f;
    PmRgb mountColour, ground;
    float groundAlpha = 0.96f;
    PmRgb bar;
    float barAlpha = 0.95f;
    bool barBevel = true, rule = true;
    PmRgb accent;
    // The title in its own colour rather than the accent's.
    std::optional<PmRgb> title;
    float closeRight = 26.0f;
    PmRgb close{0.45f, 0.08f, 0.08f}, closeLit{0.75f, 0.08f, 0.08f};
};
FramedWindowLook bagWindowLook(const BagWindowColours& c);
// A framed panel with its title bar and close box; the close box lights
// under the pointer (input's g_mouseX, g_mouseY).
void pushBagPanelFrame(std::vector<float>& shapes, std::vector<float>& glyphs,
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
// The animated highlight of a 46 x 46 bag slot with loot badge bits.
void pushSlotFlagOverlay(std::vector<float>& shapes, std::vector<float>& glyphs, float x, float y, float size,
                         uint8_t badge, double time);
