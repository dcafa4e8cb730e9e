/*
 * Switches between the three game modes, keeping the mode's name, the navigator flag, the camera's
 * walking state and the creative palette in step. Tab's cycle checks the privilege and then calls
 * the same enter functions that the console uses.
 */
#include "input/game_mode.h"

#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "input/privileges.h"
#include "items/inventory.h"
#include "world/world.h"

namespace {
void leaveNavigator() {
    if (!g_naviMode) return;
    g_naviMode = false;
    // g_naviBodyPos holds the eye (the camera flew when it was stored).
    if (g_camera) g_camera->position = g_naviBodyPos;
}
}  // namespace

void enterSurvivalMode() {
    // Goes first, so the stored eye position is put back while the camera still flies; only then
    // does setWalking change the state.
    leaveNavigator();
    if (g_camera) g_camera->setWalking(true, g_world);
    if (g_inventory && g_inventory->creativeOpen) {
        g_inventory->creativeOpen = false;
        updateCursorMode();
    }
    g_gameMode = "survival";
}

void enterCreativeMode() {
    leaveNavigator();
    g_gameMode = "creative";
    if (g_inventory) g_inventory->creativeOpen = false;
    if (g_camera) g_camera->setWalking(false, g_world);
}

void enterNavigatorMode() {
    // Entering again while already in the navigator keeps the stored body position; otherwise the
    // body would jump to wherever the camera had floated.
    if (!g_naviMode && g_camera) {
        // Flying starts before the position is stored, because leaveNavigator expects an eye
        // position.
        g_camera->setWalking(false, g_world);
        g_naviBodyPos = g_camera->position;
    }
    g_naviMode = true;
    g_gameMode = "navi";
    if (g_inventory) g_inventory->creativeOpen = false;
}

void cycleGameMode() {
    // Creative fills the hotbar for free: a joined player needs the same
    // standing as for the console's game-mode command.
    if (!privileged()) return;
    if (g_naviMode) {
        enterSurvivalMode();
        notifyBack("Game mode: SURVIVAL", 3.0f, 0.5f, 1.0f, 0.4f);
    } else if (g_gameMode == "creative") {
        enterNavigatorMode();
        notifyBack("Game mode: NAVIGATOR  (Navi cam - float freely, interact)", 4.0f, 0.3f, 0.9f, 1.0f);
    } else {
        enterCreativeMode();
        notifyBack("Game mode: CREATIVE", 3.0f, 0.4f, 0.85f, 1.0f);
    }
}
