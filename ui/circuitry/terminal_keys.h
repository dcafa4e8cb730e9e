#pragma once
// The keys and the wheel of the computer terminal window: Enter runs the
// typed line (Circuitry::terminalSubmit), Delete erases the selected inbox
// message (Circuitry::eraseSelectedMessage); the others scroll the window,
// close the open message or the window, and edit the input line.
#include "circuitry/circuitry.h"

// A key while the window is open; false while it is shut, else true (the
// window takes every key).
bool terminalScreenKey(Circuitry& circ, int key, int action, int mods);
// +1 a notch of the wheel up (back to older lines), -1 down: the TERMINAL
// tab's lines, or the inbox list on the FTP tab.
void scrollTerminalScreen(Circuitry& circ, int notches);
