#pragma once
// The keys of the blueprint editor: Escape closes it, Up and Down move the
// selection (Circuitry::selectBlueprint) with the list following it, and
// Backspace edits the new blueprint's name while that field has the focus.
#include "circuitry/circuitry.h"

// A key while the editor is open; false while it is shut, else true (the
// editor takes every key).
bool blueprintEditorKey(Circuitry& circ, int key, int action, int mods);
