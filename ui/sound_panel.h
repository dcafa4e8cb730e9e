#pragma once
#include <functional>
#include <vector>

#include "environment/sound/sound_settings.h"
#include "kit/overlay.h"

// The "SOUND SETTINGS" sub-panel of the pause menu: effects and music
// switches, effects (listener) volume and music volume. Nothing is saved.


extern PmBtn g_sndClose, g_sndSliderMaster, g_sndToggleSfx, g_sndToggleMusic, g_sndSliderMusic;

void buildSoundMenu(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs);
void drawSoundMenu(int w, int h);
// A left press at (mx, my), y from the bottom. The open panel takes every
// click; a click on none of its controls does nothing.
void handleSoundMenuClick(float mx, float my);
