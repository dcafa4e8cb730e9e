// What the Script Terminal's editor does to its script: the keys, CLEAR
// and the pick of a line (its screen is ui/circuitry/script_editor_screen).
#include <GLFW/glfw3.h>

#include "circuitry/circuitry.h"

// "seasonChange" fires too, so it is listed, after the others.
const std::vector<std::string> Circuitry::EVENT_NAMES = {
    "blockPlace", "blockBreak", "npcDeath",  "npcSpawn", "playerDeath",
    "levelUp",    "weatherChange", "fishCaught", "itemUsed", "seasonChange"};

namespace {

std::string editorTrimLeft(const std::string& s) {
    size_t p = 0;
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    return s.substr(p);
}

}  // namespace

bool Circuitry::scriptEditorKey(int key, int action, int) {
    if (!editorOpen) return false;
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return true;
    if (editorLines.empty()) editorLines.push_back("");
    if (editorCursorLine < 0 || static_cast<size_t>(editorCursorLine) >= editorLines.size())
        editorCursorLine = static_cast<int32_t>(editorLines.size()) - 1;
    const size_t cur = static_cast<size_t>(editorCursorLine);
    editorLines[cur] = editorLineText;
    switch (key) {
        case GLFW_KEY_BACKSPACE:
            if (!editorLineText.empty()) editorLineText.pop_back();
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            if (editorTrimLeft(editorLineText) == "/blueprint") {
                editorLineText.clear();
                editorLines[cur].clear();
                openBlueprintEditor();
            } else {
                editorLines.insert(editorLines.begin() + static_cast<std::ptrdiff_t>(cur) + 1, "");
                ++editorCursorLine;
                editorLineText.clear();
            }
            break;
        case GLFW_KEY_DELETE:
            if (cur + 1 < editorLines.size()) {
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
        case GLFW_KEY_F5: runScript(); break;
        case GLFW_KEY_ESCAPE:
            saveScript();
            editorOpen = false;
            break;
        default: break;
    }
    return true;
}

void Circuitry::clearScriptEditor() {
    editorLines = {""};
    editorCursorLine = 0;
    editorLineText.clear();
    editorOutput.clear();
    editorError.clear();
}

void Circuitry::pickEditorLine(size_t index) {
    if (editorCursorLine >= 0 && static_cast<size_t>(editorCursorLine) < editorLines.size())
        editorLines[static_cast<size_t>(editorCursorLine)] = editorLineText;
    editorCursorLine = static_cast<int32_t>(index);
    editorLineText = editorLines[index];
}
