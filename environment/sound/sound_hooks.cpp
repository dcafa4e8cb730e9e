// The block break sound reaches the engine through its slot (a creature's
// blow breaks blocks too, from a floor below the sound); it does nothing
// while there is no device.
#include "environment/sound/sound_manager.h"
#include "edit/interact_hooks.h"

void installSoundHooks() {
    g_interactHooks.soundBlockBreak = [] { SoundManager::get()->playBlockBreak(); };
}
