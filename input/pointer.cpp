// Pointer and wheel routing of the running game.
#include "input/pointer.h"

#include <algorithm>
#include <cmath>

#include "core/frame_state.h"
#include "core/game_globals.h"
#include "core/panel_flags.h"
#include "body/camera.h"
#include "core/input_hooks.h"
#include "core/screen_stack.h"
#include "body/input_seam.h"
#include "input/console.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "edit/interact_hooks.h"
#include "items/inventory.h"
#include "items/exchange/ge_input.h"
#include "items/player_inventory.h"

namespace {

// The drone's own first-sample memory lasts the whole run: only its very
// first flight skips a sample.
bool s_ccFirst = true;
double s_ccLastX = 0.0, s_ccLastY = 0.0;

bool droneLook(double x, double y) {
    float* yaw = nullptr;
    float* pitch = nullptr;
    if (!g_inputHooks.droneAngles(yaw, pitch) || !yaw || !pitch) return false;
    if (s_ccFirst) {
        s_ccFirst = false;
    } else {
        constexpr double RAD_PER_PIXEL = 0.0017453292;  // 0.1 degree
        *yaw += static_cast<float>((x - s_ccLastX) * RAD_PER_PIXEL);
        *pitch = std::clamp(static_cast<float>(*pitch + (s_ccLastY - y) * RAD_PER_PIXEL), -1.553343f, 1.553343f);
    }
    s_ccLastX = x;
    s_ccLastY = y;
    return true;
}

void cursorCopies(double x, double y, int H) {
    g_inputHooks.characterCursor(x, y);
    if (g_playerInv) g_inputHooks.merchantListDrag(*g_playerInv, y, H);
}

}  // namespace

void mouseLook(Camera& cam, double x, double y) {
    if (cam.firstMouse) {
        cam.firstMouse = false;
        cam.lastX = x;
        cam.lastY = y;
        return;
    }
    cam.setLook(cam.yaw + static_cast<float>((x - cam.lastX) * cam.mouseSensitivity),
                static_cast<float>(cam.pitch + (cam.lastY - y) * cam.mouseSensitivity));
    cam.lastX = x;
    cam.lastY = y;
}

void mouseCallback(GLFWwindow*, double x, double y) {
    g_mouseX = x;
    g_mouseY = y;
    int W = 0, H = 0;
    inputSeam().framebufferSize(W, H);
    if (g_skinEditorOpen) g_inputHooks.skinEditorPointer(x, y, W, H);

    const bool screenOpen = (g_inventory && g_inventory->creativeOpen) || screenStack().isOpen(ScreenId::Character) ||
                            (g_playerInv && g_playerInv->open) || screenStack().isOpen(ScreenId::Terminal) ||
                            g_pauseMenuOpen;
    if (droneLook(x, y)) return;
    // A panel that frees the pointer (the starting-companion picker, an NPC's
    // menu, ...) wants it for clicking: its travel must not turn the view
    // behind the panel, or a new game starts facing wherever the picker's
    // CONFIRM happened to be.
    if (!screenOpen && g_camera && !anyPanelOpen()) mouseLook(*g_camera, x, y);
    cursorCopies(x, y, H);
}

void scrollCallback(GLFWwindow*, double, double d) {
    const InputHooks& h = g_inputHooks;
    const int step = d < 0 ? 1 : -1;  // one row down for wheel down
    // The console stands in front of every other screen and takes its keys:
    // it takes the wheel too, three rows a notch (wheel up reads back).
    if (g_consoleOpen) {
        scrollConsole(-3 * step);
        return;
    }
    if (screenStack().isOpen(ScreenId::Character)) {
        if (h.characterTab() == 4) h.scrollQuestLog(step);
        return;
    }
    if (g_statsMenuOpen) {
        g_statsScrollY -= static_cast<float>(22.0 * d);
        return;
    }
    if (g_skinEditorOpen) {
        g_skinCanvasZoom = std::clamp(g_skinCanvasZoom + (d > 0 ? 1 : -1), 2, 16);
        return;
    }
    if (g_mapOpen) {
        g_mapZoom = std::clamp(g_mapZoom * (d > 0 ? 0.75f : 1.33f), 0.5f, 32.0f);
        g_mapDirty = true;
        return;
    }
    if (g_nbtOpen) {
        const int n = static_cast<int>(d);
        if (g_nbtTab != 0)
            g_questField = std::clamp(g_questField - n, 0, 15);
        else
            g_nbtScrollOff = std::clamp(g_nbtScrollOff - n, 0, 7);
        return;
    }
    // A hovered order button's description scrolls before the history does.
    if (g_npcActionHover >= 0) {
        g_npcActionScroll = std::clamp(static_cast<float>(g_npcActionScroll - 0.15 * d), 0.0f, 1.0f);
        return;
    }
    if (g_dialogueOpen) {
        g_dialogueScroll = std::clamp(static_cast<float>(g_dialogueScroll - 0.15 * d), 0.0f, 1.0f);
        return;
    }
    if (g_questPanelOpen) {
        g_questPanelScroll = std::clamp(static_cast<float>(g_questPanelScroll - 0.15 * d), 0.0f, 1.0f);
        return;
    }
    if (screenStack().isOpen(ScreenId::Terminal)) {
        h.scrollTerminal(d > 0 ? 1 : -1);
        return;
    }
    if (!g_inventory) return;
    Inventory& inv = *g_inventory;
    if (g_playerInv && g_playerInv->open && g_playerInv->exchangeOpen) {
        geScrollBy(step);
        return;
    }
    if (g_playerInv && g_playerInv->open && g_playerInv->merchantShopOpen) {
        h.merchantListWheel(d);
        return;
    }
    // Any other open screen keeps the wheel from the hotbar behind it; the
    // bag shows the hotbar row as its own.
    if (!inv.creativeOpen && anyPanelOpen() && !(g_playerInv && g_playerInv->open)) return;
    if (!inv.creativeOpen) {
        inv.selected = ((inv.selected + step) % Inventory::SLOTS + Inventory::SLOTS) % Inventory::SLOTS;
        return;
    }
    // The creative palette scrolls by rows.
    g_interactHooks.creativeInput(CreativeEvent::wheel(step), inv);
}
