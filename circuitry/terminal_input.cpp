// Keys and the wheel on the open terminal window.
#include <GLFW/glfw3.h>

#include <algorithm>

#include "circuitry/circuitry.h"

// The result says whether the terminal took the key. While it is open that is true for every key,
// releases and unknown ones included, so a caller can keep typing away from the game's own
// controls.
bool Circuitry::terminalKey(int key, int action, int) {
    if (!terminalOpen) return false;
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    switch (key) {
        case GLFW_KEY_ESCAPE:
            // With a message open on the inbox tab, the first Escape only leaves the message and a
            // second one closes the terminal.
            if (terminalTab == 1 && terminalViewFlag)
                terminalViewFlag = false;
            else
                terminalOpen = false;
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: terminalSubmit(); break;
        case GLFW_KEY_BACKSPACE:
            if (!terminalInput.empty()) terminalInput.pop_back();
            break;
        case GLFW_KEY_PAGE_UP: terminalScroll += 10; break;
        case GLFW_KEY_PAGE_DOWN: terminalScroll = std::max(terminalScroll - 10, 0); break;
        case GLFW_KEY_UP:
            // The arrows scroll only while the input line is empty; Page Up and Page Down scroll
            // at any time.
            if (terminalInput.empty()) ++terminalScroll;
            break;
        case GLFW_KEY_DOWN:
            if (terminalInput.empty()) terminalScroll = std::max(terminalScroll - 1, 0);
            break;
        case GLFW_KEY_HOME: terminalScroll = static_cast<int32_t>(terminalLines.size()); break;
        case GLFW_KEY_END: terminalScroll = 0; break;
        case GLFW_KEY_DELETE: {
            // The inbox hint offers Delete: it erases the selected message.
            if (terminalTab != 1) break;
            auto it = computers.find(terminalPos);
            if (it == computers.end()) break;
            auto& inbox = it->second.inbox;
            if (terminalSelected < 0 || terminalSelected >= static_cast<int>(inbox.size())) break;
            inbox.erase(inbox.begin() + terminalSelected);
            // The following messages have moved up by one, so a kept index would let the next
            // Delete erase a neighbour.
            terminalSelected = -1;
            terminalViewFlag = false;
            break;
        }
        default: break;
    }
    return true;
}

// Zero is the newest end: a scroll of 2 with -5 notches stops at 0, not -3.
void Circuitry::scrollTerminal(int notches) {
    // Wheel up moves back through older lines; drawing clamps the top end.
    if (terminalTab == 1)
        terminalListScroll = std::max(terminalListScroll + notches, 0);
    else
        terminalScroll = std::max(terminalScroll + notches, 0);
}
