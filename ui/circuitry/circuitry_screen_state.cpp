/*
 * Holds the one shared scroll and focus record and resets its terminal part, leaving the blueprint
 * editor's fields as they are.
 */
#include "ui/circuitry/circuitry_screen_state.h"

CircuitryScreenState g_circuitryScreenState;

void forgetTerminalScreenState() {
    CircuitryScreenState& s = g_circuitryScreenState;
    s.terminalScroll = s.terminalListScroll = 0;
    s.terminalViewFlag = false;
}
