#include "ui/readouts/readout_wiring.h"

#include <GLFW/glfw3.h>

#include "core/frame_state.h"
#include "core/hud_pass_hooks.h"
#include "edit/interact_hooks.h"
#include "ui/readouts/activity_readouts.h"
#include "ui/readouts/arcade_readout.h"
#include "ui/readouts/boss_bar.h"
#include "ui/readouts/companion_list_click.h"
#include "ui/readouts/companion_roster.h"

namespace {

float processClock() { return static_cast<float>(glfwGetTime()); }

}  // namespace

void installBossBar() {
    g_hudPassHooks.bossBar = [](int w, int h) { drawBossHpBar(w, h); };
}

void installCompanionRoster() {
    g_hudPassHooks.companionRoster = [](int w, int h) { drawCompanionRoster(w, h); };
    g_interactHooks.companionListClick = companionListClick;
}

void installActivityReadouts(ScreenTint tint) {
    g_hudPassHooks.arcadeReadout = [](int w, int h) { drawArcadeReadout(w, h); };
    g_hudPassHooks.activityReadouts = [](int w, int h) { drawActivityReadouts(w, h, g_gameTime, processClock()); };
    g_hudPassHooks.alignmentAndAbility = [tint = std::move(tint)](int w, int h) {
        drawAlignmentAndAbility(w, h, processClock(), tint);
    };
}
