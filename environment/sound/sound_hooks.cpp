// The pause menu's sound controls and the block break sound (a creature's
// blow breaks blocks too, from a floor below the sound) reach the engine
// through their slots; each does nothing while there is no device.
#include "environment/sound/sound_manager.h"
#include "edit/interact_hooks.h"
#include "environment/sound/sound_settings.h"

void installSoundHooks() {
    g_soundEngine.setListenerGain = [](float gain) { SoundManager::get()->setListenerGain(gain); };
    g_soundEngine.setMusicLayer = [](int layer, float gain, bool resetPitch) {
        SoundManager::get()->setMusicLayer(layer, gain, resetPitch);
    };
    g_soundEngine.stopMusicLayers = [] { SoundManager::get()->stopMusicLayers(); };
    g_soundEngine.advanceMusicTrack = [] { SoundManager::get()->advanceMusicTrack(); };
    g_interactHooks.soundBlockBreak = [] { SoundManager::get()->playBlockBreak(); };
}
