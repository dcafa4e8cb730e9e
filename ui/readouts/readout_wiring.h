#pragma once
#include "ui/readouts/alignment_readout.h"

// Plugs the world-boss bar into the frame's 2D pass.
void installBossBar();

// Plugs the companion roster (and its rename box) into the 2D pass and its
// rows into the click list.
void installCompanionRoster();

// Plugs the arcade strip, the activity read-outs (the status pills among
// them) and the alignment display into the frame's 2D pass; `tint` puts the
// alignment tint over the screen.
void installActivityReadouts(ScreenTint tint);
