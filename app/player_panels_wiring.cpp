/*
 * Fills three shared hook slots with functions from the input and ui code, so that they are called
 * through the hooks.
 */
#include "app/player_panels_wiring.h"

#include "core/input_hooks.h"
#include "input/bag_field_keys.h"
#include "edit/interact_hooks.h"
#include "input/use/player_action_popup.h"
#include "ui/readouts/companion_rename_keys.h"

void installPlayerPanels() {
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::PlayerAction)] = playerActionPopupClick;
    g_inputHooks.renameCompanionKeys = companionRenameKeys;
    g_inputHooks.bagFieldKeys = bagFieldKeys;
}
