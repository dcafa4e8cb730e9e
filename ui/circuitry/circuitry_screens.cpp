#include "ui/circuitry/circuitry_screens.h"

#include "circuitry/circuitry.h"
#include "edit/interact_hooks.h"
#include "ui/circuitry/periph_panel.h"
#include "ui/circuitry/script_editor_screen.h"
#include "ui/circuitry/terminal_screen.h"

void drawTerminalScreens(int w, int h, float time) {
    Circuitry& c = Circuitry::get();
    drawTerminal(c, w, h, time);
    drawPeriphUI(c, w, h, time);
}

void drawScriptEditorScreen(int w, int h, float time) { drawScriptIDE(Circuitry::get(), w, h, time); }

void installCircuitryScreenClicks() {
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
}
