/*
 * Runs the placed cart along its track for one time step. It finds the rail under the cart, turns
 * at the cell's middle, adjusts the speed and then moves, so the new direction already applies to
 * this step's travel. Speed is signed along the heading, so a negative value rolls the cart
 * backwards. Height is taken from the rail reached after the move, and the rider's camera follows
 * last.
 */
#include "input/riding/mine_cart.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <optional>

#include <glm/glm.hpp>

#include "core/block_cell.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/place_block.h"
#include "input/riding/riding_input.h"
#include "input/riding/water_craft.h"
#include "input/vehicles.h"
#include "world/chunk.h"
#include "world/world.h"

namespace {

// The height of the rail in the column: at y0, else at y0 - 1.
std::optional<int> railHeight(World& world, int x, int y0, int z) {
    // The cart normally rides in the cell above its rail, which makes y0 - 1 the usual match; a
    // match at y0 is a rail one step higher.
    if (isRailBlock(world.getBlock(x, y0, z))) return y0;
    if (isRailBlock(world.getBlock(x, y0 - 1, z))) return y0 - 1;
    return std::nullopt;
}

// The direction out of a rail cell, from the direction the cart came in.
glm::vec2 railDirection(World& world, BlockType rail, int x, int y, int z, glm::vec2 d) {
    // The vec2's y holds the world z. A bend swaps the axis and ignores the sign of the incoming
    // direction: entering B_RAIL_BEND_NE along z leaves toward +x, entering along x leaves toward
    // +z.
    const bool alongZ = std::abs(d.y) >= std::abs(d.x);
    switch (rail) {
        case B_RAIL_BEND_NE: return alongZ ? glm::vec2(1, 0) : glm::vec2(0, 1);
        case B_RAIL_BEND_NW: return alongZ ? glm::vec2(-1, 0) : glm::vec2(0, 1);
        case B_RAIL_BEND_SE: return alongZ ? glm::vec2(1, 0) : glm::vec2(0, -1);
        case B_RAIL_BEND_SW: return alongZ ? glm::vec2(-1, 0) : glm::vec2(0, -1);
        default:
            if (railRunsAlongX(world, x, y, z)) return glm::vec2(d.x >= 0.0f ? 1.0f : -1.0f, 0.0f);
            return glm::vec2(0.0f, d.y >= 0.0f ? 1.0f : -1.0f);
    }
}

}  // namespace

// Takes chunkMutex itself, and std::mutex is not recursive, so the caller must not hold it
// already. A height out of range, an absent chunk or a cell without meta all count as running
// along z.
bool railRunsAlongX(World& world, int x, int y, int z) {
    if (y < 0 || y > 255) return false;
    int cx, cz, lx, lz;
    worldToChunk(x, z, cx, cz, lx, lz);
    std::lock_guard<std::mutex> lk(world.chunkMutex);
    const Chunk* c = world.findChunkLocked(cx, cz);
    if (!c) return false;
    const auto it = c->meta.find(cellIndex(lx, y, lz));
    return it != c->meta.end() && it->second != 0;
}

void stepMineCart(float dt, World& world, const RideKeys& keys) {
    MinecartState& m = g_cart;
    if (!m.placed) return;
    const int cx = blockCell(m.position.x), cz = blockCell(m.position.z), y0 = blockCell(m.position.y);
    const std::optional<int> railY = railHeight(world, cx, y0, cz);
    if (!railY) {
        m.speed = 0.0f;
        packUpCraft(m.placed, m.riding, m.position, 1.3f, IT_MINECART);
        return;
    }
    const BlockType rail = world.getBlock(cx, *railY, cz);
    // Heading 0 points to +z and a quarter turn to +x, which is why sine gives x and cosine gives
    // z; the atan2 below reverses this.
    glm::vec2 dir(std::sin(m.heading), std::cos(m.heading));

    const bool centred =
        std::abs(m.position.x - 0.5f - cx) < 0.3f && std::abs(m.position.z - 0.5f - cz) < 0.3f;
    if (!centred) {
        // INT_MIN matches no real cell, so leaving the middle 0.6 of a cell lets the next rail, or
        // the same one on return, turn the cart again.
        m.lastRailX = m.lastRailZ = INT_MIN;
    } else if (cx != m.lastRailX || cz != m.lastRailZ) {
        // Once per visit: turn by the rail and snap to the cell's centre.
        m.lastRailX = cx;
        // Remembering the cell stops the snap from pulling the cart back to the centre on every
        // step it spends in the middle zone.
        m.lastRailZ = cz;
        dir = railDirection(world, rail, cx, *railY, cz, dir);
        m.heading = std::atan2(dir.x, dir.y);
        m.position.x = cx + 0.5f;
        m.position.z = cz + 0.5f;
    }

    // Speeds up in the direction already travelled, up to 8; a standing cart counts as forward and
    // so starts by itself.
    if (rail == B_POWERED_RAIL_ON) m.speed = (m.speed < 0.0f ? -1.0f : 1.0f) * std::min(std::abs(m.speed) + 10.0f * dt, 8.0f);

    const std::optional<int> aheadY =
        railHeight(world, blockCell(m.position.x + 0.9f * dir.x), y0, blockCell(m.position.z + 0.9f * dir.y));
    if (aheadY && *aheadY < *railY) m.speed += 5.0f * dt;
    if (aheadY && *aheadY > *railY) m.speed -= 7.0f * dt;

    if (rail != B_POWERED_RAIL_ON) {
        // One second of rolling keeps 0.97^20, about 54% of the speed, whatever the frame rate.
        m.speed *= std::pow(0.97f, 20.0f * dt);
        if (std::abs(m.speed) < 0.05f) m.speed = 0.0f;
    }
    m.speed = std::clamp(m.speed, -8.0f, 8.0f);

    if (m.riding && keys.allowed) {
        if (keys.forward) m.speed = m.speed == 0.0f ? 4.0f * dt : m.speed + (m.speed > 0.0f ? 4.0f : -4.0f) * dt;
        // Braking stops at zero from either side, so holding S never reverses the cart.
        if (keys.back) m.speed = m.speed > 0.0f ? std::max(m.speed - 4.0f * dt, 0.0f) : std::min(m.speed + 4.0f * dt, 0.0f);
    }

    m.position.x += dir.x * m.speed * dt;
    m.position.z += dir.y * m.speed * dt;
    const int nx = blockCell(m.position.x), nz = blockCell(m.position.z);
    // Either match puts the cart 1.1 above the rail's cell: with y0 = 65, a rail at 64 gives 65.1
    // and one at 65 gives 66.1. With neither, the height stays and the next step's search decides
    // whether the cart is packed up.
    if (isRailBlock(world.getBlock(nx, y0, nz)))
        m.position.y = y0 + 1.1f;
    else if (isRailBlock(world.getBlock(nx, y0 - 1, nz)))
        m.position.y = y0 + 0.1f;
    m.wheelPhase += 3.0f * std::abs(m.speed) * dt;

    if (m.riding && g_camera) {
        Camera& cam = *g_camera;
        cam.onGround = true;
        cam.verticalVelocity = 0.0f;
        cam.position = m.position + glm::vec3(0.0f, 1.2f, 0.0f);
        cam.pitch = std::clamp(cam.pitch, -35.0f, 35.0f);
    }
}
