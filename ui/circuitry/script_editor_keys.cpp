/*
 * Applies key presses to the script being edited. The cursor's line exists twice: editorLineText
 * is the copy being typed into, and its place in editorLines catches up at the next key. Each
 * press therefore stores the copy first, then edits or moves, and reloads the copy when the cursor
 * lands on another line.
 */
#include "ui/circuitry/script_editor_keys.h"

#include <GLFW/glfw3.h>

#include "ui/circuitry/blueprint_editor_screen.h"

namespace {

std::string editorTrimLeft(const std::string& s) {
    size_t p = 0;
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    return s.substr(p);
}

}  // namespace

bool scriptEditorScreenKey(Circuitry& circ, int key, int action, int) {
    if (!circ.editorOpen) return false;
    // Releases are taken but do nothing.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    std::vector<std::string>& editorLines = circ.editorLines;
    std::string& editorLineText = circ.editorLineText;
    int32_t& editorCursorLine = circ.editorCursorLine;
    // From here on there is at least one line and the cursor is on one, so the indexing below
    // holds.
    if (editorLines.empty()) editorLines.push_back("");
    if (editorCursorLine < 0 || static_cast<size_t>(editorCursorLine) >= editorLines.size())
        editorCursorLine = static_cast<int32_t>(editorLines.size()) - 1;
    const size_t cur = static_cast<size_t>(editorCursorLine);
    // Must come before the switch: moving would lose the typed text, and F5 and Escape would work
    // on a stale line.
    editorLines[cur] = editorLineText;
    switch (key) {
        case GLFW_KEY_BACKSPACE:
            if (!editorLineText.empty()) editorLineText.pop_back();
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            // Leading blanks are allowed, trailing ones are not. The command is wiped so that it
            // does not stay in the script.
            if (editorTrimLeft(editorLineText) == "/blueprint") {
                editorLineText.clear();
                editorLines[cur].clear();
                openBlueprintEditorScreen(circ);
            } else {
                editorLines.insert(editorLines.begin() + static_cast<std::ptrdiff_t>(cur) + 1, "");
                ++editorCursorLine;
                editorLineText.clear();
            }
            break;
        case GLFW_KEY_DELETE:
            if (cur + 1 < editorLines.size()) {
                // The next line slides into index cur, so the cursor stays and only the copy is
                // reloaded. On the last line Delete does nothing.
                editorLines.erase(editorLines.begin() + static_cast<std::ptrdiff_t>(cur));
                editorLineText = editorLines[cur];
            }
            break;
        case GLFW_KEY_UP:
            if (cur > 0) {
                --editorCursorLine;
                editorLineText = editorLines[cur - 1];
            }
            break;
        case GLFW_KEY_DOWN:
            if (cur + 1 < editorLines.size()) {
                ++editorCursorLine;
                editorLineText = editorLines[cur + 1];
            }
            break;
        case GLFW_KEY_F5: circ.runScript(); break;
        case GLFW_KEY_ESCAPE:
            circ.saveScript();
            circ.editorOpen = false;
            break;
        default: break;
    }
    return true;
}
