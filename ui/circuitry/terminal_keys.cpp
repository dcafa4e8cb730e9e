// Keys and the wheel on the open terminal window.
#include "ui/circuitry/terminal_keys.h"

#include <GLFW/glfw3.h>

#include <algorithm>

#include "ui/circuitry/circuitry_screen_state.h"

bool terminalScreenKey(Circuitry& circ, int key, int action, int) {
    if (!circ.terminalOpen) return false;
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    CircuitryScreenState& s = g_circuitryScreenState;
    switch (key) {
        case GLFW_KEY_ESCAPE:
            if (circ.terminalTab == 1 && s.terminalViewFlag)
                s.terminalViewFlag = false;
            else
                circ.terminalOpen = false;
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: {
            // A line that ran brings the window back to its newest lines.
            const bool typed = !circ.terminalInput.empty();
            circ.terminalSubmit();
            if (typed) s.terminalScroll = 0;
            break;
        }
        case GLFW_KEY_BACKSPACE:
            if (!circ.terminalInput.empty()) circ.terminalInput.pop_back();
            break;
        case GLFW_KEY_PAGE_UP: s.terminalScroll += 10; break;
        case GLFW_KEY_PAGE_DOWN: s.terminalScroll = std::max(s.terminalScroll - 10, 0); break;
        case GLFW_KEY_UP:
            if (circ.terminalInput.empty()) ++s.terminalScroll;
            break;
        case GLFW_KEY_DOWN:
            if (circ.terminalInput.empty()) s.terminalScroll = std::max(s.terminalScroll - 1, 0);
            break;
        case GLFW_KEY_HOME: s.terminalScroll = static_cast<int32_t>(circ.terminalLines.size()); break;
        case GLFW_KEY_END: s.terminalScroll = 0; break;
        case GLFW_KEY_DELETE:
            // The inbox hint offers Delete: it erases the selected message.
            if (circ.terminalTab == 1 && circ.eraseSelectedMessage()) s.terminalViewFlag = false;
            break;
        default: break;
    }
    return true;
}

void scrollTerminalScreen(Circuitry& circ, int notches) {
    // Wheel up moves back through older lines; drawing clamps the top end.
    CircuitryScreenState& s = g_circuitryScreenState;
    if (circ.terminalTab == 1)
        s.terminalListScroll = std::max(s.terminalListScroll + notches, 0);
    else
        s.terminalScroll = std::max(s.terminalScroll + notches, 0);
}
