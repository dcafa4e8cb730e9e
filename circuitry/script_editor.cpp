// What the Script Terminal's editor does to its script: CLEAR and the pick
// of a line (its screen, with its keys, is ui/circuitry/script_editor_screen).
#include "circuitry/circuitry.h"

// "seasonChange" fires too, so it is listed, after the others.
const std::vector<std::string> Circuitry::EVENT_NAMES = {
    "blockPlace", "blockBreak", "npcDeath",  "npcSpawn", "playerDeath",
    "levelUp",    "weatherChange", "fishCaught", "itemUsed", "seasonChange"};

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
