#pragma once

// The player roster and the guild founding and headquarters panels in the
// running game: their presses and the founding panel's keys.
void installSocialPanels();
