#pragma once

// Fills the frame's riding step and tells the player step when a ride has
// the controls.
void installRiding();
