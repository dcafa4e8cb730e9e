#pragma once

// The popup of actions on another player (its presses), the companion
// rename box's keys and the keys of the bag screen's fields in the running
// game.
void installPlayerPanels();
