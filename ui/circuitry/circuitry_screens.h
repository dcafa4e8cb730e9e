#pragma once
// The circuitry's 2D screens as the frame's 2D pass draws them and as the
// click list reaches them.

// The terminal window, then the peripheral panels over it.
void drawTerminalScreens(int w, int h, float time);
void drawScriptEditorScreen(int w, int h, float time);
// The blueprint editor, after its hand-over fields (the player and the F6/F7
// corners as they are this frame) are refreshed.
void drawBlueprintEditorScreen(int w, int h, float time);

// Fills the slots through which the input reaches the screens: the
// terminal window's keys and wheel, and the screens' clicks (once, at
// start-up).
void installCircuitryScreenInput();
