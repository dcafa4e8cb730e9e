#pragma once
// The Script Terminal's editor: a line-based code pane, the output of the
// last run, an error, events or tip box, and RUN, SAVE and CLEAR. What
// they do to the script (Circuitry::runScript, saveScript,
// clearScriptEditor, pickEditorLine) is the circuitry's; the keys are
// ui/circuitry/script_editor_keys.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "circuitry/circuitry.h"
#include "kit/overlay.h"
#include "kit/widgets/scroll_list.h"

struct ScriptIDELayout {
    float W, H, px, py, C;
    // The code lines the pane shows whole.
    int visibleLines;
    // The pane's rows, 14 high from 2 under its top edge (y down), the first
    // line shown in row 0.
    ScrollListLayout codeRows() const { return {PmBtn{px, py + 32, C, H - 70}, py + 34, 14, true}; }
    // The bottom row's buttons, 0 RUN, 1 SAVE, 2 CLEAR: left edge and
    // width in window pixels, each wide enough for its label.
    static constexpr float BUTTON_LEFT[3] = {8, 120, 208}, BUTTON_W[3] = {104, 80, 80};
    float buttonX(int i) const { return px + BUTTON_LEFT[i]; }
    // The close box in the title bar's right end, y down from the top, where
    // the window draws it.
    PmBtn close() const;
};
ScriptIDELayout scriptIDELayout(int winW, int winH);
// The first line the code pane shows for this many visible lines.
int32_t scriptIDEFirstLine(const Circuitry& circ, int visibleLines);
// The colour of a code line, chosen by its first word.
glm::vec3 scriptLineColour(const std::string& line);
void layoutScriptIDE(Circuitry& circ, int winW, int winH, float time, Circuitry::ScreenBatches& out);
void drawScriptIDE(Circuitry& circ, int winW, int winH, float time);
// A left press at (x, y), y from the top; nothing while the editor is shut.
void scriptIDEClick(Circuitry& circ, double x, double y, int winW, int winH);
