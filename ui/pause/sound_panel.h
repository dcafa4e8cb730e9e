#pragma once
#include <functional>
#include <vector>

#include "environment/sound/sound_manager.h"
#include "environment/sound/sound_settings.h"
#include "kit/overlay.h"

// The "SOUND SETTINGS" sub-panel of the pause menu: effects and music
// switches, effects (listener) volume and music volume. Nothing is saved.

// What the panel asks of the sound engine as its controls change; each call
// does nothing while the engine has no device. Every member is the engine's
// own, and the panel calls it as it stands; tests replace members to record
// the calls and put the engine's back with `g_soundPanelSteps = SoundPanelSteps{};`.
struct SoundPanelSteps {
    std::function<void(float gain)> setListenerGain = [](float gain) { SoundManager::get()->setListenerGain(gain); };
    // All four music layer sources.
    std::function<void()> stopMusicLayers = [] { SoundManager::get()->stopMusicLayers(); };
    // (Re)starts the music on every layer.
    std::function<void()> advanceMusicTrack = [] { SoundManager::get()->advanceMusicTrack(); };
    // Sets a music layer's gain, and its pitch back to 1.0 when resetPitch.
    std::function<void(int layer, float gain, bool resetPitch)> setMusicLayer =
        [](int layer, float gain, bool resetPitch) { SoundManager::get()->setMusicLayer(layer, gain, resetPitch); };
};
extern SoundPanelSteps g_soundPanelSteps;

extern PmBtn g_sndClose, g_sndSliderMaster, g_sndToggleSfx, g_sndToggleMusic, g_sndSliderMusic;

void buildSoundMenu(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs);
void drawSoundMenu(int w, int h);
// A left press at (mx, my), y from the bottom. The open panel takes every
// click; a click on none of its controls does nothing.
void handleSoundMenuClick(float mx, float my);
