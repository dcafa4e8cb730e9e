#pragma once

// The keys of the bag screen's fields and of the bank's amount, in that
// order: the Grand Exchange's search, price and quantity; the shop chest's
// listing price (Enter commits the listing); the bank amount's Backspace.
// True when a field took the key; keys no field uses go on.
bool bagFieldKeys(int key, int action, int mods);
