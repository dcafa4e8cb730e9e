/*
 * Connects the guild panels to input: two entries of the click table, indexed by their ClickPanel
 * value, and one key slot receive handlers.
 */
#include "app/social_panels_wiring.h"

#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/panels/guild_create_panel.h"
#include "ui/panels/guild_hq_panel.h"
#include "ui/panels/player_roster.h"

void installSocialPanels() {
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::GuildCreate)] = guildCreatePanelClick;
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::GuildHQ)] = guildHQPanelClick;
    g_inputHooks.guildCreateKeys = guildCreateKeys;
}
