#pragma once
// What belongs to the circuitry's screens themselves rather than to the
// computers and editors they show: where the terminal window and the
// blueprint editor's list are scrolled, whether the terminal shows one
// message of the inbox, which field of the blueprint editor has the focus
// and how many list rows it showed when last drawn. Nothing the rules or the
// other machines read lives here. One for the run; main thread only.
#include <cstdint>

struct CircuitryScreenState {
    // Lines back from the newest the TERMINAL tab shows (0: the newest at
    // the bottom); drawing clamps it to what there is.
    int32_t terminalScroll = 0;
    // The same for the inbox list of the FTP tab.
    int32_t terminalListScroll = 0;
    // The FTP tab shows the selected message instead of the inbox list.
    bool terminalViewFlag = false;
    // The first file the blueprint editor's list shows.
    int32_t blueprintScroll = 0;
    // Typed characters and Backspace go to the new blueprint's name.
    bool blueprintNameFocus = false;
    // List rows the last drawn blueprint editor showed (the Down key
    // scrolls by it).
    int32_t blueprintRows = 34;
};

extern CircuitryScreenState g_circuitryScreenState;

// A world left: the terminal window starts again at its newest lines, on
// the inbox list.
void forgetTerminalScreenState();
