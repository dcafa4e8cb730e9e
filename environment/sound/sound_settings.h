#pragma once
#include <functional>

// The four user sound settings. The sound engine reads them when it plays.
struct SoundSettings {
    bool sfxEnabled = true;
    float sfxVolume = 1.0f;   // listener gain, 0..1
    bool musicEnabled = true;
    float musicVolume = 0.5f; // 0..1
};
extern SoundSettings g_soundSettings;

// What the sound settings panel asks of the sound engine. The engine
// installs these once its audio device is open; while they are unset only
// the settings change.
struct SoundEngineHooks {
    std::function<void(float gain)> setListenerGain;
    std::function<void()> stopMusicLayers;     // all four music layer sources
    std::function<void()> advanceMusicTrack;   // (re)starts the music on every layer
    // Sets a music layer's gain, and its pitch back to 1.0 when resetPitch.
    std::function<void(int layer, float gain, bool resetPitch)> setMusicLayer;
};
extern SoundEngineHooks g_soundEngine;
