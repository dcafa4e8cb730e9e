/*
 * Turns the panel's lower-left corner into window rectangles, with y growing upward.
 */
#include "ui/items/ge_layout.h"

ExchangeLayout exchangeLayout(float sx, float by) {
    ExchangeLayout l;
    // band() and rowBevel() work from the stored corner, so it must be kept with the rectangles.
    l.sx = sx;
    l.by = by;
    l.panel = {sx, by, ExchangeLayout::W, BagLayout::BAG_H};
    l.close = {sx + ExchangeLayout::W - 26, by + BagLayout::BAG_H - 25, 22, 22};
    l.search = {sx + 13, by + 454, 340, 34};
    // The top, 140 + 296 = 436, is where band() starts counting rows down.
    l.list = {sx + 15, by + 140, 336, 296};
    l.scrollTrack = {sx + 355, by + 140, 12, 296};
    l.details = {sx + 376, by + 140, 169, 336};
    l.button = {sx + 386, by + 150, 149, 30};
    l.postArea = {sx + 15, by + 15, 530, 110};
    l.draftSlot = {sx + 30, by + 40, 46, 46};
    l.qty = {sx + 89, by + 53, 104, 29};
    l.price = {sx + 204, by + 53, 134, 29};
    l.post = {sx + 460, by + 50, 70, 35};
    l.status = {sx + 10, by + 2, 540, 18};
    l.side = {sx + 160, by + 99, 120, 20};
    return l;
}
