/*
 * Turns mouse, key and character events into changes of the menu's state: the screen shown, the
 * focused field, slider values, scroll offsets and the flags that end the front end. A press is
 * routed by screen; pressing a knob or the scrollbar thumb only records what is held, cursor moves
 * then apply the drag, and release ends it. Cursor y arrives measured from the top, while the hit
 * tests measure from the bottom, so presses are flipped first. Hit rectangles are written out as
 * numbers here and have to agree with where the screens are drawn.
 */
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/graphics_settings.h"
#include "ui/menu.h"

// Front-end clicks, drags, keys and typed characters. Every handler is a
// plain function of the cursor and the size of the last drawn frame.

namespace {
// x0 and y0 are the lower-left corner, and all four edges count as inside.
bool inRect(float x, float y, float x0, float y0, float w, float h) {
    return x >= x0 && x <= x0 + w && y >= y0 && y <= y0 + h;
}
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Which screen shows a text field; typing reaches a field only there.
int screenOfField(int field) {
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

// A press on a slider row: on the knob a drag begins; elsewhere on the bar
// the knob jumps to the cursor.
bool Menu::sliderRowHit(float x, float y, float colX, float barY, float& value, int id) {
    const float B = createGeometry().B;
    if (!(y >= barY - 9 && y <= barY + 19 && x >= colX && x <= colX + B)) return false;
    // With a bar 200 wide starting at 100 and a value of 0.5, the knob is at 200. A press at 205
    // starts a drag and leaves the value alone; a press at 250 sets 0.75 and starts no drag.
    if (std::abs(x - (colX + B * value)) <= 12.0f)
        activeSlider = id;
    else
        value = clamp01((x - colX) / B);
    return true;
}

// The first match wins, so the order of the tests matters: tabs, text fields, bottom buttons, then
// the content of the open tab.
void Menu::clickCreate(float x, float y) {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    const CreateGeometry g = createGeometry();
    if (y >= H - 76 && y <= H - 42) {
        if (x >= cx - 218 && x <= cx - 78) { createTab = 0; return; }
        if (x >= cx - 70 && x <= cx + 70) { createTab = 1; return; }
        if (x >= cx + 78 && x <= cx + 218) { createTab = 2; return; }
    }
    if (y >= g.Y - g.X && y <= g.Y) {
        if (x >= 360 && x <= 620) { focusedField = NAME; return; }
        if (x >= 80 && x <= 260) { focusedField = SEED; return; }
    }
    // The bottom buttons are drawn over the lowest slider rows: they take the
    // click before any row hidden under them.
    if (y >= 27 && y <= 73) {
        // No request flag is set here, unlike the join, load and host buttons, which each set one
        // along with finished.
        if (x >= cx - 230 && x <= cx - 10) { finished = true; return; }
        if (x >= cx + 10 && x <= cx + 230) { screen = TITLE; return; }
    }
    if (createTab == 0) {
        for (int e = 0; e < TERRAIN_COUNT; ++e)
            if (sliderRowHit(x, y, g.columnX(e), g.barY(e), terrain[e], e)) return;
        return;
    }
    if (createTab == 1) {
        // The two switches sit over the last slider rows, likewise.
        if (y >= 110 && y <= 146) {
            if (x >= cx - 210 && x <= cx - 10) { starterStructures = !starterStructures; return; }
            if (x >= cx + 10 && x <= cx + 210) { dungeonsAndRuins = !dungeonsAndRuins; return; }
        }
        // Ids from 100 up keep structure sliders apart from terrain sliders, which share
        // activeSlider; handleCursor takes the 100 off again.
        for (int e = 0; e < STRUCTURE_COUNT; ++e)
            if (sliderRowHit(x, y, g.columnX(e), g.barY(e), structures[e], 100 + e)) return;
        return;
    }
    // The shorter of the two lists bounds the index, so neither is read past its end if their
    // sizes differ.
    const int count = static_cast<int>(std::min(constructFiles.size(), constructSettings.size()));
    const int V = g.visibleConstructRows();
    for (int k = 0; k < V; ++k) {
        const int i = constructScroll + k;
        if (i < 0 || i >= count) break;
        ConstructSpawnSetting& cs = constructSettings[i];
        // Rows go down the screen 80 apart; k is the place on screen and i the place in the list.
        const float r = g.Y - 2.3f * g.X - 80.0f * static_cast<float>(k);
        if (x >= 30 && x <= 90 && y >= r + 10 && y <= r + 44) {
            cs.enabled = !cs.enabled;
            return;
        }
        // The bar is 200 wide from x = 120, so a press at 170 gives 0.25. Unlike sliderRowHit, a
        // press anywhere on it both sets the value and starts a drag. Ids from 500 up carry the
        // list index, not the screen row.
        if (cs.enabled && x >= 120 && x <= 320 && y >= r + 23 && y <= r + 51) {
            cs.rarity = clamp01((x - 120) * 0.005f);
            activeSlider = 500 + i;
            return;
        }
        if (cs.enabled && x >= 370 && x <= 550 && y >= r + 10 && y <= r + 44) {
            cs.biome = (cs.biome + 1) % kConstructBiomeCount;
            return;
        }
    }
    // Reached only when no row took the click. One click moves one row, and the second test stops
    // with the last page full: with 10 entries and 4 visible rows the scroll ends at 6.
    if (constructScroll > 0 && x >= W - 60 && y >= H - 90 - 2 * g.X) {
        --constructScroll;
    } else if (constructScroll + V < count && x >= W - 60 && y >= 100) {
        ++constructScroll;
    }
}

// Works in three parts: the scrollbar column, the scrolled rows, then the fixed button that leads
// back to the title. Rows respond only between y = 120 and H - 170, so one scrolled out of that
// band cannot take a click meant for the button below it.
void Menu::clickSettings(float x, float y, double yTop) {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    const float M = settingsScrollMax();
    const float T = H - 290;
    // T is the track's height and G the thumb's. With H = 690, T is 400 and G about 281.7; at
    // scroll 0 the thumb then spans 238.3 to 520, the top of the track.
    const float G = std::max(30.0f, T * T / 568.0f);
    // Scrolling raises U, and every row and switch is placed from it, so the hit areas move up
    // with the content.
    const float U = H - 170 + settingsScroll;
    const bool inBand = y >= 120 && y <= H - 170;
    if (M > 0 && inBand && x >= cx + 268 && x <= cx + 280) {
        const float thumb = 120 + (1.0f - settingsScroll / M) * (T - G);
        if (y >= thumb && y <= thumb + G) {
            // The cursor and scroll at the moment of the grab are kept, so the drag is relative
            // and the thumb does not jump to the cursor.
            scrollbarDragging = true;
            scrollbarGrabY = static_cast<float>(yTop);
            scrollbarGrabScroll = settingsScroll;
        } else if (T > 0) {
            // A press on the bare track jumps there without starting a drag: its top gives 0, its
            // middle half of M and its bottom M.
            settingsScroll = std::clamp(M * (H - 170 - y) / T, 0.0f, M);
        }
        return;
    }
    if (inBand) {
        for (int s = 0; s < SETTINGS_COUNT; ++s) {
            const float by = U - 40 - 80.0f * static_cast<float>(s);
            if (y >= by - 9 && y <= by + 19 && x >= cx - 250 && x <= cx + 250) {
                if (std::abs(x - (cx - 250 + 500 * settings[s])) <= 12.0f) {
                    settingsDragSlider = s;
                } else {
                    // The bar is 500 wide, hence the factor 0.002: a press at cx gives 0.5. The
                    // new value is applied at once, while a press on the knob changes nothing
                    // until the cursor moves.
                    settings[s] = clamp01((x - (cx - 250)) * 0.002f);
                    applySetting(s);
                }
                return;
            }
        }
        if (x >= cx - 150 && x <= cx + 150) {
            if (y >= U - 440 && y <= U - 396) { g_parallax = !g_parallax; return; }
            if (y >= U - 500 && y <= U - 456) { g_vulkanShaders = !g_vulkanShaders; return; }
        }
    }
    if (inRect(x, y, cx - 100, 60, 200, 50)) screen = TITLE;
}

void Menu::handleMouseButton(double px, double yTop, int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    mouseX = px;
    mouseY = yTop;
    // Release ends every kind of drag whatever the screen, so none carries on after a screen
    // change.
    if (action == GLFW_RELEASE) {
        activeSlider = -1;
        settingsDragSlider = -1;
        scrollbarDragging = false;
        return;
    }
    if (action != GLFW_PRESS) return;
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    const float x = static_cast<float>(px);
    // With H = 720, a cursor 100 below the top becomes y = 620.
    const float y = H - static_cast<float>(yTop);
    const int count = static_cast<int>(saveFiles.size());
    switch (screen) {
        case TITLE: {
            if (x < cx - 140 || x > cx + 140) return;
            const float h = H / 2.0f;
            // Title buttons are 54 high and 70 apart. With H = 720, h is 360, so the first spans
            // 465 to 519 and the second 395 to 449.
            if (y >= h + 105 && y <= h + 159) {
                screen = CREATE;
                focusedField = NO_FIELD;
            } else if (y >= h + 35 && y <= h + 89) {
                constructMode = finished = true;
            } else if (y >= h - 35 && y <= h + 19) {
                // The list is rebuilt on entry and may have changed, so the old selection and
                // scroll, which are positions in it, are reset as well.
                refreshSaveList();
                screen = LOAD;
                selectedSave = -1;
                saveScroll = 0;
            } else if (y >= h - 105 && y <= h - 51) {
                screen = MULTIPLAYER;
                focusedField = NO_FIELD;
            } else if (y >= h - 175 && y <= h - 121) {
                openSettings();
            } else if (y >= h - 245 && y <= h - 191) {
                finished = quitRequested = true;
            }
            return;
        }
        case CREATE: clickCreate(x, y); return;
        case MULTIPLAYER: {
            if (inRect(x, y, cx - 220, H - 210, 300, 54)) {
                refreshSaveList();
                hostSelectedSave = -1;
                hostSaveScroll = 0;
                hostSavePath.clear();
                screen = HOST;
                return;
            }
            if (inRect(x, y, cx - 175, H - 350, 310, 36)) { focusedField = IP; return; }
            if (inRect(x, y, cx - 130, H - 410, 140, 36)) { focusedField = PORT; return; }
            // A click outside both fields drops the focus, including one that lands on a button.
            focusedField = NO_FIELD;
            if (inRect(x, y, cx - 210, H - 490, 200, 50))
                joinRequested = finished = true;
            else if (inRect(x, y, cx + 10, H - 490, 200, 50))
                screen = TITLE;
            return;
        }
        case LOAD: {
            // Buttons first: where the last row runs under LOAD, the visible button wins.
            if (inRect(x, y, cx - 210, H - 652, 200, 50)) {
                // Without a valid selection the button does nothing, but the click still ends here
                // and cannot select a row underneath.
                if (selectedSave >= 0 && selectedSave < count) {
                    chosenSavePath = saveFiles[selectedSave];
                    loadRequested = finished = true;
                }
                return;
            }
            if (inRect(x, y, cx + 10, H - 652, 200, 50)) { screen = TITLE; return; }
            if (x >= cx - 240 && x <= cx + 240) {
                // At most eight rows show, each 50 high with a gap of 4. With H = 720 the first
                // takes 476 to 526 and the second 422 to 472.
                for (int k = 0; saveScroll + k < std::min(count, saveScroll + 8); ++k) {
                    const float t = H - 200 - 54.0f * static_cast<float>(k);
                    if (y >= t - 44 && y <= t + 6) { selectedSave = saveScroll + k; return; }
                }
            }
            if (x >= cx + 250) {
                if (saveScroll >= 1 && x <= cx + 310 && y >= H - 210 && y <= H - 180) {
                    --saveScroll;
                } else if (saveScroll + 8 < count && x <= cx + 330 && y >= H - 588 && y <= H - 558) {
                    ++saveScroll;
                }
            }
            return;
        }
        case HOST: {
            if (inRect(x, y, cx - 210, 60, 200, 50)) {
                hostSavePath = (hostSelectedSave >= 0 && hostSelectedSave < count) ? saveFiles[hostSelectedSave] : "";
                hostRequested = finished = true;
                return;
            }
            if (inRect(x, y, cx + 10, 60, 200, 50)) { screen = MULTIPLAYER; return; }
            if (x >= cx - 240 && x <= cx + 240) {
                // This fixed row stands for hosting without a save: index -1 and a cleared path.
                // It stays put when the saves scroll.
                if (y >= H - 244 && y <= H - 194) {
                    hostSelectedSave = -1;
                    hostSavePath.clear();
                    return;
                }
                // k + 1 leaves room for the fixed row above, which is why seven saves fit here and
                // eight on the load screen.
                for (int k = 0; hostSaveScroll + k < std::min(count, hostSaveScroll + 7); ++k) {
                    const float t = H - 200 - 54.0f * static_cast<float>(k + 1);
                    if (y >= t - 44 && y <= t + 6) { hostSelectedSave = hostSaveScroll + k; return; }
                }
            }
            if (x >= cx + 250) {
                if (hostSaveScroll >= 1 && x <= cx + 310 && y >= H - 264 && y <= H - 234) {
                    --hostSaveScroll;
                } else if (hostSaveScroll + 7 < count && x <= cx + 330 && y >= H - 588 && y <= H - 558) {
                    ++hostSaveScroll;
                }
            }
            return;
        }
        case SETTINGS: clickSettings(x, y, yTop); return;
        default: return;
    }
}

void Menu::handleCursor(double px, double yTop) {
    mouseX = px;
    mouseY = yTop;
    const float x = static_cast<float>(px);
    const CreateGeometry g = createGeometry();
    // The id range tells which array the drag writes to. The value follows the cursor's x alone,
    // so the drag goes on when the cursor leaves the row vertically.
    if (activeSlider >= 0 && activeSlider < TERRAIN_COUNT) {
        terrain[activeSlider] = clamp01((x - g.columnX(activeSlider)) / g.B);
    } else if (activeSlider >= 100 && activeSlider < 100 + STRUCTURE_COUNT) {
        const int e = activeSlider - 100;
        structures[e] = clamp01((x - g.columnX(e)) / g.B);
    } else if (activeSlider >= 500) {
        const size_t i = static_cast<size_t>(activeSlider - 500);
        // The bounds check covers a construct list that shrank since the press.
        if (i < constructSettings.size()) constructSettings[i].rarity = clamp01((x - 120) * 0.005f);
    }
    if (settingsDragSlider >= 0 && settingsDragSlider < SETTINGS_COUNT) {
        const int s = settingsDragSlider;
        settings[s] = clamp01((x - (static_cast<float>(windowWidth) / 2.0f - 250)) * 0.002f);
        activeSlider = 20 + s;
        applySetting(s);
    }
    if (scrollbarDragging) {
        const float H = static_cast<float>(windowHeight);
        const float M = settingsScrollMax();
        const float T = H - 290;
        const float G = std::max(30.0f, T * T / 568.0f);
        // Moving the cursor over the thumb's free travel, T - G, scrolls by M. For H = 890, T is
        // 600 and G about 633.8, so there is no travel; the test then avoids a division by zero or
        // a reversed drag and sets the scroll to 0.
        if (M > 0 && T - G > 0)
            settingsScroll = std::clamp(scrollbarGrabScroll + (static_cast<float>(yTop) - scrollbarGrabY) * M / (T - G),
                                        0.0f, M);
        else
            settingsScroll = 0.0f;
    }
}

void Menu::handleKey(int key, int action) {
    // Repeats count as presses, so a held Backspace keeps deleting.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return;
    if (key == GLFW_KEY_ESCAPE) {
        if (screen != TITLE)
            screen = TITLE;
        else
            finished = quitRequested = true;
        return;
    }
    if (key == GLFW_KEY_BACKSPACE) {
        // Escape changes the screen without clearing the focus, so a field can stay focused while
        // hidden; this keeps it from being edited. Past this test the focus is one of the four
        // fields, which makes the last branch below the world name.
        if (screenOfField(focusedField) != screen) return;
        std::string* f = focusedField == SEED ? &seedText
                         : focusedField == IP ? &ipText
                         : focusedField == PORT ? &portText
                                                : &worldName;
        // pop_back on an empty string is undefined.
        if (!f->empty()) f->pop_back();
    }
}

void Menu::handleChar(unsigned c) {
    // Only codes 32 to 127 pass, so each stored character is one byte and Backspace removes it
    // whole.
    if (c < 32 || c >= 128) return;
    if (screenOfField(focusedField) != screen) return;
    switch (focusedField) {
        case SEED:
            if (seedText.size() < 12) seedText += static_cast<char>(c);
            break;
        case IP:
            if (ipText.size() < 40) ipText += static_cast<char>(c);
            break;
        case PORT:
            if (portText.size() < 6) portText += static_cast<char>(c);
            break;
        case NAME:
            // The name alone is limited to certain characters; the other fields limit only their
            // length.
            if (worldName.size() < 24 && nameCharAllowed(c)) worldName += static_cast<char>(c);
            break;
        default: break;
    }
}

void Menu::handleScroll(double yOffset) {
    if (screen != SETTINGS) return;
    // A positive offset scrolls back towards the top, 30 pixels per unit: from 20, one unit up
    // stops at 0.
    settingsScroll = std::clamp(settingsScroll - 30.0f * static_cast<float>(yOffset), 0.0f, settingsScrollMax());
}
