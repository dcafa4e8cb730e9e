#include "input/game_mode.h"

#include "core/game_globals.h"
#include "core/notices.h"
#include "input/camera.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "input/privileges.h"
#include "items/inventory.h"
#include "world/world.h"

void cycleGameMode() {
    // Creative fills the hotbar for free: a joined player needs the same
    // standing as for the console's game-mode command.
    if (!privileged()) return;
    if (g_naviMode) {
        g_naviMode = false;
        if (g_camera) {
            // g_naviBodyPos holds the eye (the camera flew when it was stored).
            g_camera->position = g_naviBodyPos;
            g_camera->setWalking(true, g_world);
        }
        if (g_inventory && g_inventory->creativeOpen) {
            g_inventory->creativeOpen = false;
            updateCursorMode();
        }
        g_gameMode = "survival";
        notifyBack("Game mode: SURVIVAL", 3.0f, 0.5f, 1.0f, 0.4f);
    } else if (g_gameMode == "creative") {
        g_naviMode = true;
        g_gameMode = "navi";
        if (g_camera) {
            g_camera->setWalking(false, g_world);
            g_naviBodyPos = g_camera->position;
        }
        if (g_inventory) g_inventory->creativeOpen = false;
        notifyBack("Game mode: NAVIGATOR  (Navi cam - float freely, interact)", 4.0f, 0.3f, 0.9f, 1.0f);
    } else {
        g_gameMode = "creative";
        if (g_inventory) g_inventory->creativeOpen = false;
        if (g_camera) g_camera->setWalking(false, g_world);
        notifyBack("Game mode: CREATIVE", 3.0f, 0.4f, 0.85f, 1.0f);
    }
}
