#pragma once
// The blueprint editor: the saved construct files, the selected one's
// details, PLACE, DELETE, a name field and CAPTURE of the F6/F7 box. What
// the presses do to the files and the world (Circuitry::placeSelectedBlueprint,
// captureBlueprint, deleteSelectedBlueprint, refreshBlueprintList,
// selectBlueprint) is the circuitry's; the keys are
// ui/circuitry/blueprint_editor_keys. Where the list is scrolled and which
// field has the focus are the screen's own (g_circuitryScreenState).
#include <string>

#include "circuitry/circuitry.h"
#include "kit/overlay.h"

// Opens the editor (Circuitry::openBlueprintEditor) with its list at the
// top and the name field without the focus.
void openBlueprintEditorScreen(Circuitry& circ);

struct BlueprintLayout {
    float ew, eh, px, py, lw, rx, bw, by;
    // The bottom row's buttons, 0 CLOSE, 1 REFRESH LIST: left edge and
    // width from the panel's left, each wide enough for its label.
    static constexpr float BUTTON_LEFT[2] = {10, 160}, BUTTON_W[2] = {140, 152};
    float buttonX(int i) const { return px + BUTTON_LEFT[i]; }
    // CAPTURE's top and height below `by` (two rows of 12-pixel text:
    // its ready label wraps), and the selection line under it.
    static constexpr float CAPTURE_Y = 114, CAPTURE_H = 40, SELECTION_Y = 162;
    // The close box in the title bar's right end, y down from the top, where
    // the window draws it.
    PmBtn close() const;
};
BlueprintLayout blueprintLayout(const Circuitry& circ, int winW, int winH);
// The list's name of a construct file.
std::string blueprintDisplayName(const std::string& path);
// The editor's batches; notes how many list rows it showed (the Down key
// scrolls by them).
void layoutBlueprintEditor(Circuitry& circ, int winW, int winH, float time, Circuitry::ScreenBatches& out);
void drawBlueprintEditor(Circuitry& circ, int winW, int winH, float time);
// A left press at (x, y), y from the top; nothing while the editor is shut.
void bpEditorClick(Circuitry& circ, double x, double y, int winW, int winH);
