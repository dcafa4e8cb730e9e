/*
 * Draws the front-end screens and, in the same pass, registers the rectangle and control id that a
 * click is matched against, so what is seen and what can be pressed come from the same numbers. y
 * counts up from the window's bottom edge, so H - 120 lies near the top. The load and host screens
 * share one row layout for saves, each with its own scroll and selection. Settings are held as
 * fractions from 0 to 1: openSettings reads them from the graphics globals, drawSettings shows
 * them and applySetting writes them back.
 */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/graphics_settings.h"
#include "ui/frontend/menu.h"
#include "kit/layout_record.h"
#include "kit/text_layout.h"
#include "kit/widgets/scroll_list.h"

// Title, multiplayer, load-world, host-server and settings screens. Positions
// are formulas of the framebuffer size; each control records its rectangle as
// it is drawn, and clicks test those (ui/frontend/menu_input.cpp).

namespace {
// Indexed by setting number, as are the two range tables and settings[]; their order must agree
// with the G_ constants in the switches below.
const char* const kSettingsLabels[Menu::SETTINGS_COUNT] = {"Chunk Radius", "Fog Start", "Fog Distance",
                                                            "Shadow Sharpness", "Shadow Intensity"};
// Display ranges: the graphics settings' own ranges.
const float kSettingsMin[Menu::SETTINGS_COUNT] = {4.0f, 0.0f, 0.3f, 0.0f, 0.0f};
// settingFromGlobals spells the same bounds out as literals (4 and 36, 0.3 and 0.7), so a change
// here has to be made there too, and in applySetting's clamp to 4..40.
const float kSettingsMax[Menu::SETTINGS_COUNT] = {40.0f, 1.0f, 1.0f, 1.0f, 1.0f};

// The saves' rows, 480 wide, 50 high and 54 apart down from row 0's top edge
// `top`, shown only while wholly above `bottom` (the buttons under the list).
ScrollListLayout menuSaveRowList(float cx, float top, float bottom) {
    // n rows need 50 + 54 * (n - 1) pixels. The load screen's 408 hold seven (374), as an eighth
    // would need 428.
    return {PmBtn{cx - 240, bottom, 480, top - bottom}, top - 50, 54};
}
// Must agree with the 50 in menuSaveRowList and in drawSaveRow; the step of 54 leaves 4 pixels
// between rows.
constexpr float kMenuSaveRowH = 50;

// Lays the rows of the saves from `first` on; drawRow(save, row's bottom edge)
// draws one and records where a press takes it. Returns the rows shown at most.
int layMenuSaveRows(const ScrollListLayout& rows, int first, size_t count,
                    const std::function<void(size_t, float)>& drawRow) {
    // The menu draws into its own batches.
    std::vector<float> unusedShapes;
    std::vector<float> unusedGlyphs;
    WidgetPanel panel{unusedShapes, unusedGlyphs};
    // The list scrolls in pixels: a first row of 3 becomes an offset of 162, which puts row 3
    // exactly where row 0 stood.
    scrollList(panel, rows, 54.0f * static_cast<float>(first), count, [](size_t) { return kMenuSaveRowH; }, drawRow);
    // This is the room in the list and not the number drawn, so with two saves it can still be
    // seven. Callers only compare first + shown with the count, which works either way.
    return static_cast<int>(scrollListRowsShown(rows, kMenuSaveRowH));
}
}  // namespace

void Menu::drawTitle() {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f, h = H / 2.0f;
    const std::string title = "DUNMARROW!";
    drawText(title, cx - textWidth(title, 5.0f) / 2, H - 180, 5, 1, 1, 1, 1);
    const char* labels[6] = {"PLAY", "THE CONSTRUCT", "LOAD WORLD", "MULTIPLAYER", "SETTINGS", "QUIT"};
    // Bottom edges 70 apart, which leaves 16 between buttons 54 high. They hang on the window's
    // middle, while the title hangs on its top.
    const float ys[6] = {h + 105, h + 35, h - 35, h - 105, h - 175, h - 245};
    // The loop joins labels, ys and controls by index, so an entry added or moved has to change in
    // all three.
    const MenuControl controls[6] = {MenuControl::TitlePlay,        MenuControl::TitleConstruct,
                                     MenuControl::TitleLoad,        MenuControl::TitleMultiplayer,
                                     MenuControl::TitleSettings,    MenuControl::TitleQuit};
    for (int i = 0; i < 6; ++i) {
        drawButton(labels[i], cx - 140, ys[i], 280, 54);
        addTarget(controls[i], 0, cx - 140, ys[i], 280, 54);
    }
}

void Menu::drawMultiplayer() {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    const std::string title = "MULTIPLAYER";
    drawText(title, cx - textWidth(title, 4) / 2.0f, H - 120, 4, 1, 1, 1, 1);
    drawButton("HOST SERVER", cx - 220, H - 210, 300, 54);
    addTarget(MenuControl::HostServer, 0, cx - 220, H - 210, 300, 54);
    const std::string orJoin = "-- OR JOIN --";
    drawText(orJoin, cx - textWidth(orJoin, 2) / 2.0f, H - 290, 2, 0.7f, 0.7f, 0.7f, 1);
    drawText("IP", cx - 220, H - 338, 2, 0.9f, 0.9f, 0.9f, 1);
    // focusedField holds a single value, so at most one of the two boxes is drawn as focused.
    drawTextField(ipText, PmBtn{cx - 175, H - 350, 310, 36}, focusedField == IP, MenuControl::IpField);
    drawText("PORT", cx - 220, H - 398, 2, 0.9f, 0.9f, 0.9f, 1);
    drawTextField(portText, PmBtn{cx - 130, H - 410, 140, 36}, focusedField == PORT, MenuControl::PortField);
    drawButton("CONNECT", cx - 210, H - 490, 200, 50);
    addTarget(MenuControl::Connect, 0, cx - 210, H - 490, 200, 50);
    drawButton("BACK", cx + 10, H - 490, 200, 50);
    addTarget(MenuControl::MultiplayerBack, 0, cx + 10, H - 490, 200, 50);
}

// t is not the row's top edge: the box runs from t - 44 to t + 6, so callers that hold the bottom
// edge y pass y + 44.
void Menu::drawSaveRow(const std::string& path, float t, bool selected) {
    const float cx = static_cast<float>(windowWidth) / 2.0f;
    if (selected)
        drawRect(cx - 240, t - 44, 480, 50, 0.25f, 0.45f, 0.25f, 0.85f);
    else
        drawRect(cx - 240, t - 44, 480, 50, 0.15f, 0.15f, 0.15f, 0.85f);
    // A save's name is its folder's, of any length: what the row cannot hold
    // is cut.
    const std::string name = fitToWidth(saveDisplayName(path), 460, 2, "..");
    if (selected)
        drawText(name, cx - 230, t - 32, 2, 0.3f, 1, 0.3f, 1);
    else
        drawText(name, cx - 230, t - 32, 2, 0.85f, 0.85f, 0.85f, 1);
}

void Menu::drawLoadWorld() {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    const std::string title = "LOAD WORLD";
    drawText(title, cx - textWidth(title, 4) / 2.0f, H - 120, 4, 1, 1, 1, 1);
    const int count = static_cast<int>(saveFiles.size());
    // With no saves there are neither rows nor arrows, but LOAD below is still drawn and can still
    // be pressed.
    if (count == 0) {
        const std::string none = "NO SAVES FOUND";
        drawText(none, cx - textWidth(none, 2) / 2.0f, H - 230, 2, 0.6f, 0.6f, 0.6f, 1);
    } else {
        // Under the title and above LOAD and BACK: a row running under the
        // buttons is not shown.
        const int shown = layMenuSaveRows(menuSaveRowList(cx, H - 194, H - 602), saveScroll, saveFiles.size(),
                                      [&](size_t i, float y) {
                                          // The index into saveFiles, not the place on screen, so
                                          // the highlight and the press stay with the same save
                                          // while the list scrolls.
                                          const int row = static_cast<int>(i);
                                          drawSaveRow(saveFiles[i], y + 44, row == selectedSave);
                                          addTarget(MenuControl::SaveRow, row, cx - 240, y, 480, kMenuSaveRowH);
                                      });
        // The arrows answer a little around their words.
        if (saveScroll > 0) {
            drawText("^ UP", cx + 250, H - 200, 1.5f, 0.8f, 0.8f, 0.8f, 1);
            addTarget(MenuControl::LoadUp, 0, cx + 250, H - 210, 60, 30);
        }
        // With ten saves and seven shown, DOWN appears at scroll 0 to 2 and goes at 3, where 3 + 7
        // reaches the count.
        if (saveScroll + shown < count) {
            drawText("v DOWN", cx + 250, H - 578, 1.5f, 0.8f, 0.8f, 0.8f, 1);
            addTarget(MenuControl::LoadDown, 0, cx + 250, H - 588, 80, 30);
        }
    }
    // Drawn after the rows: where the last row runs under LOAD, the button wins.
    drawButton("LOAD", cx - 210, H - 652, 200, 50);
    addTarget(MenuControl::LoadButton, 0, cx - 210, H - 652, 200, 50);
    drawButton("BACK", cx + 10, H - 652, 200, 50);
    addTarget(MenuControl::LoadBack, 0, cx + 10, H - 652, 200, 50);
}

void Menu::drawHostServer() {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    const std::string title = "HOST SERVER";
    drawText(title, cx - textWidth(title, 4) / 2.0f, H - 120, 4, 1, 1, 1, 1);
    // -1 stands for a new world and an index from 0 up for a save, so no row below can be lit
    // together with this entry.
    const bool newSel = hostSelectedSave == -1;
    if (newSel) {
        drawRect(cx - 240, H - 244, 480, 50, 0.1f, 0.3f, 0.45f, 0.9f);
        drawText("+ NEW WORLD", cx - 230, H - 232, 2, 0.4f, 0.8f, 1, 1);
    } else {
        drawRect(cx - 240, H - 244, 480, 50, 0.08f, 0.1f, 0.18f, 0.9f);
        drawText("+ NEW WORLD", cx - 230, H - 232, 2, 0.7f, 0.8f, 0.8f, 1);
    }
    addTarget(MenuControl::HostNewWorld, 0, cx - 240, H - 244, 480, 50);
    // The list's lower bound is the higher of two: 110 is the top edge of HOST and BACK, and H -
    // 622 leaves exactly the 374 pixels of seven rows. At H = 720 the bound is 110, which leaves
    // 362 pixels and so six rows.
    const int count = static_cast<int>(saveFiles.size());
    // Under "+ NEW WORLD", seven rows at most and none running under HOST
    // and BACK.
    const int shown = layMenuSaveRows(menuSaveRowList(cx, H - 248, std::max(110.0f, H - 622)), hostSaveScroll,
                                  saveFiles.size(), [&](size_t i, float y) {
                                      const int row = static_cast<int>(i);
                                      drawSaveRow(saveFiles[i], y + 44, row == hostSelectedSave);
                                      addTarget(MenuControl::HostRow, row, cx - 240, y, 480, kMenuSaveRowH);
                                  });
    if (hostSaveScroll > 0) {
        drawText("^ UP", cx + 250, H - 254, 1.5f, 0.8f, 0.8f, 0.8f, 1);
        addTarget(MenuControl::HostUp, 0, cx + 250, H - 264, 60, 30);
    }
    if (hostSaveScroll + shown < count) {
        drawText("v DOWN", cx + 250, H - 578, 1.5f, 0.8f, 0.8f, 0.8f, 1);
        addTarget(MenuControl::HostDown, 0, cx + 250, H - 588, 80, 30);
    }
    // Placed from the bottom edge, unlike the load screen's buttons, so they stay in sight in a
    // low window.
    drawButton("HOST", cx - 210, 60, 200, 50);
    addTarget(MenuControl::HostButton, 0, cx - 210, 60, 200, 50);
    drawButton("BACK", cx + 10, 60, 200, 50);
    addTarget(MenuControl::HostBack, 0, cx + 10, 60, 200, 50);
}

// 858 is the height at which nothing needs to scroll: 290 outside the scrolled view plus 568 of
// content. A window 720 high can scroll 138 pixels.
float Menu::settingsScrollMax() const { return windowHeight < 858 ? static_cast<float>(858 - windowHeight) : 0.0f; }

// The reverse of applySetting: a render distance of 13 gives 9 / 36 = 0.25. An unknown s gives 0,
// and a global outside its range puts the slider at its end while the global itself stays as it
// is.
float Menu::settingFromGlobals(int s) const {
    float v = 0.0f;
    switch (s) {
        case G_CHUNK_RADIUS: v = (static_cast<float>(g_renderDist) - 4.0f) / 36.0f; break;
        case G_FOG_START: v = g_fogStartFrac; break;
        case G_FOG_END: v = (g_fogEndFrac - 0.3f) / 0.7f; break;
        case G_SHADOW_SHARP: v = g_shadowSharpness; break;
        case G_SHADOW_INTENSITY: v = g_shadowIntensity; break;
        default: break;
    }
    return std::clamp(v, 0.0f, 1.0f);
}

void Menu::applySetting(int s) const {
    // Keeps the table reads in bounds; -1, which settingsDragSlider uses for no slider, is turned
    // away here too.
    if (s < 0 || s >= SETTINGS_COUNT) return;
    const float shown = kSettingsMin[s] + (kSettingsMax[s] - kSettingsMin[s]) * settings[s];
    switch (s) {
        // Adding 0.5 before the cast rounds to the nearest chunk: a fraction of 0.3 shows 14.8 and
        // stores 15, where the cast alone would store 14.
        case G_CHUNK_RADIUS: g_renderDist = std::clamp(static_cast<int>(0.5f + shown), 4, 40); break;
        case G_FOG_START: g_fogStartFrac = shown; break;
        case G_FOG_END: g_fogEndFrac = shown; break;
        case G_SHADOW_SHARP: g_shadowSharpness = shown; break;
        case G_SHADOW_INTENSITY: g_shadowIntensity = shown; break;
        default: break;
    }
}

// The fractions are read afresh on each opening, so the sliders follow globals changed elsewhere.
// Both drags are cleared so that none carries over from an earlier visit. settingsScroll is kept,
// and drawSettings brings it into range.
void Menu::openSettings() {
    for (int s = 0; s < SETTINGS_COUNT; ++s) settings[s] = settingFromGlobals(s);
    settingsDragSlider = -1;
    scrollbarDragging = false;
    screen = SETTINGS;
}

void Menu::drawSettings() {
    const float W = static_cast<float>(windowWidth), H = static_cast<float>(windowHeight);
    const float cx = W / 2.0f;
    const std::string title = "SETTINGS";
    drawText(title, cx - textWidth(title, 4) / 2.0f, H - 120, 4, 1, 1, 1, 1);
    const float M = settingsScrollMax();
    // A window that has grown since the last frame has a smaller maximum, so the old scroll may
    // now be too large.
    settingsScroll = std::clamp(settingsScroll, 0.0f, M);
    // The view runs from 120 up to H - 170. Below a window height of 290 its height would turn
    // negative, so it stops at 0.
    MenuBatch clip{MenuBatch::ScissorOn, {}, {0, 120, W, std::max(0.0f, H - 290)}};
    frame.push_back(clip);
    layoutRecordClip(true, clip.clip[0], clip.clip[1], clip.clip[2], clip.clip[3]);
    // Controls scrolled under the title or the BACK button cannot be pressed.
    targetClip = true;
    // The same bounds as the batch's clip rectangle; change them together, or presses and drawing
    // will disagree.
    clipBottom = 120;
    clipTop = 120 + std::max(0.0f, H - 290);
    // The content's top edge, level with the view's top at scroll 0 and rising with the scroll. At
    // full scroll in a low window U is 688, which puts the last line at 148, just above the view's
    // lower edge.
    const float U = H - 170 + settingsScroll;
    for (int s = 0; s < SETTINGS_COUNT; ++s)
        drawSlider(settings[s], cx - 250, U - 40 - 80.0f * static_cast<float>(s), 500, kSettingsMin[s],
                   kSettingsMax[s], kSettingsLabels[s], 20 + s);
    drawButton(g_parallax ? "Parallax: ON" : "Parallax: OFF", cx - 150, U - 440, 300, 44);
    addTarget(MenuControl::ParallaxButton, 0, cx - 150, U - 440, 300, 44);
    drawButton(g_vulkanShaders ? "Vulkan Shaders: ON" : "Vulkan Shaders: OFF", cx - 150, U - 500, 300, 44);
    addTarget(MenuControl::VulkanButton, 0, cx - 150, U - 500, 300, 44);
    char buf[96];
    // Shows the stored whole number of chunks, not the slider's fraction; 12 chunks read as 192
    // blocks.
    std::snprintf(buf, sizeof buf, "Render distance: %d chunks (%d blocks)", g_renderDist, 16 * g_renderDist);
    const std::string rd(buf);
    drawText(rd, cx - textWidth(rd, 1.8f) / 2, U - 540, 1.8f, 0.7f, 0.9f, 0.7f, 1);
    // Clipping has to end for the batches, the layout record and the targets before BACK is drawn,
    // since BACK lies at 60 to 110, below the view.
    frame.push_back(MenuBatch{MenuBatch::ScissorOff, {}, {0, 0, 0, 0}});
    layoutRecordClip(false);
    targetClip = false;
    if (M > 0) {
        const float T = H - 290;
        // The thumb is to the track as the view is to the 568 of content: at H = 720, 430 * 430 /
        // 568 is about 326. The floor of 30 keeps it big enough to grab.
        const float G = std::max(30.0f, T * T / 568.0f);
        drawRect(cx + 268, 120, 12, T, 0.15f, 0.15f, 0.15f, 0.7f);
        // The whole track takes the press, not just the thumb.
        addTarget(MenuControl::SettingsScrollbar, 0, cx + 268, 120, 12, T);
        // y grows upward, so scroll 0 puts the thumb at the track's top and M at its bottom. The
        // test M > 0 also keeps this division valid.
        const float ty = 120 + (1.0f - settingsScroll / M) * (T - G);
        if (over(cx + 268, ty, 12, G))
            drawRect(cx + 268, ty, 12, G, 0.75f, 0.85f, 1, 0.95f);
        else
            drawRect(cx + 268, ty, 12, G, 0.5f, 0.65f, 0.8f, 0.95f);
    }
    drawButton("BACK", cx - 100, 60, 200, 50);
    addTarget(MenuControl::SettingsBack, 0, cx - 100, 60, 200, 50);
}
