// The shop screen's picture: a merchant's stock (merchant mode) or a shop
// chest's (chest mode, with pricing for its owner), and the owner's listing box.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/game_globals.h"
#include "input/panel_state.h"
#include "items/inventory.h"
#include "items/item_defs.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "items/shop/shop_rules.h"
#include "kit/text_layout.h"
#include "kit/widgets/text_field.h"
#include "ui/items/bag_layout.h"
#include "ui/items/bag_prims.h"
#include "ui/items/bag_screen_state.h"
#include "ui/items/shop_layout.h"
#include "ui/items/shop_screen.h"

namespace {

// Without a player the level counts as 1, the same fallback shopClick uses, so the rows drawn as
// locked are the ones that refuse a press.
int tradingLevel() { return g_player ? g_player->level[TRADING] : 1; }
float priceMult() { return g_player ? g_player->shopPriceMult() : 1.0f; }

std::string goodsName(const ShopSlot& s) {
    // A slot with a block set is named as that block, whatever its item field holds; the icon and
    // the tooltip below follow the same order.
    return s.block != 0 ? blockName(static_cast<BlockType>(s.block)) : itemName(s.item);
}

// The owner's price on the row being priced: on the row's ground, from 120
// short of the list's right edge to the PRICE button; its end, the caret
// and the "g" stay there.
const TextFieldLook SHOP_ROW_PRICE_LOOK{.unit = "g",
                                        .textScale = 1.2f,
                                        .text = {1.0f, 0.85f, 0.3f},
                                        .padX = 0,
                                        .centred = false,
                                        .endWhenIdle = true,
                                        .box = textFieldOnGround};

// The listing box's price: a flat dark well, always typed into.
void shopListingPriceBox(std::vector<float>& rects, const PmBtn& r, bool) {
    pushBagRect(rects, r.x, r.y, r.w, r.h, 0.15f, 0.14f, 0.12f, 1.0f);
}
const TextFieldLook SHOP_LISTING_PRICE_LOOK{.textScale = 1.0f,
                                            .text = {1.0f, 1.0f, 0.5f},
                                            .padX = 5,
                                            .centred = false,
                                            .textDy = 5,
                                            .box = shopListingPriceBox};

}  // namespace

// Draws one of three views: a merchant's stock, a chest for its owner, or a chest for a buyer.
// Rows come from the same ShopList and shopListRows that shopClick uses, so changing a row's place
// here alone would separate the picture from the presses.
void drawShopPanel(PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& icons,
                                    std::vector<float>& glyphs, float x, float y, int, int H) {
    // Merchant mode outranks ownership: an owner at a merchant sees BUY buttons, not PRICE.
    // shopClick makes the same choice before it opens a row for pricing.
    const bool merchantMode = inv.merchantShopOpen, manage = inv.shopOwner && !inv.merchantShopOpen;
    std::string title = inv.shopTitle.empty() ? std::string("SHOP") : inv.shopTitle;
    if (manage) title += " [MANAGE]";
    if (merchantMode) title += " [TRADE]";
    pushBagPanelFrame(shapes, glyphs, title, H, x, y, ShopList::W, ShopList::H, 0.35f, 0.22f, 0.06f, 1.0f, 0.82f,
                      0.18f);
    // Carries the pointer's position for hovering but states no press; y is flipped because the
    // mouse counts from the top.
    WidgetPanel panel{shapes, glyphs, PointerState{static_cast<float>(g_mouseX), static_cast<float>(H - g_mouseY)},
                      kBagTextStyle};
    const ShopList list(inv);
    // Shares the first row's number with the rest of the screen. At scroll 0.5 in merchant mode s
    // is 9, so this is row 9.
    g_bagScreen.shopScrollRow = list.first;

    if (merchantMode) {
        // Coins are summed in 64 bits: two full COIN stacks pass the int range.
        pushBagRect(shapes, x + 8, y + 500, 80, 20, 0.0f, 0.0f, 0.0f, 0.6f);
        pushBagText(glyphs, std::to_string(inv.countItem(IT_COIN)) + "g", x + 14, y + 504, 1.0f, 1.0f, 0.85f, 0.3f);
        pushBagText(glyphs, "Right-click items in your bag (left panel) to SELL", x + 10, y + 1, 0.75f, 0.55f, 0.85f,
                    0.55f);
        // The returned scroll is dropped, since presses and drags are handled by the click code.
        // The drag flag keeps the thumb lit while it is held, even with the pointer off the bar.
        merchantListBar(panel, list, x, y, g_bagScreen.shopScrollDrag);
    }
    const int level = tradingLevel();
    const float mult = priceMult();
    // Called once for each row wholly in view, with b0 the bottom edge of its band. A return
    // inside ends that row and not the list.
    shopListRows(panel, list, x, y, [&](int r, float b0) {
        const float b1 = b0 + list.bandHeight();
        const ShopSlot& s = inv.shopStock[r];
        const bool offered = shopRowOffered(s);
        const bool hov = panel.hovers(PmBtn{x + 8, b0, list.width, list.bandHeight()});
        const float shade = hov ? 1.4f : 1.0f;
        pushBagBevelRect(shapes, x + 8, b0, list.width, list.bandHeight(), 0.24f * shade, 0.16f * shade, 0.06f * shade,
                         0.9f);
        const float mid = (b0 + b1) / 2.0f;
        // Tested before the stock, so a locked row shows its required level even when it is empty,
        // and its goods stay hidden.
        if (merchantMode && level < shopRowLevel(r)) {
            char line[48];
            std::snprintf(line, sizeof line, "[Locked] Requires Trading Lvl %d", shopRowLevel(r));
            pushBagText(glyphs, line, x + 18, mid - 4, 1.0f, 0.5f, 0.3f, 0.3f);
            return;
        }
        if (!offered) {
            // The owner is told how goods get here: nothing else on the
            // screen says that a right click on a bag stack lists it.
            if (manage) {
                pushBagText(glyphs, "- empty slot -", x + 150, mid + 2, 1.0f, 0.5f, 0.5f, 0.5f);
                const float hintW = textWidth(SHOP_LISTING_HINT, 0.75f);
                pushBagText(glyphs, std::string(SHOP_LISTING_HINT), x + 8 + (list.width - hintW) / 2, mid - 10,
                            0.75f, 0.6f, 0.55f, 0.35f);
            }
            return;
        }
        // Half of the 36-pixel icon below the middle, so it sits centred in the band.
        const float iconY = mid - 18;
        if (s.block != 0)
            pushBlockSprite(icons, x + 14, iconY, 36, static_cast<BlockType>(s.block));
        else
            pushBagItemSprite(inv, x + 14, iconY, 36, static_cast<ItemType>(s.item));
        pushBagText(glyphs, goodsName(s), x + 58, b1 - 16, 1.15f, 1.0f, 0.95f, 0.8f);
        pushBagText(glyphs, "In Stock  x" + std::to_string(s.count), x + 58, b0 + 6, 0.9f, 0.65f, 0.85f, 0.6f);
        // The 50-wide button ends 6 short of the band's right edge: in a chest it runs from x +
        // 356 to x + 406, and the band ends at x + 412.
        const float bx = x + 8 + list.width - 56;
        // priceText serves both the row's price and the listing box. A listingSlot of 0 or more
        // means a bag stack is being priced, so the row goes back to showing its stored price.
        if (manage && r == inv.selectedListing && inv.listingSlot < 0) {
            WidgetPanel field{shapes, glyphs, PointerState{}, kBagTextStyle};
            const float left = x + list.width - 120;
            const bool typing = inv.focusedField == 2;
            // The field runs from the price column to the button, 72 pixels, and is one line of
            // 8-pixel glyphs high at scale 1.2.
            textField(field, PmBtn{left, mid - 5, bx - left, 1.2f * 8.0f}, inv.priceText, typing, typing,
                      SHOP_ROW_PRICE_LOOK);
        } else {
            // The player's multiplier applies to merchant prices; a chest shows the owner's price
            // as it was set.
            const int price = merchantMode ? merchantPrice(inv.shopPrices[r], mult) : inv.shopPrices[r];
            pushBagText(glyphs, std::to_string(price) + "g", x + list.width - 120, mid - 5, 1.2f, 1.0f, 0.85f, 0.3f);
        }
        // The button is a picture without a hit box of its own: shopClick takes a press anywhere
        // on the row, so the whole band acts as PRICE or BUY.
        if (manage) {
            pushBagBevelRect(shapes, bx, mid - 10, 50, 20, 0.55f, 0.45f, 0.15f);
            pushBagText(glyphs, "PRICE", bx + 5, mid - 4, 1.0f, 1.0f, 1.0f, 0.85f);
        } else {
            pushBagBevelRect(shapes, bx, mid - 10, 50, 20, 0.2f, 0.55f, 0.2f);
            pushBagText(glyphs, "BUY", bx + 13, mid - 5, 1.1f, 1.0f, 1.0f, 1.0f);
        }
        if (hov && g_bagScreen.tooltip.empty()) {
            // getTooltip wants a bag stack, so one is put together from the shop slot. The item is
            // cleared when a block is set, so the stack never holds both.
            BagSlot goods;
            goods.block = static_cast<BlockType>(s.block);
            goods.item = s.block != 0 ? IT_NONE : static_cast<ItemType>(s.item);
            goods.count = s.count;
            g_bagScreen.tooltip = inv.getTooltip(goods);
        }
    });

    if (!inv.tradeMessage.empty()) {
        const float tw = textWidth(inv.tradeMessage, 0.875f);
        // Centred on x + 210, half the panel's width, with 8 to spare on each side: a message 100
        // wide gets a bar from x + 152 to x + 268.
        pushBagRect(shapes, x + 210 - (tw + 16) / 2, y + 472, tw + 16, 16, 0.0f, 0.0f, 0.0f, 0.8f);
        pushBagText(glyphs, inv.tradeMessage, x + 210 - tw / 2, y + 476, 0.875f, 1.0f, 0.9f, 0.35f);
    }
}

void drawListingBox(const PlayerInventory& inv, std::vector<float>& shapes, std::vector<float>& glyphs, float bx, float by,
                                     int H) {
    // The gold rectangle must go first: the dark one over it is 4 smaller each way, which leaves a
    // rim two wide.
    pushBagRect(shapes, bx + 131, by + 210, 204, 104, 0.8f, 0.7f, 0.2f, 1.0f);
    pushBagRect(shapes, bx + 133, by + 212, 200, 100, 0.07f, 0.06f, 0.05f, 0.97f);
    pushBagText(glyphs, "SET PRICE (GOLD):", bx + 143, by + 287, 1.0f, 1.0f, 0.85f, 0.3f);
    WidgetPanel field{shapes, glyphs, PointerState{}, kBagTextStyle};
    // Passed as focused every time, because the box is shown for nothing but typing a price.
    textField(field, PmBtn{bx + 173, by + 257, 120, 24}, inv.priceText, true, true, SHOP_LISTING_PRICE_LOOK);
    // The same rectangle as the button drawn next; move both together or the highlight will miss
    // it.
    const bool hov = inRect(static_cast<float>(g_mouseX), static_cast<float>(H - g_mouseY), bx + 163, by + 222, 140, 24);
    pushBagBevelRect(shapes, bx + 163, by + 222, 140, 24, hov ? 0.3f : 0.2f, 0.5f, 0.2f);
    pushBagText(glyphs, "CREATE LISTING", bx + 173, by + 227, 1.0f, 1.0f, 1.0f, 1.0f);
}
