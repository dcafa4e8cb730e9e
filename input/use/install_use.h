#pragma once

// Fills the E key's slot and the right press's player and block slots.
void installUseKeys();
