/*
 * Connects the global input hooks to the bag screen's click handler and the merchant list's wheel
 * and drag handlers, so installBagScreen must run before input can reach them that way.
 */
#include "ui/items/bag_screen_wiring.h"

#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/items/bag_screen.h"
#include "ui/items/shop_screen.h"

void installBagScreen() {
    g_interactHooks.bagClick = [](const ClickEvent& ev, PlayerInventory& inv, std::array<ChestSlot, 27>* chest,
                                  FurnaceContents* furnace, CauldronContents* cauldron) {
        // The event carries the pointer and the framebuffer size; the container pointers pass
        // through unchanged.
        handleBagMouseButton(inv, ev.cx, ev.cy, ev.button, ev.action, ev.fbW, ev.fbH, chest, furnace, cauldron);
    };
    g_inputHooks.merchantListWheel = scrollMerchantList;
    g_inputHooks.merchantListDrag = dragMerchantList;
}
