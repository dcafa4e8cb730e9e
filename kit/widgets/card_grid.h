#pragma once
#include <cstddef>
#include <functional>

#include "kit/widgets/widget_panel.h"

// Cards of one size in rows from the top-left of an area, left to right,
// `columns` to a row.
struct CardGridLayout {
    PmBtn area;
    size_t columns = 1;
    float cardW = 64.0f, cardH = 64.0f;
    float gapX = 4.0f, gapY = 4.0f;
};

// Card i's rectangle (it may lie below the area when there are many).
PmBtn cardRect(const CardGridLayout& layout, size_t i);
// Card i stands wholly inside the area.
bool cardInside(const CardGridLayout& layout, size_t i);
// How many rows of cards stand wholly inside the area.
size_t cardRowsThatFit(const CardGridLayout& layout);
// Calls drawCard(i, rect, hovered) for each of the first `count` cards that
// stands inside the area (a card that does not is not drawn and takes no
// press); returns the card the pointer pressed in this call, or -1.
int cardGrid(WidgetPanel& panel, const CardGridLayout& layout, size_t count,
             const std::function<void(size_t, const PmBtn&, bool)>& drawCard);
