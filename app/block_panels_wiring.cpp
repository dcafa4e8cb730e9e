/*
 * Routes clicks and keys to the billboard, diorama and action block panels; clicks go through an
 * array indexed by ClickPanel, so each handler must sit at its own enum value.
 */
#include "app/block_panels_wiring.h"

#include "ui/circuitry/diorama_panel.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/panels/action_block_panel.h"
#include "ui/panels/billboard_panel.h"

void installBlockPanels() {
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Billboard)] = billboardPanelClick;
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Diorama)] = dioramaPanelClick;
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::ActionBlock)] = actionBlockPanelClick;
    g_inputHooks.billboardKeys = billboardPanelKeys;
    g_inputHooks.dioramaKeys = dioramaPanelKeys;
    g_inputHooks.actionBlockKeys = actionBlockPanelKeys;
}
