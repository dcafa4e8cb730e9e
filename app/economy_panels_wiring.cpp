/*
 * Puts the bank and trade click handlers into the shared hook table, at their ClickPanel values.
 */
#include "app/economy_panels_wiring.h"

#include "ui/circuitry/bank_panel.h"
#include "edit/interact_hooks.h"
#include "ui/panels/trade_panel.h"

void installEconomyPanels() {
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Bank)] = bankPanelClick;
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Trade)] = tradePanelClick;
}
