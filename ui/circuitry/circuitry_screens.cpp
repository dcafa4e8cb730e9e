/*
 * Ties the circuitry's screens to the frame and to the input. The draw functions hand the one
 * Circuitry instance to the screens, and installCircuitryScreenInput fills slots in g_inputHooks
 * and g_interactHooks with lambdas that capture nothing and fetch that instance anew at each call.
 * Focus of the blueprint name lives apart from it, in g_circuitryScreenState.
 */
#include "ui/circuitry/circuitry_screens.h"

#include "body/camera.h"
#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "core/input_hooks.h"
#include "edit/interact_hooks.h"
#include "input/construct_keys.h"
#include "input/cursor_mode.h"
#include "ui/circuitry/blueprint_editor_keys.h"
#include "ui/circuitry/blueprint_editor_screen.h"
#include "ui/circuitry/circuitry_screen_state.h"
#include "ui/circuitry/periph_panel.h"
#include "ui/circuitry/script_editor_keys.h"
#include "ui/circuitry/script_editor_screen.h"
#include "ui/circuitry/terminal_keys.h"
#include "ui/circuitry/terminal_screen.h"

void drawTerminalScreens(int w, int h, float time) {
    Circuitry& c = Circuitry::get();
    drawTerminal(c, w, h, time);
    drawPeriphUI(c, w, h, time);
}

void drawScriptEditorScreen(int w, int h, float time) { drawScriptIDE(Circuitry::get(), w, h, time); }

void drawBlueprintEditorScreen(int w, int h, float time) {
    Circuitry& c = Circuitry::get();
    // The player and the F6/F7 corners as they are this frame.
    if (g_camera) {
        c.blueprintPlayerPos[0] = g_camera->position.x;
        c.blueprintPlayerPos[1] = g_camera->position.y;
        c.blueprintPlayerPos[2] = g_camera->position.z;
    }
    // The corners go over with their set flags before the draw call, so the editor works from this
    // frame's box. Without a camera the player's last copied position stays.
    c.blueprintCornerA = g_sel1;
    c.blueprintCornerB = g_sel2;
    c.blueprintCornerASet = g_sel1Set;
    c.blueprintCornerBSet = g_sel2Set;
    drawBlueprintEditor(c, w, h, time);
}

void installCircuitryScreenInput() {
    InputHooks& in = g_inputHooks;
    in.scrollTerminal = [](int notches) { scrollTerminalScreen(Circuitry::get(), notches); };
    in.terminalKeys = [](int key, int action, int mods) {
        Circuitry& c = Circuitry::get();
        const bool claimed = terminalScreenKey(c, key, action, mods);
        if (!c.terminalOpen) updateCursorMode();  // Escape closed it: the cursor is captured again
        return claimed;
    };
    // The script editor and, over it, the blueprint editor: their keys and
    // the name field's typed text.
    in.scriptEditorKeys = [](int key, int action, int mods) {
        Circuitry& c = Circuitry::get();
        const bool claimed = scriptEditorScreenKey(c, key, action, mods);
        // Tested after the key is handled, so the state the key left behind decides. It also runs
        // for a key that arrives with the editor already shut.
        if (!c.editorOpen) updateCursorMode();
        return claimed;
    };
    // The caller gets the address of the live name, not a copy, or null while the field has no
    // focus.
    in.blueprintName = []() -> std::string* {
        Circuitry& c = Circuitry::get();
        return g_circuitryScreenState.blueprintNameFocus ? &c.blueprintName : nullptr;
    };
    in.blueprintPickerKeys = [](int key, int action, int mods) {
        return blueprintEditorKey(Circuitry::get(), key, action, mods);
    };
    // Gives true when the terminal is shut once the click is handled. The flag must be read after
    // the handler, because the click itself may close the window.
    g_interactHooks.terminalClick = [](const ClickEvent& ev) {
        Circuitry& c = Circuitry::get();
        terminalHandleClick(c, ev.cx, ev.cy, ev.fbW, ev.fbH);
        return !c.terminalOpen;
    };
    g_interactHooks.peripheralClick = [](const ClickEvent& ev) {
        Circuitry& c = Circuitry::get();
        periphUIHandleClick(c, ev.cx, ev.cy, ev.fbW, ev.fbH);
        return !c.periphOpen;
    };
    g_interactHooks.scriptEditorClick = [](const ClickEvent& ev) {
        scriptIDEClick(Circuitry::get(), ev.cx, ev.cy, ev.fbW, ev.fbH);
    };
    g_interactHooks.blueprintEditorClick = [](const ClickEvent& ev) {
        bpEditorClick(Circuitry::get(), ev.cx, ev.cy, ev.fbW, ev.fbH);
    };
}
