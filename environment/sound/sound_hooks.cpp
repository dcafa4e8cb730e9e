// The block break sound (a creature's blow breaks blocks too, from a floor
// below the sound) reaches the engine
// through their slots; each does nothing while there is no device.
#include "environment/sound/sound_manager.h"
#include "edit/interact_hooks.h"

void installSoundHooks() {
    g_interactHooks.soundBlockBreak = [] { SoundManager::get()->playBlockBreak(); };
}
