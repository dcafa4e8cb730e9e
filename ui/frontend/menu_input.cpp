/*
 * Turns mouse, key and character events into changes of the Menu's state. A left press lays the
 * frame out afresh, finds the topmost recorded target under the cursor and hands it to press,
 * which switches screens, flips settings or starts a drag. The drag lives in activeSlider,
 * settingsDragSlider or scrollbarDragging; handleCursor follows it until the button is released.
 * Typing goes to focusedField, and only while its screen is shown. Choices that end the front end
 * set finished, mostly with a flag that says why.
 */
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/graphics_settings.h"
#include "ui/frontend/menu.h"
#include "ui/clamp_unit.h"

// Front-end clicks, drags, keys and typed characters. A press tests the
// rectangles the screen recorded as it was laid out; drags and keys are plain
// functions of the cursor and the size of the last drawn frame.

namespace {

// Which screen shows a text field; typing reaches a field only there.
int screenOfField(int field) {
    // BACK and Escape leave focusedField as it was, so handleKey and handleChar compare this
    // result with the current screen before they touch any text. The -1 stands for no screen.
    switch (field) {
        case Menu::SEED:
        case Menu::NAME: return Menu::CREATE;
        case Menu::IP:
        case Menu::PORT: return Menu::MULTIPLAYER;
        default: return -1;
    }
}

bool nameCharAllowed(unsigned c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}
}  // namespace

// A press on a slider's band: on the knob a drag begins; elsewhere on the
// bar the knob jumps to the cursor.
void Menu::sliderPress(const PmBtn& r, float x, float& value, int id) {
    // Tests the distance to the knob's centre. On a bar from 20 to 620 with value 0.5 the centre
    // is 320: a press at 330 starts a drag and leaves the value alone, while one at 470 sets it to
    // 0.75 and starts none. addTarget clips only in height, so r.x and r.w still describe the
    // whole bar.
    if (std::abs(x - (r.x + r.w * value)) <= 12.0f)
        activeSlider = id;
    else
        value = clamp01((x - r.x) / r.w);
}

// y counts up from the bottom like the target rectangles, while yTop counts down from the top and
// serves only as the scrollbar's grab point. The index means a row, tab or slider, depending on
// the control.
void Menu::press(const MenuTarget& t, float x, float y, double yTop) {
    const int i = t.index;
    const int saves = static_cast<int>(saveFiles.size());
    switch (t.control) {
        case MenuControl::TitlePlay: screen = CREATE; focusedField = NO_FIELD; return;
        case MenuControl::TitleConstruct: constructMode = finished = true; return;
        case MenuControl::TitleLoad:
            // selectedSave and saveScroll are positions in saveFiles, so they are reset whenever
            // the list is read again.
            refreshSaveList();
            screen = LOAD;
            selectedSave = -1;
            saveScroll = 0;
            return;
        case MenuControl::TitleMultiplayer: screen = MULTIPLAYER; focusedField = NO_FIELD; return;
        case MenuControl::TitleSettings: openSettings(); return;
        case MenuControl::TitleQuit: finished = quitRequested = true; return;

        case MenuControl::CreateTab: createTab = i; return;
        case MenuControl::SeedField: focusedField = SEED; return;
        case MenuControl::NameField: focusedField = NAME; return;
        // Sets no request flag beside finished, unlike loading, hosting, joining or quitting.
        case MenuControl::CreateWorld: finished = true; return;
        case MenuControl::CreateBack: screen = TITLE; return;
        case MenuControl::TerrainSlider:
            if (i >= 0 && i < TERRAIN_COUNT) sliderPress(t.rect, x, terrain[i], i);
            return;
        case MenuControl::StructureSlider:
            if (i >= 0 && i < STRUCTURE_COUNT) sliderPress(t.rect, x, structures[i], 100 + i);
            return;
        case MenuControl::StarterSwitch: starterStructures = !starterStructures; return;
        case MenuControl::DungeonsSwitch: dungeonsAndRuins = !dungeonsAndRuins; return;
        case MenuControl::ConstructToggle:
            if (i >= 0 && i < static_cast<int>(constructSettings.size()))
                constructSettings[i].enabled = !constructSettings[i].enabled;
            return;
        case MenuControl::ConstructRarity:
            // The rarity knob follows the cursor from the press on.
            if (i >= 0 && i < static_cast<int>(constructSettings.size())) {
                constructSettings[i].rarity = clamp01((x - t.rect.x) / t.rect.w);
                activeSlider = 500 + i;
            }
            return;
        case MenuControl::ConstructBiome:
            if (i >= 0 && i < static_cast<int>(constructSettings.size()))
                constructSettings[i].biome = (constructSettings[i].biome + 1) % kConstructBiomeCount;
            return;
        // Neither arrow checks a limit here; the drawing code records an arrow only while the list
        // can move that way.
        case MenuControl::ConstructUp: --constructScroll; return;
        case MenuControl::ConstructDown: ++constructScroll; return;

        case MenuControl::HostServer:
            refreshSaveList();
            hostSelectedSave = -1;
            hostSaveScroll = 0;
            hostSavePath.clear();
            screen = HOST;
            return;
        case MenuControl::IpField: focusedField = IP; return;
        case MenuControl::PortField: focusedField = PORT; return;
        case MenuControl::Connect: joinRequested = finished = true; return;
        case MenuControl::MultiplayerBack: screen = TITLE; return;

        case MenuControl::SaveRow: selectedSave = i; return;
        case MenuControl::LoadButton:
            // With no row selected the button does nothing and the front end stays open.
            if (selectedSave >= 0 && selectedSave < saves) {
                chosenSavePath = saveFiles[selectedSave];
                loadRequested = finished = true;
            }
            return;
        case MenuControl::LoadBack: screen = TITLE; return;
        case MenuControl::LoadUp: --saveScroll; return;
        case MenuControl::LoadDown: ++saveScroll; return;

        case MenuControl::HostButton:
            // An empty path means no save was picked, the state HostNewWorld goes back to; hosting
            // goes ahead either way.
            hostSavePath = (hostSelectedSave >= 0 && hostSelectedSave < saves) ? saveFiles[hostSelectedSave] : "";
            hostRequested = finished = true;
            return;
        case MenuControl::HostBack: screen = MULTIPLAYER; return;
        case MenuControl::HostNewWorld:
            hostSelectedSave = -1;
            hostSavePath.clear();
            return;
        case MenuControl::HostRow: hostSelectedSave = i; return;
        case MenuControl::HostUp: --hostSaveScroll; return;
        case MenuControl::HostDown: ++hostSaveScroll; return;

        case MenuControl::SettingsScrollbar: {
            const float M = settingsScrollMax();
            const float T = t.rect.h;
            // Thumb length, never under 30 pixels. handleCursor works it out again from a track of
            // H - 290, so the track's rectangle must keep that height or the thumb would slip from
            // the cursor.
            const float G = std::max(30.0f, T * T / 568.0f);
            if (M <= 0) return;
            // Scroll 0 puts the thumb at the top of the track and scroll M at its foot.
            const float thumb = t.rect.y + (1.0f - settingsScroll / M) * (T - G);
            if (y >= thumb && y <= thumb + G) {
                scrollbarDragging = true;
                scrollbarGrabY = static_cast<float>(yTop);
                scrollbarGrabScroll = settingsScroll;
            } else if (T > 0) {
                // A press beside the thumb jumps in proportion: the top of the track gives 0, the
                // foot gives M.
                settingsScroll = std::clamp(M * (t.rect.y + T - y) / T, 0.0f, M);
            }
            return;
        }
        case MenuControl::SettingsSlider:
            if (i < 0 || i >= SETTINGS_COUNT) return;
            if (std::abs(x - (t.rect.x + t.rect.w * settings[i])) <= 12.0f) {
                // Only remembers the slider; the value changes with the next cursor movement,
                // which also applies it.
                settingsDragSlider = i;
            } else {
                settings[i] = clamp01((x - t.rect.x) / t.rect.w);
                applySetting(i);
            }
            return;
        case MenuControl::ParallaxButton: g_parallax = !g_parallax; return;
        case MenuControl::VulkanButton: g_vulkanShaders = !g_vulkanShaders; return;
        case MenuControl::SettingsBack: screen = TITLE; return;

        case MenuControl::ConsentLoad: answerConsent(true); return;
        case MenuControl::ConsentSkip: answerConsent(false); return;
    }
}

void Menu::handleMouseButton(double px, double yTop, int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    mouseX = px;
    mouseY = yTop;
    if (action == GLFW_RELEASE) {
        // Any release of the left button ends all drags, wherever the cursor is.
        activeSlider = -1;
        settingsDragSlider = -1;
        scrollbarDragging = false;
        return;
    }
    if (action != GLFW_PRESS) return;
    // Laid out now, with the state as it is: a press that comes before the
    // screen's first frame (or right after a press that changed the screen)
    // lands on what the next frame shows, and is never lost.
    buildFrame(windowWidth, windowHeight, caretClock);
    const float x = static_cast<float>(px);
    const float y = static_cast<float>(windowHeight) - static_cast<float>(yTop);
    // On the multiplayer screen a press anywhere but a field leaves the fields.
    if (screen == MULTIPLAYER) focusedField = NO_FIELD;
    // Searched from the last recorded to the first, so what was laid out later gets the press. At
    // most one target answers.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (!it->rect.contains(x, y)) continue;
        const MenuTarget t = *it;  // the press may lay the screen out anew
        press(t, x, y, yTop);
        return;
    }
}

void Menu::handleCursor(double px, double yTop) {
    mouseX = px;
    mouseY = yTop;
    const float x = static_cast<float>(px);
    const CreateGeometry g = createGeometry();
    if (activeSlider >= 0 && activeSlider < TERRAIN_COUNT) {
        // Reads the geometry of the last laid-out window size, the same that placed the bar;
        // clamp01 holds the value at an end when the cursor leaves it.
        terrain[activeSlider] = clamp01((x - g.columnX(activeSlider)) / g.B);
    } else if (activeSlider >= 100 && activeSlider < 100 + STRUCTURE_COUNT) {
        const int e = activeSlider - 100;
        structures[e] = clamp01((x - g.columnX(e)) / g.B);
    } else if (activeSlider >= 500) {
        const size_t i = static_cast<size_t>(activeSlider - 500);
        // The rarity bar starts at 120 and is 200 long: a cursor at 220 gives 100 x 0.005 = 0.5.
        if (i < constructSettings.size()) constructSettings[i].rarity = clamp01((x - 120) * 0.005f);
    }
    if (settingsDragSlider >= 0 && settingsDragSlider < SETTINGS_COUNT) {
        const int s = settingsDragSlider;
        // The settings bar starts 250 left of the middle and is 500 long, hence 0.002.
        settings[s] = clamp01((x - (static_cast<float>(windowWidth) / 2.0f - 250)) * 0.002f);
        // Makes drawSlider keep the knob lit. Ids from 20 lie between the terrain and structure
        // ranges, so the branches above ignore them.
        activeSlider = 20 + s;
        applySetting(s);
    }
    if (scrollbarDragging) {
        const float H = static_cast<float>(windowHeight);
        const float M = settingsScrollMax();
        const float T = H - 290;
        const float G = std::max(30.0f, T * T / 568.0f);
        // Scales the cursor's way since the grab so that the thumb's free run covers all of M. At
        // H = 720 the track is 430, the thumb about 325.5 and the run 104.5 pixels. Working from
        // the grab point keeps rounding errors from adding up.
        if (M > 0 && T - G > 0)
            settingsScroll = std::clamp(scrollbarGrabScroll + (static_cast<float>(yTop) - scrollbarGrabY) * M / (T - G),
                                        0.0f, M);
        else
            settingsScroll = 0.0f;
    }
}

void Menu::handleKey(int key, int action) {
    // Repeats count too, so a held backspace goes on deleting.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    if (key == GLFW_KEY_ESCAPE) {
        // Leaving the question unanswered is the cautious answer: SKIP (a
        // held key skips one package, never the rest and the game with them).
        if (screen == CONSENT) {
            if (action == GLFW_PRESS) answerConsent(false);
        } else if (screen != TITLE)
            screen = TITLE;
        else
            finished = quitRequested = true;
        return;
    }
    if (key == GLFW_KEY_BACKSPACE) {
        // Also makes the last branch below sound: with the other fields ruled out, only NAME is
        // left for worldName.
        if (screenOfField(focusedField) != screen) return;
        std::string* f = focusedField == SEED ? &seedText
                         : focusedField == IP ? &ipText
                         : focusedField == PORT ? &portText
                                                : &worldName;
        if (!f->empty()) f->pop_back();
    }
}

void Menu::handleChar(unsigned c) {
    // Accepted codes fit one byte, so one backspace removes one typed character.
    if (c < 32 || c >= 128) return;
    if (screenOfField(focusedField) != screen) return;
    switch (focusedField) {
        case SEED:
            // Characters past a field's limit are dropped without notice, here and in the cases
            // below.
            if (seedText.size() < 12) seedText += static_cast<char>(c);
            break;
        case IP:
            if (ipText.size() < 40) ipText += static_cast<char>(c);
            break;
        case PORT:
            if (portText.size() < 6) portText += static_cast<char>(c);
            break;
        case NAME:
            if (worldName.size() < 24 && nameCharAllowed(c)) worldName += static_cast<char>(c);
            break;
        default: break;
    }
}

void Menu::handleScroll(double yOffset) {
    // The construct and save lists do not answer to the wheel; they move by their arrows.
    if (screen != SETTINGS) return;
    // Scrolling up gives a positive offset and moves towards 0, the top of the page.
    settingsScroll = std::clamp(settingsScroll - 30.0f * static_cast<float>(yOffset), 0.0f, settingsScrollMax());
}

// Reopens the front end after a session ended. The flags have to be cleared, or the old choice
// would still count as made. Of the screens, only TITLE and MULTIPLAYER draw the reason, and typed
// addresses and names are kept.
void Menu::returnWithReason(const std::string& reason) {
    finished = quitRequested = false;
    hostRequested = joinRequested = loadRequested = constructMode = false;
    chosenSavePath.clear();
    hostSavePath.clear();
    selectedSave = hostSelectedSave = -1;
    focusedField = NO_FIELD;
    activeSlider = -1;
    screen = MULTIPLAYER;
    leftReason = reason;
}
