#pragma once

// The billboard, exhibit diorama and action block panels in the running
// game: their presses and keys, and the side-car that keeps their
// records with a saved world.
void installBlockPanels();
