#include "app/social_panels_wiring.h"

#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/panels/guild_create_panel.h"
#include "ui/panels/guild_hq_panel.h"
#include "ui/panels/player_roster.h"

void installSocialPanels() {
    g_hudPassHooks.roster = [](int w, int h) { drawRoster(w, h); };
    g_hudPassHooks.guildCreatePanel = [](int w, int h) { drawGuildCreatePanel(w, h); };
    g_hudPassHooks.guildHQPanel = [](int w, int h) { drawGuildHQPanel(w, h); };
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::GuildCreate)] = guildCreatePanelClick;
    g_interactHooks.panelClick[static_cast<int>(ClickPanel::GuildHQ)] = guildHQPanelClick;
    g_inputHooks.guildCreateKeys = guildCreateKeys;
}
