#pragma once

// The bank block's panel and the player-to-player trade window in the
// running game: their presses.
void installEconomyPanels();
