#include "input/key_dispatch.h"

#include <GLFW/glfw3.h>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "input/body/camera.h"
#include "input/chat_line.h"
#include "input/console.h"
#include "input/cursor_mode.h"
#include "input/game_mode.h"
#include "core/input_hooks.h"
#include "input/hook_answer.h"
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
            if (h.pickpocket && !(g_playerInv && g_playerInv->open)) h.pickpocket();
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

}  // namespace

void keyCallback(GLFWwindow*, int key, int scancode, int action, int mods) {
    if (!g_inventory) return;
    const InputHooks& h = g_inputHooks;
    const bool press = action == GLFW_PRESS;
    const bool typing = typingFieldOpen();
    keyEventForTyping();

    // 1. The emote wheel.
    if (key == GLFW_KEY_Z && press && !g_nbtOpen && !g_consoleOpen && !hookSaysYes(h.characterOpen) && !typing &&
        !g_chatOpen) {
        g_emoteWheelOpen = !g_emoteWheelOpen;
        g_emoteHovered = -1;
        updateCursorMode();
        return;
    }
    // 2, 3. Keys that act and let the event go on.
    if (key == GLFW_KEY_G && press && !typing && !g_chatOpen && h.alignmentAbility) h.alignmentAbility();
    if ((key == GLFW_KEY_F6 || key == GLFW_KEY_F7 || key == GLFW_KEY_F8) && press && h.constructKey) h.constructKey(key);
    // F5 steps the view at the next frame; counted here so a tap released
    // before that frame still counts.
    if (key == GLFW_KEY_F5 && press && g_camera) ++g_camera->f5Presses;
    // 4, 5. The roster and the guide, in any state.
    if (key == GLFW_KEY_F1 && press) {
        g_rosterOpen = !g_rosterOpen;
        updateCursorMode();
        return;
    }
    if (key == GLFW_KEY_ESCAPE && press && g_guideOpen) {
        g_guideOpen = false;
        updateCursorMode();
        return;
    }
    if (key == GLFW_KEY_F9 && press) {
        g_guideOpen = !g_guideOpen;
        updateCursorMode();
        return;
    }
    // 6. Tab: the chat mode, a panel's own Tab, or the game mode.
    if (key == GLFW_KEY_TAB && press) {
        if (g_chatOpen) {
            g_chatMode = (g_chatMode + 1) % 4;
            return;
        }
        if (!(g_nbtOpen || g_consoleOpen || g_billboardOpen || g_actionBlockOpen || g_dioramaOpen)) {
            cycleGameMode();
            return;
        }
    }
    // 7. The chat line takes everything while open.
    if (g_chatOpen) {
        chatLineKey(key, action);
        return;
    }
    // 8. Quick hotkeys.
    if (press && !typing && quickHotkey(key)) return;
    // 9. A running arcade game takes every press.
    if (g_arcadeActive && press) {
        if (key == GLFW_KEY_ESCAPE || key == GLFW_KEY_E) {
            if (h.stopArcade) h.stopArcade(g_arcadePos);
            g_arcadeActive = false;
            notifyFront("Arcade: game ended.", 1.5f, 0.8f, 0.8f, 0.8f);
        }
        return;
    }
    // 10. Open text fields and panels.
    if (panelKeys(key, scancode, action, mods)) return;
    // 11. Screen hotkeys and the Escape cascade.
    if (press) screenHotkey(key);
}
