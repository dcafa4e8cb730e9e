// The block break/place sounds and the fishing splash reach the engine
// through their slots; each does nothing while there is no device.
#include "environment/sound/sound_manager.h"
#include "edit/interact_hooks.h"

void installSoundHooks() {
    g_interactHooks.soundBlockBreak = [] { SoundManager::get()->playBlockBreak(); };
    g_interactHooks.soundBlockPlace = [] { SoundManager::get()->playBlockPlace(); };
    g_interactHooks.soundWaterSplash = [] { SoundManager::get()->playWaterSplash(); };
}
