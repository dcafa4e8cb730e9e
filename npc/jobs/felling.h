#pragma once
#include <string>
#include <vector>

#include "world/block_type.h"

class World;

// Tree trunks: Wood and the eleven logs (not mossy woods).
bool isLogBlock(BlockType b);
// The fifteen leaves a felled tree loses. Player-made blocks (gold, mithril)
// are never among them.
bool isFellingLeaf(BlockType b);
// Fells the tree whose trunk stands in column (x, z) from height y: logs and
// leaves of the 15 cells up, and leaves within the crown's reach, become Air
// through the shared edit routine in the actor's name (empty: no actor, so
// every protected cell stays).
void fellTree(World& world, int x, int y, int z, const std::string& actor);
