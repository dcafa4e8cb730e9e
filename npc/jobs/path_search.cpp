/*
 * Finds a walkable route over the block grid and moves an NPC along it. PathSearch spreads out
 * from the start cell one step at a time, remembers where each cell was reached from, and traces
 * the route back as soon as it enters the goal column. followPath keeps that route in the NPC's
 * BuildTask between frames, heads for the front waypoint and jumps when blocked. If the NPC stops
 * getting anywhere the route is dropped, and the next call searches again from the new position.
 */
#include "npc/jobs/path_search.h"

#include <cmath>
#include <cstdint>

#include "npc/body/body_plan.h"
#include "core/mob_kind.h"
#include "npc/npc_manager.h"
#include "world/world.h"

namespace {
// The parent is an index into nodes, which stays valid when the vector grows; the start has -1.
struct Node {
    int x, y, z;
    int parent;
};
constexpr int STEP_DIRS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int RISES[3] = {0, 1, -1};
constexpr float GAIN = 8.5f;  // vertical speed of a jump

}  // namespace

std::vector<glm::vec3> PathSearch::operator()(glm::vec3 start, glm::vec3 goal) const {
    const int sx = cellOf(start.x), sy = cellOf(start.y), sz = cellOf(start.z);
    const int gx = cellOf(goal.x), gz = cellOf(goal.z);
    if (sx == gx && sz == gz) return {};

    const int x0 = sx - HALF_XZ, y0 = sy - HALF_Y, z0 = sz - HALF_XZ;
    // One bit per cell: 84681 cells fit in 1324 words.
    std::vector<uint64_t> closed((CELLS + 63) / 64, 0);
    // Valid only inside the box, so the range test must come before it. The start cell itself maps
    // to 4 * 97 + 48 + 48 * 873 = 42340.
    auto bit = [&](int x, int y, int z) { return (y - y0) * SIDE + (x - x0) + (z - z0) * SIDE * LAYERS; };
    auto close = [&](int i) { closed[i >> 6] |= uint64_t(1) << (i & 63); };
    auto isClosed = [&](int i) { return (closed[i >> 6] >> (i & 63)) & 1; };
    auto solid = [&](int x, int y, int z) { return world.isSolid(x, y, z); };

    std::vector<Node> nodes;
    nodes.reserve(512);
    nodes.push_back({sx, sy, sz, -1});
    // The start is accepted without a standing test, so an NPC in mid-air can still plan.
    close(bit(sx, sy, sz));

    // The vector is both queue and record: ci is the head, and cells found are appended while the
    // loop runs.
    for (size_t ci = 0; ci < nodes.size(); ++ci) {
        // Copied because push_back below may move the storage.
        const Node c = nodes[ci];
        for (const auto& d : STEP_DIRS) {
            for (int dy : RISES) {
                const int nx = c.x + d[0], ny = c.y + dy, nz = c.z + d[1];
                if (std::abs(nx - sx) > HALF_XZ || std::abs(nz - sz) > HALF_XZ || ny < y0 || ny > sy + HALF_Y)
                    continue;
                const int b = bit(nx, ny, nz);
                if (isClosed(b)) continue;
                if (dy == 1) {
                    if (ny > 255) continue;
                    // A step up needs the ledge in front (or the node's own cell solid).
                    if (!solid(nx, c.y, nz) && !solid(c.x, c.y, c.z)) continue;
                }
                // The goal cell needs no floor or headroom, and the goal's height is never
                // compared. Any cell of that column within one step counts as arrival.
                const bool inGoal = nx == gx && nz == gz;
                bool standing = false;
                // Standing takes a solid floor and two free cells for the body; cells above 255
                // count as free.
                if (!inGoal && ny - 1 >= 0 && ny - 1 <= 255 && solid(nx, ny - 1, nz)) {
                    if (ny >= 256) standing = true;
                    else if (!solid(nx, ny, nz)) standing = ny >= 255 || !solid(nx, ny + 1, nz);
                }
                if (!standing && !inGoal) continue;
                // Rejected cells stay open on purpose: a step up refused from one neighbour may be
                // allowed from another.
                close(b);
                nodes.push_back({nx, ny, nz, static_cast<int>(ci)});
                if (!inGoal) continue;
                std::vector<glm::vec3> path;
                for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; i = nodes[i].parent)
                    path.emplace_back(nodes[i].x + 0.5f, static_cast<float>(nodes[i].y), nodes[i].z + 0.5f);
                return {path.rbegin(), path.rend()};
            }
        }
    }
    return {};
}

bool followPath(NPC& npc, NPC::BuildTask& task, const PathSearch& search, const MobDesc& desc, float dt,
                World& world, glm::vec3 target) {
    const float tx = target.x - npc.pos.x, tz = target.z - npc.pos.z;
    if (tx * tx + tz * tz < 1.44f) {
        task.path.clear();
        return true;
    }
    // The goal column by floor, as the search takes it, so negative columns match.
    const int goalX = cellOf(target.x), goalZ = cellOf(target.z);
    if (task.path.empty() || task.pathGoal[0] != goalX || task.pathGoal[1] != goalZ) {
        task.path = search(npc.pos, target);
        task.pathGoal[0] = goalX;
        task.pathGoal[1] = goalZ;
        task.stuckFrames = 0;
        task.lastPos = npc.pos;
        // With no route the target itself becomes the only waypoint, and the NPC walks straight at
        // it.
        if (task.path.empty()) task.path.push_back(target);
    }
    while (!task.path.empty()) {
        const float wx = task.path.front().x - npc.pos.x, wz = task.path.front().z - npc.pos.z;
        // Waypoints closer than 0.9 are done. The centre of the NPC's own cell is at most 0.71
        // away, so a fresh path loses its start cell here.
        if (wx * wx + wz * wz >= 0.81f) break;
        task.path.erase(task.path.begin());
    }
    // Ran out short of the target; the empty path makes the next call plan again.
    if (task.path.empty()) return false;

    const glm::vec3 w = task.path.front();
    glm::vec2 n(w.x - npc.pos.x, w.z - npc.pos.z);
    n /= glm::length(n);  // at least 0.9 away: never zero
    float stepX = n.x * desc.walkSpeed * dt * 0.9f, stepZ = n.y * desc.walkSpeed * dt * 0.9f;
    const int y = cellOf(npc.pos.y);
    const int fx = cellOf(npc.pos.x), fz = cellOf(npc.pos.z);
    const int ax = cellOf(npc.pos.x + stepX), az = cellOf(npc.pos.z + stepZ);
    // The cell test alone lets the body's sides sink into a wall, where the
    // vertical move then holds it fast: the body's box must be free as well.
    const float half = desc.width * 0.5f;
    // Each axis is tested alone from the current position, so an NPC meeting a wall at an angle
    // slides along it.
    const bool blockX = world.isSolid(ax, y, fz) || world.isSolid(ax, y + 1, fz) ||
                        (stepX != 0.0f && NPCManager::collidesWithWorld(npc.pos + glm::vec3(stepX, 0.0f, 0.0f), half,
                                                                         desc.height, world));
    const bool blockZ = world.isSolid(fx, y, az) || world.isSolid(fx, y + 1, az) ||
                        (stepZ != 0.0f && NPCManager::collidesWithWorld(npc.pos + glm::vec3(0.0f, 0.0f, stepZ), half,
                                                                         desc.height, world));
    if (blockX) stepX = 0.0f;
    if (blockZ) stepZ = 0.0f;
    if ((blockX || blockZ) && npc.onGround) {
        // No jump only when the third cell up is solid on both sides, since a jump would not clear
        // it.
        if (y + 2 > 255 || !world.isSolid(ax, y + 2, fz) || !world.isSolid(fx, y + 2, az)) npc.velY = GAIN;
    }
    npc.pos.x += stepX;
    npc.pos.z += stepZ;
    npc.yaw = std::atan2(n.x, n.y);
    npc.animPhase += 6.0f * dt;

    const glm::vec3 moved = npc.pos - task.lastPos;
    // lastPos moves on only after 0.04 blocks of travel, so slow progress adds up over frames and
    // is not taken for standing still. Height counts too, so a jump resets the counter.
    if (glm::dot(moved, moved) < 0.0016f) {
        if (++task.stuckFrames > 45) {
            task.path.clear();
            task.stuckFrames = 0;
        }
    } else {
        task.lastPos = npc.pos;
        task.stuckFrames = 0;
    }
    return false;
}
