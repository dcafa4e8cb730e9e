/*
 * Draws the sound panel and applies presses on its two switches and two volume sliders. Building
 * the panel reads g_soundSettings and stores each control's rectangle in a global; the click
 * handler tests those rectangles, so a build for the current window size has to come first. A
 * press changes the settings and then passes the result to the sound engine through
 * g_soundPanelSteps. The next build shows the new values.
 */
#include "ui/pause/sound_panel.h"

#include <algorithm>

#include "kit/widgets/button.h"
#include "kit/widgets/framed_window.h"
#include "ui/pause/pause_menu.h"

SoundPanelSteps g_soundPanelSteps;
PmBtn g_sndClose, g_sndSliderMaster, g_sndToggleSfx, g_sndToggleMusic, g_sndSliderMusic;

void buildSoundMenu(int w, int h, std::vector<float>& rects, std::vector<float>& glyphs) {
    // The base point is centred for a width of 320, while the panel is 360 wide and starts 20
    // further right and 20 lower, which centres it across. At 1280 by 720 the base is (480, 230),
    // the panel spans 500 to 860 and the sliders 660 to 840.
    const float X = (static_cast<float>(w) - 320.0f) / 2.0f, Y = (static_cast<float>(h) - 260.0f) / 2.0f;
    const SoundSettings& s = g_soundSettings;
    // 360 wide: the sliders (X + 180 to X + 360) end 20 pixels inside the
    // panel's right edge rather than 20 pixels past it.
    static const FramedWindowLook look{.edge = FramedWindowLook::Edge::Bevel,
                                       .ground = {0.1f, 0.1f, 0.14f, 0.96f},
                                       .edgeColour = {0.4f, 0.5f, 0.8f},
                                       .cornerArm = 6,
                                       .barHeight = 28,
                                       .bar = {0.16f, 0.16f, 0.24f},
                                       .titleScale = 1.4f,
                                       .titleDx = 8,
                                       .titleDrop = 22,
                                       .title = {0.7f, 0.85f, 1},
                                       .closeSize = 22,
                                       .closeRight = 26,
                                       .closeDrop = 26,
                                       .close = closeBoxFace(0.6f, 6)};
    WidgetPanel panel{rects, glyphs};
    g_sndClose = framedWindow(panel, PmBtn{X + 20, Y - 20, 360, 260}, "SOUND SETTINGS", look).close;

    auto label = [&](const char* text, float y) { pm_pushText(glyphs, text, X + 34, y, 1.1f, 0.9f, 0.9f, 0.9f, 1); };
    auto slider = [&](PmBtn& r, float y, float value, float fr, float fg, float fb) {
        // The whole track is stored as the press area, not just the filled part, so a press to the
        // right of the fill can raise the value.
        r = PmBtn{X + 180, y, 180, 16};
        pm_pushRect(rects, r.x, r.y, r.w, r.h, 0.2f, 0.2f, 0.2f, 0.8f);
        // A stored value outside 0 to 1 is clamped for drawing only; the setting itself is left
        // alone. A value of 0.25 fills 45 of the 180 pixels.
        pm_pushRect(rects, r.x, r.y, 180.0f * std::clamp(value, 0.0f, 1.0f), r.h, fr, fg, fb, 1);
    };
    auto toggle = [&](PmBtn& r, float y, bool on) {
        static const ButtonFace ON{.fill = {0.2f, 0.6f, 0.2f, 0.9f}, .bevel = false, .textScale = 1.2f,
                                   .centred = false, .textDx = 16, .textDy = 8};
        static const ButtonFace OFF{.fill = {0.3f, 0.2f, 0.2f, 0.9f}, .bevel = false, .textScale = 1.2f,
                                    .centred = false, .textDx = 12, .textDy = 8};
        r = PmBtn{X + 180, y, 70, 28};
        button(panel, r, on ? "ON" : "OFF", on ? ON : OFF);
    };
    label("SFX Volume", Y + 174);
    // Despite the slider's name, it shows and sets the effects volume; music has its own slider
    // below.
    slider(g_sndSliderMaster, Y + 174, s.sfxVolume, 0.3f, 0.7f, 0.9f);
    label("Sound FX", Y + 138);
    toggle(g_sndToggleSfx, Y + 132, s.sfxEnabled);
    label("Music", Y + 100);
    toggle(g_sndToggleMusic, Y + 94, s.musicEnabled);
    label("Music Volume", Y + 60);
    slider(g_sndSliderMusic, Y + 60, s.musicVolume, 0.7f, 0.4f, 0.9f);
}

void drawSoundMenu(int w, int h) {
    std::vector<float> rects, glyphs;
    buildSoundMenu(w, h, rects, glyphs);
    pm_flush(rects, glyphs, w, h);
}

namespace {
// Switching effects off sends a gain of 0 but keeps sfxVolume, so switching them on again brings
// the old volume back. Moving the slider while effects are off stores the new volume and still
// sends 0. Both controls must go through here to keep that rule.
void applyListenerGain() {
    const SoundSettings& s = g_soundSettings;
    g_soundPanelSteps.setListenerGain(s.sfxEnabled ? s.sfxVolume : 0.0f);
}
// Turns a press into a fraction of the track: at 705 on a slider from 660 to 840 it gives 45 / 180
// = 0.25. A rectangle not laid out yet has no width and yields 0 instead of a division by zero.
float soundSliderT(const PmBtn& r, float mx) { return r.w > 0 ? std::clamp((mx - r.x) / r.w, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void handleSoundMenuClick(float mx, float my) {
    SoundSettings& s = g_soundSettings;
    if (g_sndClose.contains(mx, my)) {
        g_soundMenuOpen = false;
    } else if (g_sndToggleSfx.contains(mx, my)) {
        s.sfxEnabled = !s.sfxEnabled;
        applyListenerGain();
    } else if (g_sndToggleMusic.contains(mx, my)) {
        s.musicEnabled = !s.musicEnabled;
        // The switch is flipped first, so this tests the new state: on starts a track, off stops
        // the layers.
        if (s.musicEnabled) {
            g_soundPanelSteps.advanceMusicTrack();
        } else {
            g_soundPanelSteps.stopMusicLayers();
        }
    } else if (g_sndSliderMaster.contains(mx, my)) {
        s.sfxVolume = soundSliderT(g_sndSliderMaster, mx);
        applyListenerGain();
    } else if (g_sndSliderMusic.contains(mx, my)) {
        // The layers get fixed shares of the volume: at v = 0.5, layer 0 has a gain of 0.165 and
        // layer 1 has 0.385. These two also have their pitch reset, while layers 2 and 3 are set
        // to zero gain with their pitch untouched.
        const float v = soundSliderT(g_sndSliderMusic, mx);
        s.musicVolume = v;
        // The two melodic layers follow the volume; the others stay silent.
        g_soundPanelSteps.setMusicLayer(0, 0.55f * 0.6f * v, true);
        g_soundPanelSteps.setMusicLayer(1, 0.55f * 1.4f * v, true);
        g_soundPanelSteps.setMusicLayer(2, 0.0f, false);
        g_soundPanelSteps.setMusicLayer(3, 0.0f, false);
    }
}
