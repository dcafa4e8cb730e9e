#pragma once
#include <functional>
#include <vector>

#include "ui/overlay.h"

// The "SOUND SETTINGS" sub-panel of the pause menu: effects and music
// switches, effects (listener) volume and music volume. Nothing is saved.

// The four user sound settings. The sound engine reads them when it plays.
struct SoundSettings {
    bool sfxEnabled = true;
    float sfxVolume = 1.0f;   // listener gain, 0..1
    bool musicEnabled = true;
    float musicVolume = 0.5f; // 0..1
};
extern SoundSettings g_soundSettings;

// What the panel asks of the sound engine. The engine installs these once its
// audio device is open; while they are unset only the settings change.
struct SoundEngineHooks {
    std::function<void(float gain)> setListenerGain;
    std::function<void()> stopMusicLayers;     // all four music layer sources
    std::function<void()> advanceMusicTrack;   // (re)starts the music on every layer
    // Sets a music layer's gain, and its pitch back to 1.0 when resetPitch.
    std::function<void(int layer, float gain, bool resetPitch)> setMusicLayer;
};
extern SoundEngineHooks g_soundEngine;

extern PmBtn g_sndClose, g_sndSliderMaster, g_sndToggleSfx, g_sndToggleMusic, g_sndSliderMusic;

void buildSoundMenu(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs);
void drawSoundMenu(int w, int h);
// A left press at (mx, my), y from the bottom. The open panel takes every
// click; a click on none of its controls does nothing.
void handleSoundMenuClick(float mx, float my);
