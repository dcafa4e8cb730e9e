/*
 * Starts and stops the sound, installing its hooks before the device.
 */
#include "app/sound_start.h"

#include "environment/sound/sound_manager.h"

void startSound() {
    installSoundHooks();
    SoundManager::get()->initialize();
}

void stopSound() { SoundManager::get()->cleanup(); }
