#include "ui/info_panels_wiring.h"

#include "core/hud_pass_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/guide_click.h"
#include "ui/guide_panel.h"
#include "ui/perf_panel.h"
#include "ui/stats_panel.h"

void installInfoPanels() {
    g_hudPassHooks.statsPanel = drawStatsPanel;
    g_hudPassHooks.perfMenu = drawPerfMenu;
    g_hudPassHooks.guidePanel = drawGuidePanel;
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Guide)] = guideClick;
}
