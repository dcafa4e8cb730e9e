/*
 * Decides whether the pointer belongs to the panels or to mouse look. anyPanelOpen gathers the
 * answer from the screen stack, the inventories, the player and the panel flags, and
 * updateCursorMode brings the window in line with it. The flags must therefore be changed before
 * updateCursorMode is called.
 */
#include "input/cursor_mode.h"

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/panel_flags.h"
#include "body/camera.h"
#include "core/screen_stack.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "net/trade/trade_state.h"
#include "items/inventory.h"
#include "items/player.h"
#include "items/player_inventory.h"

namespace {
bool s_branchWaiting = false;  // as of the last followBranchChoice
}  // namespace

bool anyPanelOpen() {
    if (g_inventory && g_inventory->creativeOpen) return true;
    if (screenStack().isOpen(ScreenId::Character)) return true;
    if (g_player && g_player->branchChoicePending()) return true;  // the branch chooser wants the pointer
    if (g_playerInv && g_playerInv->open) return true;
    const ScreenStack& screens = screenStack();
    if (screens.isOpen(ScreenId::Terminal) || screens.isOpen(ScreenId::Peripheral) ||
        screens.isOpen(ScreenId::ScriptEditor))
        return true;
    return g_pauseMenuOpen || g_consoleOpen || g_nbtOpen || g_emoteWheelOpen || g_npcMenuOpen || g_dialogueOpen ||
           g_npcInspectOpen || g_questPanelOpen || g_petBattleOpen || g_companionPickerOpen || g_companionPanelOpen ||
           g_builderPanelOpen || g_bankOpen || g_mapOpen || g_playerActionOpen || g_tradeOpen || g_tradeAskOpen || g_guildHQOpen ||
           g_guildCreateOpen || g_skinEditorOpen || g_billboardOpen || g_actionBlockOpen || g_dioramaOpen ||
           g_oracleOpen || g_bookOpen || g_guideOpen || g_renameCompanionOpen;
}

void updateCursorMode() {
    if (!g_window || !g_inventory || !g_camera) return;
    InputSeam& seam = inputSeam();
    const bool captured = seam.cursorCaptured();
    if (anyPanelOpen()) {
        // Only a change from captured to free restores the stored position. A second panel opened
        // over the first finds the cursor free already, and the pointer stays where it is.
        if (captured) {
            seam.setCursorCaptured(false);
            seam.setCursorPos(g_lastCursorX, g_lastCursorY);
            // The window reports no move for a warp of its own: the pointer
            // stands where it was put, and presses count from there.
            g_mouseX = g_lastCursorX;
            g_mouseY = g_lastCursorY;
        }
    } else {
        if (!captured) {
            // Read before the capture, while the window still reports the free pointer's place;
            // the next panel to open puts the pointer back there.
            seam.cursorPos(g_lastCursorX, g_lastCursorY);
            seam.setCursorCaptured(true);
        }
        g_cursorIcon = 0;
    }
    g_camera->firstMouse = true;
}

void followBranchChoice() {
    const bool waiting = g_player && g_player->branchChoicePending();
    // Acts only on a change. updateCursorMode sets firstMouse on every call, so calling it each
    // frame would keep mouse look from turning the view.
    if (waiting == s_branchWaiting) return;
    s_branchWaiting = waiting;
    updateCursorMode();
}
