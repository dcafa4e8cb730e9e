#include "input/bag_field_keys.h"

#include <GLFW/glfw3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/game_globals.h"
#include "input/panel_state.h"
#include "items/player_inventory.h"

namespace {

bool isEnter(int key) { return key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER; }

// A base-10 int read from the text: 0 for an empty text; the number keeps its
// value when the text is no number or out of range.
void rereadNumber(const std::string& text, int& number) {
    if (text.empty()) {
        number = 0;
        return;
    }
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return;
    number = static_cast<int>(v);
}

void popBack(std::string& s) {
    if (!s.empty()) s.pop_back();
}

bool bankBackspace() {
    popBack(g_bankAmountStr);
    rereadNumber(g_bankAmountStr, g_bankAmount);
    return true;
}

bool exchangeKeys(PlayerInventory& inv, int key) {
    if (isEnter(key)) {
        // The quantity typed is taken as it stands; the field lets go.
        if (inv.focusedField == 3 && !inv.geQtyText.empty()) rereadNumber(inv.geQtyText, inv.geDraftQty);
        inv.focusedField = 0;
        return true;
    }
    if (key != GLFW_KEY_BACKSPACE) return false;
    switch (inv.focusedField) {
        case 1:
            popBack(PlayerInventory::geSearchStr);
            break;
        case 2:
            popBack(inv.priceText);
            break;
        case 3:
            popBack(inv.geQtyText);
            rereadNumber(inv.geQtyText, inv.geDraftQty);
            break;
        default:
            break;
    }
    return true;
}

bool listingKeys(PlayerInventory& inv, int key) {
    if (isEnter(key)) {
        // The same listing as CREATE LISTING: it never empties a slot
        // that holds an item, and closes the price box either way.
        inv.commitListing();
        return true;
    }
    if (key != GLFW_KEY_BACKSPACE) return false;
    if (inv.priceText.empty() && g_bankOpen) return bankBackspace();
    popBack(inv.priceText);
    return true;
}

}  // namespace

bool bagFieldKeys(int key, int action, int) {
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return false;
    PlayerInventory* inv = g_playerInv;
    if (inv && inv->open) {
        if (inv->exchangeOpen) return exchangeKeys(*inv, key);
        if (inv->listingDraft) return listingKeys(*inv, key);
    }
    if (g_bankOpen && key == GLFW_KEY_BACKSPACE) return bankBackspace();
    return false;
}
