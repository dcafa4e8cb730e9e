#pragma once

// The four user sound settings. The sound engine reads them when it plays.
struct SoundSettings {
    bool sfxEnabled = true;
    float sfxVolume = 1.0f;   // listener gain, 0..1
    bool musicEnabled = true;
    float musicVolume = 0.5f; // 0..1
};
extern SoundSettings g_soundSettings;
