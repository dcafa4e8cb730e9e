#include "ui/readouts/readout_wiring.h"

#include "core/hud_pass_hooks.h"
#include "ui/readouts/boss_bar.h"
#include "ui/readouts/companion_roster.h"

void installBossBar() {
    g_hudPassHooks.bossBar = [](int w, int h) { drawBossHpBar(w, h); };
}

void installCompanionRoster() {
    g_hudPassHooks.companionRoster = [](int w, int h) { drawCompanionRoster(w, h); };
}
