/*
 * Installs one handler that sorts creative events by kind and passes their fields to the matching
 * screen function. Every kind works on the single screen from creativeScreen(), while the
 * inventory arrives with each event. Installation has to come before any event that should reach
 * the screen.
 */
#include "ui/items/creative_screen_wiring.h"

#include "edit/interact_hooks.h"
#include "ui/items/creative_screen.h"

void installCreativeScreen() {
    g_interactHooks.creativeInput = [](const CreativeEvent& ev, Inventory& inv) {
        CreativeScreen& s = creativeScreen();
        switch (ev.kind) {
            case CreativeEvent::Kind::Button:
                handleCreativeMouseButton(s, inv, ev.click.cx, ev.click.cy, ev.click.button, ev.click.action,
                                          ev.click.fbW, ev.click.fbH);
                break;
            case CreativeEvent::Kind::Key: handleCreativeKey(s, inv, ev.key, ev.scancode, ev.action); break;
            case CreativeEvent::Kind::Char: typeCreativeSearch(s, ev.typed); break;
            case CreativeEvent::Kind::Wheel: scrollCreativePalette(s, ev.rows); break;
            case CreativeEvent::Kind::Toggle: toggleCreative(s, inv); break;
        }
    };
}
