#include "ui/hud/hud_wiring.h"

#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "items/held_item.h"
#include "items/player.h"
#include "ui/hud/branch_chooser.h"
#include "ui/hud/player_hud.h"

void installPlayerHud(PlayerHUD& hud, EquipmentManager* equipment, PlayerInventory* bag) {
    PlayerHUD* h = &hud;
    h->bag = bag;
    h->equipment = equipment;
    g_characterHand = &h->heldItem;

    InputHooks& in = g_inputHooks;
    in.characterTab = [h] { return h->currentTab; };
    in.openCharacter = [h](int tab) { h->openOn(tab); };
    // Escape closes without the closing routine elsewhere; here both give the
    // hand back, so an item held when the screen closes is never lost.
    in.closeCharacter = [h](bool) { h->toggle(); };
    in.characterCursor = [h](double x, double y) {
        h->mouseX = x;
        h->mouseY = y;
    };

    g_interactHooks.characterClick = [h](const ClickEvent& ev, Player& p) {
        h->handleMouseButton(ev.cx, ev.cy, ev.button, ev.action, ev.fbW, ev.fbH, p);
    };
    g_interactHooks.branchChooserClick = pressBranchChooser;
}

void initCharacterScreenGL(PlayerHUD& hud, EquipmentManager* equipment) {
    hud.equipment = equipment;
    hud.initGL();
}
