#pragma once

// Fills the right press's player, block and fishing rod slots.
void installUseKeys();
