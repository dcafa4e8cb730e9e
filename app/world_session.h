#pragma once

// What the play of one world leaves in the process: the exchange offers, the
// player's lifetime counters and what the player file carried, the homes,
// the easter-egg finds and the fishing line with its contest. All of it goes
// back to a fresh process's values before a world is entered, so a second
// world in one run starts as clean as the first.
void clearPreviousWorld();
