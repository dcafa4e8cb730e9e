#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "npc/npc.h"

class World;
struct MobDesc;

// Breadth-first search over standing cells in a 97 x 9 x 97 box around the
// start: waypoints (cell centres, start cell first) to the goal column, or
// none when start and goal share a column or no way is found. Unloaded
// chunks read as air, so they never hold a standing cell.
class PathSearch {
public:
    static constexpr int HALF_XZ = 48;
    static constexpr int HALF_Y = 4;
    static constexpr int SIDE = 2 * HALF_XZ + 1;   // 97
    static constexpr int LAYERS = 2 * HALF_Y + 1;  // 9
    static constexpr int CELLS = SIDE * LAYERS * SIDE;

    explicit PathSearch(World& w) : world(w) {}
    std::vector<glm::vec3> operator()(glm::vec3 start, glm::vec3 goal) const;

private:
    World& world;
};

// Walks the NPC toward `target` along a searched path kept in its job record,
// re-planning when the goal column changes, the path runs out or the NPC has
// stood still for 46 frames. True once within 1.2 blocks horizontally.
// Gravity and landing are the caller's (applyPhysics after this).
bool followPath(NPC& npc, NPC::BuildTask& task, const PathSearch& search, const MobDesc& desc, float dt,
                World& world, glm::vec3 target);
