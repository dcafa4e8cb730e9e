/*
 * Points the interaction hook for companion-list clicks at companionListClick.
 */
#include "ui/readouts/readout_wiring.h"

#include "edit/interact_hooks.h"
#include "ui/readouts/companion_list_click.h"

void installCompanionRoster() {
    g_interactHooks.companionListClick = companionListClick;
}
