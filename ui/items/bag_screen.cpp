// The bag screen's picture: the bag panel, the chest panel and the cursor stack.
#include "ui/items/bag_screen.h"

#include <string>

#include "input/panel_state.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/item_describe.h"
#include "items/player_inventory.h"
#include "kit/text_layout.h"
#include "ui/items/bag_layout.h"
#include "ui/items/bag_prims.h"
#include "ui/items/exchange_screen.h"
#include "ui/items/shop_screen.h"
#include "ui/items/station_panels.h"

// Builds one frame of the bag screen as vertex lists and leaves the drawing to others.
// buildBagFrame empties the lists and the tooltip, works out the layout, then adds the bag panel,
// at most one station panel beside it, the listing box and finally the cursor stack. Later pieces
// are appended after earlier ones, so the order of calls is the order of layering within a list.
// Slots are tested against the pointer while they are built, and g_bagScreen carries the tooltip,
// the item icons and the frame's clock between the panels.
BagScreenState g_bagScreen;

namespace {

// What the slot helpers share while one panel is built. It holds references to the inventory and
// the frame, so it must not outlive the call that made it.
struct Ctx {
    PlayerInventory& inv;
    BagFrame& f;
    float px, py;  // pointer, origin bottom-left
    // The default size is a whole slot, so callers pass just a slot's lower-left corner.
    bool hovered(float x, float y, float w = BagLayout::SLOT, float h = BagLayout::SLOT) const {
        return inRect(px, py, x, y, w, h);
    }
    // The first caller in a frame wins: once a name is set, later slots under the pointer leave it
    // alone. This relies on buildBagFrame clearing the tooltip before any panel is built.
    void tooltip(const std::string& t) {
        if (g_bagScreen.tooltip.empty()) g_bagScreen.tooltip = t;
    }
};

// The bag's own window: a flat bar with no rule, its title in gold, its
// close box a step further right than a station's.
const BagWindowColours kBagInventoryWindow{.mount = 3,
                                        .mountColour = {0.3f, 0.3f, 0.45f},
                                        .ground = {0.1f, 0.1f, 0.13f},
                                        .groundAlpha = 0.94f,
                                        .bar = {0.18f, 0.18f, 0.24f},
                                        .barAlpha = 1.0f,
                                        .barBevel = false,
                                        .rule = false,
                                        .accent = {0.5f, 0.55f, 0.9f},
                                        .title = PmRgb{1.0f, 0.85f, 0.3f},
                                        .closeRight = 25,
                                        .close = {0.55f, 0.12f, 0.12f},
                                        .closeLit = {0.8f, 0.12f, 0.12f}};

// Short passes the count through formatCount, for the bag and chest slots; Plain writes every
// digit, for the crafting grid and the hotbar row.
enum class CountStyle { Short, Plain };

// Icons and count of a stack in a slot whose corner is (x, y).
void slotContents(Ctx& c, const ItemStack& s, float x, float y, CountStyle style) {
    // An empty stack adds nothing, so the caller's slot background shows through.
    if (s.empty()) return;
    // The icon is inset by 2 on each side of the 46-wide slot: 2 + 42 + 2 = 46. Block icons go to
    // the frame's own list, while item icons go through pushBagItemSprite, which gets no list from
    // here.
    if (s.block != B_AIR) pushBlockSprite(c.f.icons, x + 2, y + 2, 42, s.block);
    if (s.item != IT_NONE) pushBagItemSprite(c.inv, x + 2, y + 2, 42, s.item);
    // A single thing shows no number.
    if (s.count > 1) {
        const std::string n = style == CountStyle::Short ? formatCount(s.count) : std::to_string(s.count);
        pushBagText(c.f.glyphs, n, x + 2, y + 3, 1.1f, 1.0f, 1.0f, 0.5f);
    }
    // A badge set on the stack itself wins over the one its item definition gives. Zero means no
    // badge, and a stack holding a block gets none either way.
    const uint8_t badge = s.badge != 0 ? s.badge : itemDef(s.item).badge;
    if (badge != 0 && s.block == B_AIR) pushSlotFlagOverlay(c.f.shapes, c.f.glyphs, x, y, 46, badge, g_bagScreen.frameTime);
}

// Adds the 27 chest slots beside the bag. It takes the chest by reference, so the caller must
// already know there is one.
void chestPanel(Ctx& c, const BagLayout& l, std::array<ChestSlot, 27>& chest, int H) {
    pushBagPanelFrame(c.f.shapes, c.f.glyphs, "CHEST", H, l.sx, l.by, 166, BagLayout::BAG_H, 0.45f, 0.28f,
                      0.12f, 1.0f, 0.72f, 0.22f);
    for (int i = 0; i < 27; ++i) {
        const float x = l.chestSlotX(i), y = l.chestSlotY(i);
        pushBagBevelRect(c.f.shapes, x - 2, y - 2, 50, 50, 0.55f, 0.38f, 0.1f, 0.85f);
        const bool hov = c.hovered(x, y);
        if (hov)
            pushBagBevelRect(c.f.shapes, x, y, 46, 46, 0.38f, 0.323f, 0.209f);
        else
            pushBagBevelRect(c.f.shapes, x, y, 46, 46, 0.2f, 0.17f, 0.11f);
        const ChestSlot& cs = chest[i];
        // slotContents takes an ItemStack, so block, item and count are copied into a temporary
        // one. The tooltip below is still asked of the chest slot itself.
        ItemStack s;
        s.block = cs.block;
        s.item = cs.item;
        s.count = cs.count;
        slotContents(c, s, x, y, CountStyle::Short);
        if (hov) c.tooltip(c.inv.getTooltip(cs));
    }
}

}  // namespace

// Appends the bag panel to the caller's lists with its lower-left corner at (x, y). The lists are
// swapped into a local BagFrame so that the Ctx helpers can use them, and swapped back at the end;
// what they already held is kept. An early return added in between would leave the caller without
// its vertices.
void drawInvPanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons, std::vector<float>& glyphs,
                                   float x, float y, int, int H) {
    BagFrame f;
    f.shapes.swap(shapes);
    f.icons.swap(icons);
    f.glyphs.swap(glyphs);
    // The mouse is measured from the top and the panel from the bottom, so y is flipped: with H =
    // 720 and g_mouseY = 100, the pointer is at 620.
    Ctx c{inv, f, static_cast<float>(g_mouseX), static_cast<float>(H - g_mouseY)};
    // Just the bag's corner is filled in here, so the positions asked of this layout must depend
    // on nothing but bx and by.
    BagLayout l;
    l.bx = x;
    l.by = y;

    WidgetPanel frame{f.shapes, f.glyphs, PointerState{c.px, c.py}, kBagTextStyle};
    framedWindow(frame, PmBtn{x, y, 466, 524}, "INVENTORY", bagWindowLook(kBagInventoryWindow));

    // Crafting area.
    pushBagRect(f.shapes, x + 4, y, 458, 184, 0.1f, 0.13f, 0.1f, 0.75f);
    pushBagText(f.glyphs, "CRAFTING", x + 10, y + 170, 1.2f, 0.4f, 0.85f, 0.4f);
    for (int k = 0; k < PlayerInventory::GRID_SLOTS; ++k) {
        const float sx = l.gridSlotX(k), sy = l.gridSlotY(k);
        pushBagBevelRect(f.shapes, sx - 1, sy - 1, 48, 48, 0.3f, 0.5f, 0.3f, 0.6f);
        const bool hov = c.hovered(sx, sy);
        const float g = hov ? 0.38f : 0.2f;
        pushBagBevelRect(f.shapes, sx, sy, 46, 46, g, g, g);
        // Position and hover go by the drawn box k, but the contents come from the cell
        // gridCellOfBox gives for it. Indexing craftGrid with k here would show stacks in the
        // wrong boxes.
        const BagSlot& s = inv.craftGrid[gridCellOfBox(k)];
        slotContents(c, s, sx, sy, CountStyle::Plain);
        if (hov) c.tooltip(inv.getTooltip(s));
    }
    pushBagText(f.glyphs, "=>", x + 168, y + 77, 1.8f, 0.8f, 0.8f, 0.2f);
    const bool hasOut = !inv.craftOutput.empty();
    // The output's green rim brightens from 0.4 to 0.8 once the grid makes something.
    const float fg = hasOut ? 0.8f : 0.4f;
    pushBagBevelRect(f.shapes, l.outputX() - 2, l.outputY() - 2, 50, 50, 0.1f, fg, 0.1f);
    const bool outHov = c.hovered(l.outputX(), l.outputY());
    if (outHov)
        pushBagBevelRect(f.shapes, l.outputX(), l.outputY(), 46, 46, 0.35f, 0.45f, 0.35f);
    else
        pushBagBevelRect(f.shapes, l.outputX(), l.outputY(), 46, 46, 0.18f, 0.28f, 0.18f);
    // The output is drawn by hand instead of through slotContents, because its count is larger and
    // stands at its own place.
    if (hasOut) {
        if (inv.craftOutput.block != B_AIR) pushBlockSprite(f.icons, l.outputX() + 2, l.outputY() + 2, 42, inv.craftOutput.block);
        if (inv.craftOutput.item != IT_NONE) pushBagItemSprite(inv, l.outputX() + 2, l.outputY() + 2, 42,
                                                               inv.craftOutput.item);
        if (inv.craftOutput.count > 1)
            pushBagText(f.glyphs, std::to_string(inv.craftOutput.count), x + 208.8f, y + 63, 1.2f, 1.0f, 1.0f, 0.5f);
        if (outHov) c.tooltip(inv.getTooltip(inv.craftOutput));
    }
    if (!inv.craftOutputName.empty()) {
        // The name is centred on x + 229.8 over a dark plate that reaches 3 past it on each side.
        // With tw = 60 the plate runs from x + 196.8 to x + 262.8 and the text starts at x +
        // 199.8.
        const float tw = textWidth(inv.craftOutputName, 1.1f);
        pushBagRect(f.shapes, x + 206.8f - tw / 2 + 20, y + 109, tw + 6, 12, 0, 0, 0, 0.65f);
        pushBagText(f.glyphs, inv.craftOutputName, x + 206.8f - tw / 2 + 23, y + 110, 1.1f, 0.4f, 1.0f, 0.4f);
    }
    if (!inv.bagMessage.empty()) pushBagText(f.glyphs, inv.bagMessage, x + 268, y + 30, 1.1f, 1.0f, 0.4f, 0.3f);

    // Bag area.
    pushBagRect(f.shapes, x + 4, y + 190, 458, 234, 0.08f, 0.08f, 0.1f, 0.7f);
    pushBagText(f.glyphs, "BAG", x + 10, y + 410, 1.2f, 0.7f, 0.7f, 0.85f);
    for (int i = 0; i < PlayerInventory::BAG_SLOTS; ++i) {
        const float sx = l.bagSlotX(i), sy = l.bagSlotY(i);
        const bool hov = c.hovered(sx, sy);
        // The slot being listed stays brightest (0.6) while the listing box is shown, even under
        // the pointer; otherwise hover gives 0.35 and rest 0.22.
        const float g = inv.listingBoxShown() && i == inv.listingSlot ? 0.6f : (hov ? 0.35f : 0.22f);
        pushBagBevelRect(f.shapes, sx, sy, 46, 46, g, g, g);
        slotContents(c, inv.bag[i], sx, sy, CountStyle::Short);
        if (hov) c.tooltip(inv.getTooltip(inv.bag[i]));
    }

    // Hotbar row.
    if (inv.hotbar) {
        // The whole row, label included, is left out when no hotbar is attached to the inventory.
        pushBagRect(f.shapes, x + 4, y + 430, 458, 66, 0.08f, 0.1f, 0.14f, 0.75f);
        // Between the slots' tops (y + 486) and the area's top (y + 496):
        // at its first place and size the label's foot lay on the first slots.
        pushBagText(f.glyphs, "HOTBAR", x + 10, y + 487, 1.0f, 0.5f, 0.75f, 1.0f);
        for (int j = 0; j < Inventory::SLOTS; ++j) {
            const float sx = l.hotbarSlotX(j), sy = l.hotbarSlotY();
            const bool hov = c.hovered(sx, sy);
            const bool sel = inv.hotbar->selected == j;
            // The yellow square must come before the slot's own 46-wide face, which covers its
            // middle and leaves a rim. Squares step by 50, so slot 3 has its square at x + 158.
            if (sel) pushBagRect(f.shapes, x + 8 + 50.0f * j, y + 438, 50, 50, 0.9f, 0.85f, 0.2f, 1.0f);
            if (hov)
                pushBagBevelRect(f.shapes, sx, sy, 46, 46, 0.4f, 0.4f, 0.52f);
            else if (sel)
                pushBagBevelRect(f.shapes, sx, sy, 46, 46, 0.32f, 0.32f, 0.416f);
            else
                pushBagBevelRect(f.shapes, sx, sy, 46, 46, 0.2f, 0.2f, 0.26f);
            slotContents(c, inv.hotbar->slots[j], sx, sy, CountStyle::Plain);
            if (hov) c.tooltip(inv.getTooltip(inv.hotbar->slots[j]));
        }
    }
    // Hands the lists back with the panel added; f is left with the caller's emptied ones.
    shapes.swap(f.shapes);
    icons.swap(f.icons);
    glyphs.swap(f.glyphs);
}

// Builds the whole frame into out. The chest, furnace and cauldron pointers may matter to the
// layout's choice of station, so they are passed to it as well as to the panels.
void buildBagFrame(PlayerInventory& inv, int W, int H, std::array<ChestSlot, 27>* chest, FurnaceContents* furnace,
                                 CauldronContents* cauldron, double time, BagFrame& out) {
    out.clear();
    // A closed bag names nothing: a name left from its last open frame would
    // stand over the creative palette and every other screen's tooltip.
    g_bagScreen.tooltip.clear();
    if (!inv.open) return;
    // Every panel adds its item icons to this one list, so it is emptied once here, before the
    // first panel, and not by the panels.
    g_bagScreen.itemSpriteVerts.clear();
    // Set before any slot is built, because slotContents reads it for the badges.
    g_bagScreen.frameTime = time;
    const BagLayout l = bagLayout(inv, W, H, chest, furnace, cauldron, false);
    drawInvPanel(inv, out.shapes, out.icons, out.glyphs, l.bx, l.by, W, H);
    // The layout names a single station, so one branch runs at most. Dereferencing chest relies on
    // bagLayout answering Chest only when a chest was passed in.
    if (l.station == BagStation::Chest) {
        Ctx c{inv, out, static_cast<float>(g_mouseX), static_cast<float>(H - g_mouseY)};
        chestPanel(c, l, *chest, H);
    } else if (l.station == BagStation::Furnace) {
        drawFurnacePanel(inv, out.shapes, out.icons, out.glyphs, l.sx, l.by, furnace, W, H);
    } else if (l.station == BagStation::SpellForge) {
        drawSpellForgePanel(inv, out.shapes, out.icons, out.glyphs, l.sx, l.by, W, H);
    } else if (l.station == BagStation::Anvil) {
        drawAnvilPanel(inv, out.shapes, out.icons, out.glyphs, l.sx, l.by, W, H);
    } else if (l.station == BagStation::CraftingTable) {
        drawCraftingTablePanel(inv, out.shapes, out.icons, out.glyphs, l.sx, l.by, W, H);
    } else if (l.station == BagStation::Cauldron) {
        drawCauldronPanel(inv, out.shapes, out.icons, out.glyphs, l.sx, l.by, cauldron, W, H);
    } else if (l.station == BagStation::Shop) {
        drawShopPanel(inv, out.shapes, out.icons, out.glyphs, l.sx, l.by, W, H);
    } else if (l.station == BagStation::Exchange) {
        drawExchangePanel(inv, out.shapes, out.icons, out.glyphs, l.sx, l.by, W, H);
    }
    // Added after the panels so that it lies over their shapes and text.
    if (inv.listingBoxShown()) drawListingBox(inv, out.shapes, out.glyphs, l.bx, l.by, H);
    // The cursor stack, centred on the pointer, over everything else.
    if (inv.cursor.count >= 1 && !inv.cursor.empty()) {
        // Half of the 46-wide icon is taken off each way: a pointer at x = 400 gives an icon from
        // 377 to 423.
        const float cx = static_cast<float>(g_mouseX) - 23, cy = static_cast<float>(H - g_mouseY) - 23;
        // An item takes precedence over a block. A block goes to cursorIcons, apart from the
        // slots' block icons, so it can be drawn after them.
        if (inv.cursor.item != IT_NONE)
            pushBagItemSprite(inv, cx, cy, 46, inv.cursor.item);
        else
            pushBlockSprite(out.cursorIcons, cx, cy, 46, inv.cursor.block);
    }
}
