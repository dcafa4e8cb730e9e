#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/panel_flags.h"
#include "input/cursor_mode.h"
#include "kit/overlay.h"
#include "world/save_all.h"

// The in-game pause menu: eight buttons (resume, save, save as, sound,
// graphics, stats, benchmark, quit) over a dimmed screen.
//
// Per frame while g_pauseMenuOpen: drawPauseMenu(w, h), then each open
// sub-panel (drawSoundMenu, drawGraphicsMenu, ...). Every left press while
// g_pauseMenuOpen goes to handlePauseMenuClick; nothing below the menu sees it.


// Button rectangles of the last drawn frame (zero before the first draw).
extern PmBtn pm_btnResume, pm_btnSave, pm_btnSaveAs, pm_btnSound, pm_btnGraphics, pm_btnStats, pm_btnPerf,
    pm_btnQuit;
// Close buttons of the statistics and benchmark panels, written by those panels.
extern PmBtn g_statsClose, g_perfClose;

// Appends the pause menu for a w x h window to the two lists and stores the
// button rectangles. The cursor is in window pixels, y from the top.
void buildPauseMenu(int w, int h, double cursorX, double cursorYTop, std::vector<float>& rects,
                    std::vector<float>& glyphs);
// Builds with the current cursor and flushes once.
void drawPauseMenu(int w, int h);


// SAVE and SAVE AS run the game's save routine (saveRunningGame on g_savePath) and
// tell the player "Saved." or "Save failed."; QUIT asks g_window to close.

// Handles one press of the pause menu at (mx, my), y from the bottom of a
// w x h window. Only the left button's press acts, on the menu and its open
// sub-panel laid out for that window first (a press before a panel's first
// frame is not lost); returns true when the pause menu was open (the event is
// then consumed whatever it was).
bool handlePauseMenuPress(int button, int action, float mx, float my, int w, int h);
// Lays out the pause menu and its open sub-panel for a w x h
// window, recording their rectangles as the next frame will draw them.
void layOutPauseMenu(int w, int h);
// The left press itself: the open sub-panel first, else the eight buttons.
void handlePauseMenuClick(float mx, float my);

// What the clicks call, the game's own by default: the cursor freed or
// captured again when the pause menu opens or closes, and the save SAVE and
// SAVE AS run. Tests count the calls and watch the saves here, and restore
// them with `g_pauseClickSteps = PauseClickSteps{};`.
struct PauseClickSteps {
    std::function<void()> updateCursorMode = ::updateCursorMode;
    std::function<bool()> saveGame = saveRunningGame;  // SAVE and SAVE AS
};
extern PauseClickSteps g_pauseClickSteps;
// Escape in the game when no other panel claims it: closes an open sound,
// graphics or benchmark panel (in that order), else opens or closes the pause
// menu. An open statistics panel stays open.
void pauseMenuEscape();
// The SAVE AS name: "saves/world_%Y%m%d_%H%M%S.vxl" from the given local time,
// with "_2", "_3", ... before ".vxl" when another file already has the name.
std::string saveAsPath(std::time_t now, const std::string& currentPath);

// Hands the game's presses while the menu is open, and Escape when no other
// panel claims it, to the menu (the input hook slots).
void installPauseMenu();
