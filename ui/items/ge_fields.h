#pragma once
// The Grand Exchange panel's typed fields: the search box along the top and,
// while an offer is drafted, its quantity and price. The picture and the
// clicks both lay them out here, so a press lands on the field it is over.
#include "items/player_inventory.h"
#include "kit/widgets/widget_panel.h"
#include "ui/items/ge_layout.h"

// What PlayerInventory::focusedField holds for each field (the keys read it).
enum ExchangeFieldId : int { EXCHANGE_NO_FIELD = 0, EXCHANGE_SEARCH = 1, EXCHANGE_PRICE = 2, EXCHANGE_QTY = 3 };

// Whether an offer is being drafted: only then are its fields and POST
// drawn, and only then do they take a press.
bool exchangeDrafted(const PlayerInventory& inv);

// Draws the search field; true when the pointer pressed it.
bool exchangeSearchField(WidgetPanel& panel, const PlayerInventory& inv, const ExchangeLayout& l);
// Draws the draft's quantity and price fields; the one the pointer pressed,
// or EXCHANGE_NO_FIELD.
ExchangeFieldId exchangeDraftFields(WidgetPanel& panel, const PlayerInventory& inv, const ExchangeLayout& l);
