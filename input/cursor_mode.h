#pragma once

// True while any panel that needs the pointer is open (the roster, the drone
// and the arcade leave the cursor captured).
bool anyPanelOpen();

// Captures the cursor for mouse look when no panel is open and frees it
// otherwise, remembering and restoring its position. Every open or close of a
// panel calls it. Sets the camera's firstMouse either way, so the next pointer
// event after a change never turns the view.
void updateCursorMode();

// Once a frame: a level-20 branch choice counts as an open panel, so the
// cursor mode is brought up to date when one starts or ends, whoever set or
// cleared it.
void followBranchChoice();
