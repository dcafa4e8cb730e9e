#include "app/sound_start.h"

#include "core/shell_hooks.h"
#include "environment/sound/sound_manager.h"

void startSound() {
    installSoundHooks();
    g_shellHooks.stopSound = [] { SoundManager::get()->cleanup(); };
    SoundManager::get()->initialize();
}
