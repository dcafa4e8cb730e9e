#include "input/key_dispatch.h"

#include <GLFW/glfw3.h>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "body/camera.h"
#include "input/chat_line.h"
#include "input/console.h"
#include "input/cursor_mode.h"
#include "input/game_mode.h"
#include "core/input_hooks.h"
#include "core/screen_stack.h"
#include "input/panel_keys.h"
#include "input/panel_state.h"
#include "input/text_entry.h"
#include "items/inventory.h"
#include "items/player_inventory.h"

namespace {

// Quick hotkeys while nothing is being typed; true when the key was claimed.
bool quickHotkey(int key) {
    const InputHooks& h = g_inputHooks;
    switch (key) {
        case GLFW_KEY_M:
            if (!g_camera) return false;
            g_mapOpen = !g_mapOpen;
            if (g_mapOpen) {
                g_mapDirty = true;
                g_mapCenter = glm::vec2(g_camera->position.x, g_camera->position.z);
            }
            updateCursorMode();
            return true;
        case GLFW_KEY_F:
            // With the bag open the hands are in it: F reaches no pocket.
            if (!(g_playerInv && g_playerInv->open)) h.pickpocket();
            return true;
        case GLFW_KEY_F3:
        case GLFW_KEY_SLASH:
            // Every player opens it: the chat, party and home commands are
            // everyone's, and each moderator command keeps its own gate.
            toggleConsole();
            return true;
        case GLFW_KEY_ENTER:
            if (!g_arcadeActive) {
                g_chatOpen = true;
                g_chatLine.clear();
                updateCursorMode();
            }
            return true;
        default:
            return false;
    }
}

// A placed camera's view, and the flying camera drone's, is drawn instead of
// the world and every screen: a key that would open a screen (or use what the
// unseen crosshair is on) would open it behind the view, so the view swallows
// it. F1 and F9 open their screens in any state; the others only where they
// are hotkeys at all, not while a line is typed. Escape goes on: it leaves
// the view (the drone lands). The drone steers with the movement keys, held,
// and none of these.
bool cameraViewHidesKey(int key, bool typing) {
    if (!g_inputHooks.placedCameraView() && !g_inputHooks.droneFlying()) return false;
    switch (key) {
        case GLFW_KEY_F1:
        case GLFW_KEY_F9:
            return true;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_M:
        case GLFW_KEY_F3:
        case GLFW_KEY_SLASH:
        case GLFW_KEY_Z:
        case GLFW_KEY_Q:
        case GLFW_KEY_C:
        case GLFW_KEY_L:
        case GLFW_KEY_T:
        case GLFW_KEY_I:
        case GLFW_KEY_E:
        case GLFW_KEY_F2:
            return !typing && !g_chatOpen;
        default:
            return false;
    }
}

// The cascade itself; true when an open screen or text field took the key,
// so it must not also act in play.
bool screenTookKey(int key, int scancode, int action, int mods) {
    const InputHooks& h = g_inputHooks;
    const bool press = action == GLFW_PRESS;
    const bool typing = typingFieldOpen();
    keyEventForTyping();

    // 0. Looking through a placed camera or the drone, the hotkeys of the
    // screens the view hides.
    if (press && cameraViewHidesKey(key, typing)) return true;
    // 1. The emote wheel.
    if (key == GLFW_KEY_Z && press && !g_nbtOpen && !g_consoleOpen && !screenStack().isOpen(ScreenId::Character) &&
        !typing && !g_chatOpen) {
        g_emoteWheelOpen = !g_emoteWheelOpen;
        g_emoteHovered = -1;
        updateCursorMode();
        return false;
    }
    // 2, 3. Keys that act and let the event go on; not while a line is typed.
    if (key == GLFW_KEY_G && press && !typing && !g_chatOpen) h.alignmentAbility();
    if ((key == GLFW_KEY_F6 || key == GLFW_KEY_F7 || key == GLFW_KEY_F8) && press && !typing && !g_chatOpen)
        h.constructKey(key);
    // 4, 5. The roster and the guide, in any state.
    if (key == GLFW_KEY_F1 && press) {
        g_rosterOpen = !g_rosterOpen;
        updateCursorMode();
        return false;
    }
    if (key == GLFW_KEY_ESCAPE && press && g_guideOpen) {
        g_guideOpen = false;
        updateCursorMode();
        return false;
    }
    if (key == GLFW_KEY_F9 && press) {
        g_guideOpen = !g_guideOpen;
        updateCursorMode();
        return false;
    }
    // 6. Tab: the chat mode, a panel's own Tab, or the game mode. A field
    // being typed in keeps it (the creative palette's search aside, which
    // the mode change closes).
    if (key == GLFW_KEY_TAB && press) {
        if (g_chatOpen) {
            g_chatMode = (g_chatMode + 1) % 4;
            return true;
        }
        const bool creative = g_inventory && g_inventory->creativeOpen;
        if (!(g_nbtOpen || (typing && !creative))) {
            cycleGameMode();
            return false;
        }
    }
    // 7. The chat line takes everything while open.
    if (g_chatOpen) {
        chatLineKey(key, action);
        return true;
    }
    // 8. Quick hotkeys.
    if (press && !typing && quickHotkey(key)) return false;
    // 9. A running arcade game takes every press.
    if (g_arcadeActive && press) {
        if (key == GLFW_KEY_ESCAPE || key == GLFW_KEY_E) {
            h.stopArcade(g_arcadePos);
            g_arcadeActive = false;
            notifyFront("Arcade: game ended.", 1.5f, 0.8f, 0.8f, 0.8f);
        }
        return true;
    }
    // 10. Open text fields and panels.
    if (panelKeys(key, scancode, action, mods)) return true;
    // 11. Screen hotkeys and the Escape cascade.
    if (press) screenHotkey(key);
    return false;
}

}  // namespace

void keyCallback(GLFWwindow*, int key, int scancode, int action, int mods) {
    if (!g_inventory) return;
    const bool taken = screenTookKey(key, scancode, action, mods);
    // F5 steps the view at the next frame; counted here so a tap released
    // before that frame still counts. An F5 a screen took (the script editor
    // runs its program with it) is marked, so the frame's poll of the held
    // key does not turn the view either.
    if (key == GLFW_KEY_F5 && action == GLFW_PRESS && g_camera) {
        if (taken)
            g_camera->f5Taken = true;
        else
            ++g_camera->f5Presses;
    }
}
