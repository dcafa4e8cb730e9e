// The screen hotkeys and the Escape cascade (a press that no panel claimed).
#include <GLFW/glfw3.h>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/panel_flags.h"
#include "input/cursor_mode.h"
#include "core/input_hooks.h"
#include "core/screen_stack.h"
#include "input/panel_keys.h"
#include "input/panel_state.h"
#include "input/privileges.h"
#include "input/screen_hotkey_steps.h"
#include "input/text_entry.h"
#include "net/trade/trade_offer.h"
#include "input/trade/live_trade.h"
#include "edit/interact_hooks.h"
#include "items/inventory.h"
#include "items/player_inventory.h"
#include "net/network.h"
#include "npc/companions/pet_battle_state.h"

namespace {

bool characterScreenExists() {
    const InputHooks& h = g_inputHooks;
    return h.openCharacter && h.closeCharacter;
}

// C and L: open on the tab, or close when already open on it.
void characterTabKey(int tab) {
    const InputHooks& h = g_inputHooks;
    if (!characterScreenExists()) return;
    const bool open = screenStack().isOpen(ScreenId::Character);
    if (open && h.characterTab() == tab)
        h.closeCharacter(true);
    else
        h.openCharacter(tab);
    updateCursorMode();
}

void creativeKey() {
    if (!g_inventory) return;
    const Network& net = Network::get();
    const bool allowed = g_gameMode == "creative" || net.isHosting() || !net.isJoined() ||
                         localRole() >= ROLE_MODERATOR;
    if (!allowed) return;
    const InputHooks& h = g_inputHooks;
    if (screenStack().isOpen(ScreenId::Character) && h.closeCharacter) h.closeCharacter(true);
    // A closing screen hands the held stack back.
    g_interactHooks.creativeInput(CreativeEvent::of(CreativeEvent::Kind::Toggle), *g_inventory);
    if (g_inventory->creativeOpen) dropCharOfOpeningKey();  // the I is no search text
    updateCursorMode();
}

bool printableKey(int key) { return key >= 32 && key <= 126; }
bool digitKey(int key) { return key >= GLFW_KEY_0 && key <= GLFW_KEY_9; }

}  // namespace

bool bagFieldTakesKey(int key) {
    if (g_playerInv && g_playerInv->open) {
        const PlayerInventory& inv = *g_playerInv;
        if (inv.exchangeOpen && inv.focusedField == 1 && printableKey(key)) return true;
        if (inv.exchangeOpen && (inv.focusedField == 2 || inv.focusedField == 3) && digitKey(key)) return true;
        if (!inv.exchangeOpen && inv.focusedField == 2 && digitKey(key)) return true;
    }
    return g_bankOpen && digitKey(key);
}

void escapeCascade() {
    const InputHooks& h = g_inputHooks;
    auto close = [](auto& flag) {
        flag = false;
        updateCursorMode();
    };
    if (g_companionPickerOpen) return;  // a starting companion must be chosen
    if (g_builderPanelOpen) {
        g_builderPanelNPC = 0;
        return close(g_builderPanelOpen);
    }
    if (g_guildCreateOpen) {
        g_guildCreateEditing = false;
        return close(g_guildCreateOpen);
    }
    if (g_guildHQOpen) return close(g_guildHQOpen);
    if (g_tradeAskOpen) {
        declineTradeAsk(liveTradeContext());
        return;
    }
    if (g_tradeOpen) {
        // The partner's window closes with this one.
        closeTradeAndTell(liveTradeContext());
        return;
    }
    if (g_playerActionOpen) return close(g_playerActionOpen);
    if (g_mapOpen) return close(g_mapOpen);
    if (h.droneFlying()) {
        h.landDrone();
        return;
    }
    if (g_oracleOpen) return close(g_oracleOpen);
    if (g_bankOpen) return close(g_bankOpen);
    if (g_petBattleOpen) {
        // The bag's footer offers Escape to close it: the bag goes first,
        // and only a second Escape leaves the battle.
        if (g_battleBagOpen) {
            g_battleBagOpen = false;
            return;
        }
        return close(g_petBattleOpen);
    }
    if (g_npcMenuOpen) return close(g_npcMenuOpen);
    if (g_npcInspectOpen) return close(g_npcInspectOpen);
    // The quest panel closes as its CLOSE button does, not behind the pause menu.
    if (g_questPanelOpen) return close(g_questPanelOpen);
    if (g_dialogueOpen) return close(g_dialogueOpen);
    if (h.placedCameraView()) {
        h.closePlacedCameraView();
        return updateCursorMode();
    }
    if (screenStack().isOpen(ScreenId::Peripheral)) {
        h.closePeripheral();
        return updateCursorMode();
    }
    if (g_playerInv && g_playerInv->open) {
        g_playerInv->returnCursor();
        return close(g_playerInv->open);  // station flags stay
    }
    if (screenStack().isOpen(ScreenId::Character)) {
        if (h.closeCharacter) h.closeCharacter(false);
        return updateCursorMode();
    }
    if (g_inventory && g_inventory->creativeOpen) return close(g_inventory->creativeOpen);
    // The emote wheel and the skin editor close as Z and F2 close them, not
    // behind the pause menu; the wheel is drawn over the editor.
    if (g_emoteWheelOpen) {
        g_emoteHovered = -1;
        return close(g_emoteWheelOpen);
    }
    if (g_skinEditorOpen) return close(g_skinEditorOpen);
    // The pause menu's sub-panels close back to it; otherwise it flips.
    h.pauseMenuEscape();
}

void screenHotkey(int key) {
    const InputHooks& h = g_inputHooks;
    if (bagFieldTakesKey(key)) return;
    switch (key) {
        case GLFW_KEY_Q:
            if (characterScreenExists()) {
                if (screenStack().isOpen(ScreenId::Character))
                    h.closeCharacter(true);
                else
                    h.openCharacter(0);
                updateCursorMode();
            }
            return;
        case GLFW_KEY_C:
            return characterTabKey(7);
        case GLFW_KEY_L:
            return characterTabKey(4);
        case GLFW_KEY_T:
            if (g_playerInv) {
                g_playerInv->toggleFromKeyboard();
                updateCursorMode();
            }
            return;
        case GLFW_KEY_I:
            return creativeKey();
        case GLFW_KEY_E:
            g_screenHotkeySteps.interact();
            return;
        case GLFW_KEY_ESCAPE:
            return escapeCascade();
        case GLFW_KEY_F2:
            g_skinEditorOpen = !g_skinEditorOpen;
            updateCursorMode();
            return;
        default:
            if (key >= GLFW_KEY_1 && key <= GLFW_KEY_9 && g_inventory) g_inventory->selected = key - GLFW_KEY_1;
            return;
    }
}
