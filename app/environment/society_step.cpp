#include "app/environment/society_step.h"

#include "core/environment_step_hooks.h"
#include "core/frame_hooks.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "input/panel_state.h"
#include "world/world.h"

namespace {
size_t s_lastCaravanCount = 0;
}  // namespace

void societyAndSoundStep(float dt) {
    const SocietyStepHooks& h = g_societyStepHooks;
    callHook(h.gossip, dt);
    if (g_world) {
        if (h.caravans) {
            const size_t n = h.caravans(dt);
            if (n > s_lastCaravanCount) notifyBack("A merchant caravan has arrived nearby!", 5.0f, 1.0f, 0.85f, 0.3f);
            s_lastCaravanCount = n;
        }
        callHook(h.colonySpawns, dt);
    }
    soundInputsStep(dt);
    if (g_petBattleOpen) callHook(h.petBattle, dt);
    if (g_companionPickerOpen) callHook(h.companionPicker, dt);
}

void resetSocietyStep() {
    s_lastCaravanCount = 0;
    resetSoundInputs();
}
