#pragma once

// Fills the E key's slot and the right press's player, block and fishing rod slots.
void installUseKeys();
