// The body box against the world: the solid test, the ladder test and the
// sub-stepped axis move with its contact search.
#include <cmath>

#include "core/block_cell.h"
#include "body/camera.h"
#include "world/world.h"

bool Camera::collidesWithWorld(World* world) const {
    if (!world) return false;
    const float hw = bodyWidth * 0.5f;
    const int x0 = blockCell(position.x - hw), x1 = blockCell(position.x + hw);
    const int y0 = blockCell(position.y), y1 = blockCell(position.y + bodyHeight - 0.001f);
    const int z0 = blockCell(position.z - hw), z1 = blockCell(position.z + hw);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z)
                if (world->isSolid(x, y, z)) return true;
    return false;
}

bool playerOnLadder(const glm::vec3& pos, float width, float height, World* world) {
    if (!world) return false;
    const float hw = width * 0.5f;
    const int x0 = blockCell(pos.x - hw), x1 = blockCell(pos.x + hw);
    const int y0 = blockCell(pos.y), y1 = blockCell(pos.y + height - 0.001f);
    const int z0 = blockCell(pos.z - hw), z1 = blockCell(pos.z + hw);
    auto isLadder = [world](int x, int y, int z) {
        const BlockType b = world->getBlock(x, y, z);
        return b == B_LADDER || b == B_LADDER_UNIQUE;
    };
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z)
                if (isLadder(x, y, z)) return true;
    // The layer under the feet counts: standing on top of a ladder holds on.
    const int below = y0 - 1;
    if (below >= 0 && below <= 255)
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                if (isLadder(x, below, z)) return true;
    return false;
}

bool Camera::moveAxis(int axis, float delta, World* world) {
    if (!world || delta == 0.0f || !std::isfinite(delta)) return false;
    // Sub-steps keep any single test within half a block of the last free
    // spot; a pathological delta is bounded rather than looping for ever.
    int n = static_cast<int>(std::ceil(std::fabs(delta) / MAX_SUBSTEP));
    if (n < 1) n = 1;
    if (n > 1024) n = 1024;
    const float slice = delta / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float start = position[axis];
        position[axis] = start + slice;
        if (!collidesWithWorld(world)) continue;
        // Contact search: halve the step eight times, keeping each half that fits.
        position[axis] = start;
        float step = slice;
        for (int k = 0; k < 8; ++k) {
            step *= 0.5f;
            const float before = position[axis];
            position[axis] = before + step;
            if (collidesWithWorld(world)) position[axis] = before;
        }
        return true;
    }
    return false;
}
