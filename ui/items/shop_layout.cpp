#include "ui/items/shop_layout.h"

int shopListRows(WidgetPanel& p, const ShopList& l, float x, float y, const std::function<void(int, float)>& drawRow) {
    const float band = l.bandHeight();
    return scrollList(p, l.rows(x, y), l.scrollPixels(), PlayerInventory::SHOP_ROWS, [band](size_t) { return band; },
                      [&](size_t i, float b0) { drawRow(static_cast<int>(i), b0); });
}

float merchantListBar(WidgetPanel& p, const ShopList& l, float x, float y, bool held) {
    // Brown like the panel, the thumb two pixels in; a third of the track
    // long, as nine of the 27 rows show.
    ScrollBarLook look;
    look.track[0] = 0.12f, look.track[1] = 0.08f, look.track[2] = 0.03f, look.track[3] = 0.9f;
    look.thumb = {0.7f, 0.75f * 0.7f, 0.25f * 0.7f};
    look.lit = {0.95f, 0.75f * 0.95f, 0.25f * 0.95f};
    look.thumbAlpha = 1.0f;
    look.inset = look.endInset = 2.0f;
    const float content = l.rowH * static_cast<float>(PlayerInventory::SHOP_ROWS);
    return scrollBar(p, l.bar(x, y), content, std::clamp(g_bagScreen.shopScroll, 0.0f, 1.0f), look, held);
}
