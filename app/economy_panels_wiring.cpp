#include "app/economy_panels_wiring.h"

#include "circuitry/bank_panel.h"
#include "core/hud_pass_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/panels/trade_panel.h"

void installEconomyPanels() {
    g_hudPassHooks.bankPanel = [](int w, int h) { drawBankUI(w, h); };
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Bank)] = bankPanelClick;
    g_hudPassHooks.tradeWindow = [](int w, int h) { drawTradeUI(w, h); };
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Trade)] = tradePanelClick;
}
