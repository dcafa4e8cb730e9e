// The open panels' turn at a key event, in their priority order. A panel
// whose own key handler is not installed still claims its keys, and Escape
// closes it, so no panel can hold the player.
#include "input/panel_keys.h"

#include <GLFW/glfw3.h>

#include "core/game_globals.h"
#include "input/console.h"
#include "input/cursor_mode.h"
#include "core/input_hooks.h"
#include "core/screen_stack.h"
#include "input/panel_state.h"
#include "edit/interact_hooks.h"
#include "items/inventory.h"
#include "items/player_inventory.h"

namespace {

bool pressOrRepeat(int action) { return action == GLFW_PRESS || action == GLFW_REPEAT; }

// A flag panel: its handler decides; without one, Escape closes it.
bool flagPanel(ScreenFlag& flag, const InputHooks::KeyHandler& h, int key, int action, int mods) {
    if (!flag) return false;
    if (h) return h(key, action, mods);
    if (pressOrRepeat(action) && key == GLFW_KEY_ESCAPE) {
        flag = false;
        updateCursorMode();
    }
    return true;
}

// A circuitry screen: open on the screen stack, its keys through its hook.
bool hookPanel(ScreenId screen, const InputHooks::KeyHandler& h, int key, int action, int mods) {
    if (!screenStack().isOpen(screen)) return false;
    return h(key, action, mods);
}

}  // namespace

bool panelKeys(int key, int scancode, int action, int mods) {
    const InputHooks& h = g_inputHooks;
    if (flagPanel(g_oracleOpen, h.oracleKeys, key, action, mods)) return true;
    if (flagPanel(g_billboardOpen, h.billboardKeys, key, action, mods)) return true;
    if (flagPanel(g_dioramaOpen, h.dioramaKeys, key, action, mods)) return true;
    if (flagPanel(g_bookOpen, h.bookKeys, key, action, mods)) return true;
    if (flagPanel(g_renameCompanionOpen, h.renameCompanionKeys, key, action, mods)) return true;
    if (flagPanel(g_actionBlockOpen, h.actionBlockKeys, key, action, mods)) return true;
    if (g_guildCreateOpen) {
        if (h.guildCreateKeys) return h.guildCreateKeys(key, action, mods);
        if (pressOrRepeat(action) && key == GLFW_KEY_ESCAPE) {
            g_guildCreateOpen = false;
            g_guildCreateEditing = false;
            updateCursorMode();
        }
        return true;
    }
    if (flagPanel(g_nbtOpen, h.npcEditorKeys, key, action, mods)) return true;
    if (g_dialogueOpen) {
        // Escape always; other keys only while the question is being typed.
        if (h.dialogueKeys) {
            if (key == GLFW_KEY_ESCAPE || g_dialogueEditing) return h.dialogueKeys(key, action, mods);
        } else if (key == GLFW_KEY_ESCAPE) {
            if (pressOrRepeat(action)) {
                if (g_dialogueEditing) {
                    g_dialogueEditing = false;
                } else {
                    g_dialogueOpen = false;
                    updateCursorMode();
                }
            }
            return true;
        } else if (g_dialogueEditing) {
            return true;
        }
    }
    if (g_consoleOpen) {
        consoleKey(key, action);
        return true;
    }
    // The bag screen's fields and the bank amount let keys they do not use go on.
    if (((g_playerInv && g_playerInv->open) || g_bankOpen) && h.bagFieldKeys(key, action, mods))
        return true;
    if (hookPanel(ScreenId::BlueprintEditor, h.blueprintPickerKeys, key, action, mods)) return true;
    if (hookPanel(ScreenId::ScriptEditor, h.scriptEditorKeys, key, action, mods)) return true;
    if (hookPanel(ScreenId::Terminal, h.terminalKeys, key, action, mods)) return true;
    if (g_inventory && g_inventory->creativeOpen) {
        if (pressOrRepeat(action)) {
            g_interactHooks.creativeInput(CreativeEvent::keyEvent(key, scancode, action), *g_inventory);
            if (key == GLFW_KEY_ESCAPE || key == GLFW_KEY_F3 || key == GLFW_KEY_F11) updateCursorMode();
        }
        return true;
    }
    return false;
}
