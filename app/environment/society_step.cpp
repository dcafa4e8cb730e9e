/*
 * Runs the frame's social ticks and sound inputs in a fixed order; caravans and colonies are
 * skipped while there is no world.
 */
#include "app/environment/society_step.h"

#include "core/game_globals.h"
#include "core/notices.h"
#include "input/panel_state.h"
#include "world/world.h"

namespace {
size_t s_lastCaravanCount = 0;
}  // namespace

SocietySteps g_societySteps;

void societyAndSoundStep(float dt) {
    const SocietySteps& s = g_societySteps;
    s.gossip(dt);
    if (g_world) {
        const size_t n = s.caravans(dt);
        // Only a rise announces: 2 to 1 is silent, and 1 to 2 notifies again.
        if (n > s_lastCaravanCount) notifyBack("A merchant caravan has arrived nearby!", 5.0f, 1.0f, 0.85f, 0.3f);
        s_lastCaravanCount = n;
        s.colonySpawns(dt);
    }
    soundInputsStep(dt);
    if (g_petBattleOpen) s.petBattle(dt);
    if (g_companionPickerOpen) s.companionPicker(dt);
}

void resetSocietyStep() {
    s_lastCaravanCount = 0;
    resetSoundInputs();
}
