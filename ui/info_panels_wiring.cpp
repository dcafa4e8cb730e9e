/*
 * Stores guideClick in g_interactHooks.panelClick, indexed by the enum's integer value.
 */
#include "ui/info_panels_wiring.h"

#include "edit/interact_hooks.h"
#include "ui/guide_click.h"

void installInfoPanels() {
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::Guide)] = guideClick;
}
