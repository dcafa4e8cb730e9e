#pragma once

// Plugs the statistics and benchmark panels of the pause menu and the F9
// guide into the frame's 2D pass, with the guide's clicks.
void installInfoPanels();
