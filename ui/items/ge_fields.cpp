/*
 * Draws the exchange's typed fields by handing textField a box from the layout, a label joined to
 * the current text, and a look. A drawing pass and a click pass share these functions:
 * drawExchangePanel ignores what they return, while exchangeClick runs them with the pointer down
 * and stores the field they report. Focus is read from inv.focusedField and never written here, so
 * moving it is the caller's job.
 */
#include "ui/items/ge_fields.h"

#include <string>

#include "kit/widgets/text_field.h"
#include "ui/items/bag_prims.h"

namespace {

PmBtn exchangeFieldBox(const PanelRect& r) { return {r.x, r.y, r.w, r.h}; }

// The search box: a gold bevelled rim two wide round a dark well.
void exchangeSearchBox(std::vector<float>& rects, const PmBtn& r, bool) {
    pushBagBevelRect(rects, r.x, r.y, r.w, r.h, 0.55f, 0.42f, 0.1f);
    // Two in on each side, so the bevel pushed before it stays visible as the rim.
    pushBagRect(rects, r.x + 2, r.y + 2, r.w - 4, r.h - 4, 0.06f, 0.05f, 0.02f, 1.0f);
}

const TextFieldLook EXCHANGE_SEARCH_LOOK{.textScale = 1.0f,
                                         .text = {1.0f, 1.0f, 0.9f},
                                         .padX = 10,
                                         .centred = false,
                                         .textDy = 12,
                                         .box = exchangeSearchBox};

// The draft's fields: a flat gold rim two wide, the well brightening while
// it takes the keys.
TextFieldLook exchangeDraftLook(bool focused) {
    const float g = focused ? 0.16f : 0.06f;
    return TextFieldLook{.fill = {g, g, 0.5f * g, 1.0f},
                         .edge = {0.55f, 0.42f, 0.1f},
                         .focusedEdge = {0.55f, 0.42f, 0.1f},
                         .textScale = 1.0f,
                         .text = {1.0f, 1.0f, 0.9f},
                         .padX = 7};
}

}  // namespace

bool exchangeDrafted(const PlayerInventory& inv) {
    // A sell draft needs a slot inside the bag because drawExchangePanel indexes inv.bag with it;
    // a buy draft needs just an item index above 0.
    return inv.geBuying ? inv.geBuyItem > 0 : inv.geDraftSlot >= 0 && inv.geDraftSlot < PlayerInventory::BAG_SLOTS;
}

bool exchangeSearchField(WidgetPanel& p, const PlayerInventory& inv, const ExchangeLayout& l) {
    const bool focused = inv.focusedField == EXCHANGE_SEARCH;
    return textField(p, exchangeFieldBox(l.search), "Search: " + PlayerInventory::geSearchStr, focused, focused,
                     EXCHANGE_SEARCH_LOOK);
}

ExchangeFieldId exchangeDraftFields(WidgetPanel& p, const PlayerInventory& inv, const ExchangeLayout& l) {
    ExchangeFieldId pressed = EXCHANGE_NO_FIELD;
    const bool qty = inv.focusedField == EXCHANGE_QTY, price = inv.focusedField == EXCHANGE_PRICE;
    if (textField(p, exchangeFieldBox(l.qty), "Qty: " + inv.geQtyText, qty, qty, exchangeDraftLook(qty)))
        pressed = EXCHANGE_QTY;
    if (textField(p, exchangeFieldBox(l.price), "Price: " + inv.priceText, price, price, exchangeDraftLook(price)))
        pressed = EXCHANGE_PRICE;
    // Both fields are laid out before returning, so both get drawn whichever was pressed. Their
    // boxes do not overlap.
    return pressed;
}
