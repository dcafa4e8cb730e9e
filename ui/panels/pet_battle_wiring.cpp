#include "ui/panels/pet_battle_wiring.h"

#include "core/hud_pass_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/panels/companion_picker.h"
#include "ui/panels/companion_picker_click.h"
#include "ui/panels/pet_battle_screen.h"

void installPetBattleScreens(CreatureRenderer& creatures) {
    CreatureRenderer* drawer = &creatures;
    g_hudPassHooks.petBattleScreen = [drawer](int w, int h) { drawPetBattleScreen(w, h, *drawer); };
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::PetBattle)] = [](const ClickEvent& ev) {
        handlePetBattleClick(ev.mx, ev.my, ev.fbW, ev.fbH);
    };
    // Opened and closed together: no game opens a picker it cannot close.
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::CompanionPicker)] = companionPickerClick;
}
