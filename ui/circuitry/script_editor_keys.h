#pragma once
// The keys of the Script Terminal's editor: Backspace, Enter and Delete edit
// the lines, Up and Down move the cursor between them, F5 runs the script
// (Circuitry::runScript), Escape saves it (Circuitry::saveScript) and
// closes the editor; a "/blueprint" line and Enter open the blueprint
// editor over it.
#include "circuitry/circuitry.h"

// A key while the editor is open; false while it is shut, else true (the
// editor takes every key).
bool scriptEditorScreenKey(Circuitry& circ, int key, int action, int mods);
