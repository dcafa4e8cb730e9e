#include "ui/panels/pet_battle_wiring.h"

#include "edit/interact_hooks.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/companion_picker_click.h"
#include "ui/panels/pet_battle_screen.h"

void installPetBattleScreens() {
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::PetBattle)] = [](const ClickEvent& ev) {
        handlePetBattleClick(ev.mx, ev.my, ev.fbW, ev.fbH);
    };
    // Opened and closed together: no game opens a picker it cannot close.
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::CompanionPicker)] = companionPickerClick;
}
