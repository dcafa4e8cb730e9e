#include "items/exchange/ge_input.h"

#include <algorithm>

#include "items/player_inventory.h"

void geScrollBy(int rows) {
    // The list clamps the far end itself, against the matches of the moment.
    PlayerInventory::geScrollRow = std::max(0, PlayerInventory::geScrollRow + rows);
}
