/*
 * Turns mouse presses and Escape into pause menu actions: opening and closing the menu and its
 * sub-panels, saving, and asking the window to close. A press arrives through the input hook, has
 * the rectangles laid out for the current window, and then goes to the open sub-panel or, when
 * none is open, to the menu's buttons. The open panel is held in global flags that the drawing
 * code reads too. Saving and cursor changes go through g_pauseClickSteps, so a test can swap them.
 */
#include <GLFW/glfw3.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "core/notices.h"
#include "guilds/block_perms.h"
#include "guilds/group_perms.h"
#include "body/camera.h"
#include "ui/pause/graphics_panel.h"
#include "ui/pause/pause_menu.h"
#include "ui/pause/perf_panel.h"
#include "ui/pause/sound_panel.h"
#include "ui/pause/stats_panel.h"
#include "world/world.h"

// Clicks of the pause menu and its sub-panels.

PauseClickSteps g_pauseClickSteps;

namespace {
// The flag is cleared before the cursor step runs, because that step takes no argument and can
// learn the new state only from the globals.
void closePauseMenu() {
    g_pauseMenuOpen = false;
    g_pauseClickSteps.updateCursorMode();
}

// A sub-panel that has never been drawn has no close button; it must not
// hold the pause menu's clicks.
bool drawnOnce(const PmBtn& close) { return close.w > 0 && close.h > 0; }

// Runs the whole save routine (world file and every side-car) and says how it went.
void saveFromMenu(bool newName) {
    std::string* path = g_savePath;
    // An empty path stops a plain save but not a save under a new name, which makes its own path.
    const bool canSave = g_world && g_camera && path && (newName || !path->empty());
    if (!canSave) {
        notifyFront("Nothing to save here.", 2.5f, 1.0f, 0.85f, 0.4f);
        return;
    }
    // The new name is written through the pointer into g_savePath before saving, since saveGame
    // takes no path. Both permission stores are told the new world name at the same point, so they
    // and the save agree on it.
    if (newName) {
        *path = saveAsPath(std::time(nullptr), *path);
        // The world goes on under the new name, and its regions with it.
        GroupPerms::get().continueWorldAs(GroupPerms::worldOf(*path));
        BlockPermManager::get().continueWorldAs(GroupPerms::worldOf(*path));
    }
    if (g_pauseClickSteps.saveGame()) {
        notifyFront("Saved.", 2.5f, 0.4f, 0.9f, 0.5f);
    } else {
        std::fprintf(stderr, "Save failed: could not write %s\n", path->c_str());
        notifyFront("Save failed.", 4.0f, 1.0f, 0.35f, 0.3f);
    }
}
}  // namespace

std::string saveAsPath(std::time_t now, const std::string& currentPath) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "saves/world_%Y%m%d_%H%M%S", &local);
    const std::string base(stamp);
    std::string candidate = base + ".vxl";
    // Another world may already have this name (same second); never write over it.
    std::error_code ec;
    // A candidate equal to currentPath ends the search even if the file exists, so the running
    // world may reuse its own name. With the plain name and "_2" taken by others, n reaches 3 and
    // "_3" is returned. The error_code overload gives false on a failed lookup instead of
    // throwing, which also ends the loop.
    for (int n = 2; candidate != currentPath && std::filesystem::exists(candidate, ec); ++n)
        candidate = base + "_" + std::to_string(n) + ".vxl";
    return candidate;
}

void pauseMenuEscape() {
    if (g_soundMenuOpen) {
        g_soundMenuOpen = false;
    } else if (g_graphicsMenuOpen) {
        g_graphicsMenuOpen = false;
    } else if (g_perfMenuOpen) {
        g_perfMenuOpen = false;
    } else {
        // Only this branch touches the cursor: closing a sub-panel leaves the pause menu open, and
        // with it the need for a free cursor.
        g_pauseMenuOpen = !g_pauseMenuOpen;
        g_pauseClickSteps.updateCursorMode();
    }
}

void layOutPauseMenu(int w, int h) {
    std::vector<float> rects, glyphs;
    // The two lists are thrown away; the call is made for the button rectangles it stores. The
    // cursor at (-1, -1) falls outside the window, so no button counts as hovered.
    buildPauseMenu(w, h, -1, -1, rects, glyphs);
    if (g_soundMenuOpen) buildSoundMenu(w, h, rects, glyphs);
    if (g_graphicsMenuOpen) buildGraphicsMenu(w, h, rects, glyphs);
    if (g_statsMenuOpen) g_statsClose = statsPanelLayout(w, h).close;
    if (g_perfMenuOpen) g_perfClose = perfPanelLayout(w, h).close;
}

bool handlePauseMenuPress(int button, int action, float mx, float my, int w, int h) {
    if (!g_pauseMenuOpen) return false;
    if (button == GLFW_MOUSE_BUTTON_LEFT && action == GLFW_PRESS) {
        layOutPauseMenu(w, h);
        handlePauseMenuClick(mx, my);
    }
    return true;
}

void handlePauseMenuClick(float mx, float my) {
    if (g_soundMenuOpen) {
        handleSoundMenuClick(mx, my);
        return;
    }
    if (g_graphicsMenuOpen) {
        handleGraphicsMenuClick(mx, my);
        return;
    }
    if (g_statsMenuOpen) {
        // A close rectangle without size could not be hit, and returning here would leave the
        // player stuck. The flag is dropped instead and the same press goes on to the checks
        // below.
        if (drawnOnce(g_statsClose)) {
            if (g_statsClose.contains(mx, my)) g_statsMenuOpen = false;
            return;
        }
        g_statsMenuOpen = false;
    }
    if (g_perfMenuOpen) {
        if (drawnOnce(g_perfClose)) {
            if (g_perfClose.contains(mx, my)) g_perfMenuOpen = false;
            return;
        }
        g_perfMenuOpen = false;
    }
    // No sub-panel flag is still set here: each open panel above has either taken the press and
    // returned or been closed.
    if (pm_btnResume.contains(mx, my)) {
        closePauseMenu();
    } else if (pm_btnSave.contains(mx, my)) {
        saveFromMenu(false);
        closePauseMenu();
    } else if (pm_btnSaveAs.contains(mx, my)) {
        saveFromMenu(true);
        closePauseMenu();
    } else if (pm_btnSound.contains(mx, my)) {
        g_soundMenuOpen = true;
        g_graphicsMenuOpen = false;
    } else if (pm_btnGraphics.contains(mx, my)) {
        g_graphicsMenuOpen = true;
        g_soundMenuOpen = g_statsMenuOpen = false;
    } else if (pm_btnStats.contains(mx, my)) {
        g_statsMenuOpen = true;
        g_soundMenuOpen = g_graphicsMenuOpen = g_perfMenuOpen = false;
    } else if (pm_btnPerf.contains(mx, my)) {
        g_perfMenuOpen = true;
        g_soundMenuOpen = g_graphicsMenuOpen = g_statsMenuOpen = false;
    } else if (pm_btnQuit.contains(mx, my)) {
        // This only sets GLFW's close flag. The pause menu stays open, and the loop that polls the
        // flag ends the game.
        if (g_window) glfwSetWindowShouldClose(g_window, 1);
    } else {
        // A press beside the buttons, even on the menu's own window, resumes the game.
        g_soundMenuOpen = g_graphicsMenuOpen = g_statsMenuOpen = g_perfMenuOpen = false;
        closePauseMenu();
    }
}

void installPauseMenu() {
    g_inputHooks.pauseMenuPress = handlePauseMenuPress;
    g_inputHooks.pauseMenuEscape = pauseMenuEscape;
}
