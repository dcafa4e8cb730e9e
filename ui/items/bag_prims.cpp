// Drawing primitives of the bag and station screens, on the kit's pushers.
// They only append vertices to lists.
#include <algorithm>
#include <cmath>

#include "input/panel_state.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/equipment.h"
#include "items/player_inventory.h"
#include "kit/text_layout.h"
#include "kit/widgets/button.h"
#include "ui/items/bag_prims.h"
#include "ui/items/bag_screen_state.h"

void pushBagBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b,
                      float a) {
    const float fill[4] = {r, g, b, a};
    pushShadedBevel(list, PmBtn{x, y, w, h}, fill, BevelShade::Deep, false);
}

void pushBevelRect(std::vector<float>& list, float x, float y, float w, float h, float r, float g, float b, float a,
                   bool pressed) {
    PmRgb lit, dark;
    bevelEdges(BevelShade::Vivid, PmRgb{r, g, b}, lit, dark);
    // Swapping the lit and dark edges makes the same box look sunk instead of raised.
    pm_pushBevelBox(list, x, y, w, h, {r, g, b}, pressed ? dark : lit, pressed ? lit : dark, a);
}

// Turns the few settings that differ between windows into a complete look for framedWindow. The
// sizes and offsets written as plain numbers are shared, so changing one here changes every window
// built on this look. A missing title colour falls back to the accent, and a false rule becomes a
// rule of height 0.
FramedWindowLook bagWindowLook(const BagWindowColours& c) {
    FramedWindowLook l{.edge = FramedWindowLook::Edge::Bevel,
                       .ground = {c.ground.r, c.ground.g, c.ground.b, c.groundAlpha},
                       .edgeColour = {c.accent.r, c.accent.g, c.accent.b},
                       .cornerArm = 8,
                       .mount = c.mount,
                       .mountColour = {c.mountColour.r, c.mountColour.g, c.mountColour.b, 1.0f},
                       .shade = BevelShade::Deep,
                       .barHeight = 28,
                       .bar = {c.bar.r, c.bar.g, c.bar.b},
                       .barAlpha = c.barAlpha,
                       .barBevel = c.barBevel,
                       .ruleHeight = c.rule ? 2.0f : 0.0f,
                       .rule = {c.accent.r, c.accent.g, c.accent.b},
                       .titleScale = 1.5f,
                       .titleDx = 8,
                       .titleDrop = 22,
                       .title = {c.title.value_or(c.accent).r, c.title.value_or(c.accent).g,
                                 c.title.value_or(c.accent).b},
                       .titleGap = 4,
                       .titleMark = "..",
                       .titleCentred = true,
                       .titleMinScale = 1.0f,
                       .closeSize = 22,
                       .closeRight = c.closeRight,
                       .closeDrop = 25,
                       .close = ButtonFace{.fill = {c.close.r, c.close.g, c.close.b, 0.95f},
                                           .shade = BevelShade::Deep,
                                           .litOnHover = true,
                                           .hoverFill = {c.closeLit.r, c.closeLit.g, c.closeLit.b, 0.95f},
                                           .textScale = 1.6f,
                                           .centred = false,
                                           .textDx = 5,
                                           .textDy = 4}};
    return l;
}

// Derives a whole window from two colours: br, bg, bb for the mount and ar, ag, ab for the accent.
// Ground and bar are the mount colour at 0.35 and 0.55, so the anvil's red of 0.28 gives 0.098 and
// 0.154.
void pushBagPanelFrame(std::vector<float>& shapes, std::vector<float>& glyphs,
                       const std::string& title, int H, float x, float y, float w, float h, float br, float bg,
                       float bb, float ar, float ag, float ab) {
    // Members not named here keep the defaults of BagWindowColours, among them the mount width of
    // 4 and the red close box. Designated initializers have to follow the order of declaration.
    const BagWindowColours c{.mountColour = {br, bg, bb},
                             .ground = {0.35f * br, 0.35f * bg, 0.35f * bb},
                             .bar = {0.55f * br, 0.55f * bg, 0.55f * bb},
                             .accent = {ar, ag, ab}};
    // The pointer's y is flipped with H so that it shares the bottom-left origin of the panel's
    // rectangle.
    WidgetPanel panel{shapes, glyphs, PointerState{static_cast<float>(g_mouseX), static_cast<float>(H - g_mouseY)},
                      kBagTextStyle};
    framedWindow(panel, PmBtn{x, y, w, h}, title, bagWindowLook(c));
}

void pushBlockSprite(std::vector<float>& list, float x, float y, float size, BlockType block) {
    if (block == B_AIR) return;
    const BlockIconUV uv = blockIconUV(block);
    // The atlas's first row is at v = 0, so the icon's top edge takes vMin.
    pm_pushQuad(list, x, y, x + size, y + size, uv.uMin, uv.vMax, uv.uMax, uv.vMin, 1, 1, 1, 1);
}

// Writes to g_bagScreen.itemSpriteVerts and not to a list of the caller's. The atlas belongs to
// the hotbar's equipment, so without either of these, or for an item with sprite 0 or an empty
// atlas rectangle, nothing is drawn and no error is reported.
void pushBagItemSprite(PlayerInventory& inv, float x, float y, float size, ItemType item) {
    if (item == IT_NONE || !inv.hotbar || !inv.hotbar->equipment) return;
    const int sprite = itemDef(item).sprite;
    if (sprite == 0) return;
    const UVRect uv = inv.hotbar->equipment->atlas.uvForSprite(sprite);
    if (uv.empty()) return;
    // Here vMin goes to the lower edge, the opposite of pushBlockSprite, so the two calls can't
    // share one texture order.
    pm_pushQuad(g_bagScreen.itemSpriteVerts, x, y, x + size, y + size, uv.uMin, uv.vMin, uv.uMax, uv.vMax, 1, 1, 1, 1);
}

// Bits 1, 2 and 4 compete for the fill and border colour in that order, while the small marks for
// 1, 2 and 8 are tested separately. A badge of 3 thus gets the purple fill and border but the
// marks of both bits. A badge of 0 still draws the red border, without a fill.
void pushSlotFlagOverlay(std::vector<float>& shapes, std::vector<float>&, float x, float y, float size, uint8_t badge,
                         double time) {
    const float t = static_cast<float>(time);
    float ex = x, ey = y;
    float edge[3];
    if (badge & 1) {
        // Shakes the fill and border by up to 1.5 pixels each way. The unequal rates 28 and 23
        // keep the path from being a plain circle.
        ex = x + 1.5f * std::sin(28 * t);
        ey = y + 1.5f * std::cos(23 * t);
        // The opacity swings between 0.16 and 0.40.
        pm_pushShapeRect(shapes, ex, ey, size, size, 0.4f, 0.0f, 0.4f, 0.28f + 0.12f * std::sin(4 * t));
        edge[0] = 0.7f, edge[1] = 0.0f, edge[2] = 0.7f;
    } else if (badge & 2) {
        pm_pushShapeRect(shapes, x, y, size, size, 0.9f, 0.5f, 0.0f, 0.18f + 0.1f * std::sin(7 * t));
        edge[0] = 1.0f, edge[1] = 0.5f, edge[2] = 0.0f;
    } else {
        // Red is also the border colour when none of the first three bits is set; only the fill
        // depends on bit 4.
        edge[0] = 0.8f, edge[1] = 0.1f, edge[2] = 0.1f;
        if (badge & 4) pm_pushShapeRect(shapes, x, y, size, size, 0.9f, 0.1f, 0.1f, 0.2f + 0.15f * std::sin(6 * t));
    }
    // Pulses between 0.2 and 0.8 for whichever colour was chosen above.
    const float ea = 0.5f + 0.3f * std::sin(5 * t);
    // Four strips one pixel thick form the border. They start from ex and ey, so they follow the
    // shake together with the fill.
    pm_pushShapeRect(shapes, ex, ey, size, 1, edge[0], edge[1], edge[2], ea);
    pm_pushShapeRect(shapes, ex, ey + size - 1, size, 1, edge[0], edge[1], edge[2], ea);
    pm_pushShapeRect(shapes, ex, ey, 1, size, edge[0], edge[1], edge[2], ea);
    pm_pushShapeRect(shapes, ex + size - 1, ey, 1, size, edge[0], edge[1], edge[2], ea);
    if (badge & 1) {
        // Uses x and y, so this mark stands still while the border shakes. Its offsets are fixed
        // pixels that suit a 46-pixel slot and do not scale with size.
        pm_pushShapeRect(shapes, x, y + 37, 11, 8, 0, 0, 0, 0.75f);
        pm_pushShapeRect(shapes, x + 2, y + 38, 3, 3, 0.9f, 0.9f, 0.9f, 1.0f);
        pm_pushShapeRect(shapes, x + 6, y + 38, 3, 3, 0.9f, 0.9f, 0.9f, 1.0f);
        pm_pushShapeRect(shapes, x + 3, y + 42, 5, 2, 0.9f, 0.9f, 0.9f, 1.0f);
    }
    if (badge & 8) {
        // The absolute value turns the sine into a bounce: the mark rises by 0 to 3 pixels and
        // never drops below its resting place. At the top it reaches y + 47, one pixel above a
        // 46-pixel slot.
        const float bob = 3.0f * std::fabs(std::sin(4 * t));
        pm_pushShapeRect(shapes, x + 39, y + 38 + bob, 6, 6, 1.0f, 0.9f, 0.0f, 0.9f);
        pm_pushShapeRect(shapes, x + 40, y + 39 + bob, 4, 4, 1.0f, 1.0f, 0.4f, 1.0f);
    }
    // For a 46-pixel slot, 13.8 and 18.4 are 30% and 40% of the width, which centres the strip at
    // 23. It slides 1.5 pixels to either side while its opacity runs from 0.3 to 0.9.
    if (badge & 2) pm_pushShapeRect(shapes, x + 13.8f + 1.5f * std::sin(9 * t), y + 43, 18.4f, 2, 1.0f, 0.7f, 0.1f,
                        0.6f + 0.3f * std::sin(11 * t));
}
