#include "world/block_type.h"

// Kept with the block numbers it extends: the world's readers bound a block
// by it (knownBlockLimit) below the floor that names blocks for the player.
std::vector<std::string> g_dynBlockNames;
