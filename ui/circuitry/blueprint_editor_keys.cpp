/*
 * Turns key events into changes of the open blueprint editor and tells the caller whether the key
 * was taken. The row count it scrolls by is the one layoutBlueprintEditor last stored in the
 * shared screen state.
 */
#include "ui/circuitry/blueprint_editor_keys.h"

#include <GLFW/glfw3.h>

#include "ui/circuitry/circuitry_screen_state.h"

bool blueprintEditorKey(Circuitry& circ, int key, int action, int) {
    if (!circ.blueprintOpen) return false;
    // A release changes nothing but is still taken.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    CircuitryScreenState& s = g_circuitryScreenState;
    switch (key) {
        case GLFW_KEY_ESCAPE: circ.blueprintOpen = false; break;
        case GLFW_KEY_BACKSPACE:
            if (s.blueprintNameFocus && !circ.blueprintName.empty()) circ.blueprintName.pop_back();
            break;
        case GLFW_KEY_UP:
            if (circ.blueprintSelected > 0) {
                circ.selectBlueprint(circ.blueprintSelected - 1);
                if (circ.blueprintSelected < s.blueprintScroll) s.blueprintScroll = circ.blueprintSelected;
            }
            break;
        case GLFW_KEY_DOWN:
            if (static_cast<size_t>(circ.blueprintSelected + 1) < circ.blueprintFiles.size()) {
                circ.selectBlueprint(circ.blueprintSelected + 1);
                // The list follows the selection down as it follows it up.
                if (circ.blueprintSelected >= s.blueprintScroll + s.blueprintRows)
                    s.blueprintScroll = circ.blueprintSelected - s.blueprintRows + 1;
            }
            break;
        default: break;
    }
    return true;
}
