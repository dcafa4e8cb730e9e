#pragma once
#include <vector>

#include "npc/npc.h"

class World;

// The five buildings of a guild village, as the block list a builder places
// from the back: returned here in building order (first block first).
// Types: 0 house, 1 tavern, 2 market stall, 3 watch tower, 4 stable; any
// other value builds a house. (x, y, z) is the site, y its floor level.
std::vector<NPC::BuildTask::PlaceOp> villageBlueprint(int type, int x, int y, int z);

// The trees a site's builder fells first: every third column within 20
// blocks holding a log between the plateau height and 14 above it, at most 8.
std::vector<NPC::BuildTask::Column> villageTrees(World& world, int x, int z, int plateau);
