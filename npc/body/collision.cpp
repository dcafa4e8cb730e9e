// The body-box test and the step test of NPC movement.
#include <algorithm>
#include <cmath>

#include "npc/body/body_plan.h"
#include "npc/body/body_sweep.h"
#include "npc/npc_manager.h"
#include "world/store/read_section.h"
#include "world/world.h"

namespace {

// The cells a body box covers: all a box test's answer depends on.
struct BoxCells {
    int x0, x1, z0, z1, y0, y1;
    bool operator==(const BoxCells&) const = default;
};

BoxCells boxCells(const glm::vec3& pos, float halfWidth, float height) {
    // Cells outside the world's heights are free.
    return {cellOf(pos.x - halfWidth), cellOf(pos.x + halfWidth),  cellOf(pos.z - halfWidth),
            cellOf(pos.z + halfWidth), std::max(cellOf(pos.y), 0), std::min(cellOf(pos.y - 0.001f + height), CHUNK_H - 1)};
}

bool cellsCollide(const BoxCells& b, World& world) {
    if (b.y0 > b.y1) return false;
    // One read section for the whole box: the same answers as a look-up per
    // cell, without paying for the section on every cell.
    ReadSection rs;
    for (int x = b.x0; x <= b.x1; ++x) {
        for (int z = b.z0; z <= b.z1; ++z) {
            int cx, cz, lx, lz;
            worldToChunk(x, z, cx, cz, lx, lz);
            const Chunk* c = world.chunks.lookup(cx, cz);
            if (!c) continue;  // an unloaded chunk is free
            for (int y = b.y0; y <= b.y1; ++y)
                if (World::isSolidType(c->get(cellIndex(lx, y, lz)))) return true;
        }
    }
    return false;
}

// The box tests of one sweep: nothing changes the world between them, so a
// box over the same cells as the one tested just before has the same answer.
// A resting body's floor test and the bisection's short steps mostly land on
// the cells of the test before them.
class SweepTests {
public:
    SweepTests(float halfWidth, float height, World& world) : hw_(halfWidth), h_(height), world_(world) {}
    bool collides(const glm::vec3& pos) {
        const BoxCells b = boxCells(pos, hw_, h_);
        if (known_ && b == last_) return hit_;
        last_ = b;
        hit_ = cellsCollide(b, world_);
        known_ = true;
        return hit_;
    }

private:
    float hw_, h_;
    World& world_;
    BoxCells last_{};
    bool hit_ = false, known_ = false;
};

}  // namespace

bool NPCManager::collidesWithWorld(const glm::vec3& pos, float halfWidth, float height, World& world) {
    return cellsCollide(boxCells(pos, halfWidth, height), world);
}

bool NPCManager::canStepUp(const glm::vec3& pos, const glm::vec3& dir, World& world) {
    const int y = cellOf(pos.y);
    const int x = cellOf(pos.x + 0.8f * dir.x), z = cellOf(pos.z + 0.8f * dir.z);
    // World::isSolid answers false above the world, so y = 254 has headroom.
    if (world.isSolid(x, y, z)) return !world.isSolid(x, y + 2, z);
    return world.isSolid(x, y + 1, z) && !world.isSolid(x, y + 2, z);
}

int sweepPieces(float move) {
    constexpr float PIECE = 0.45f;  // below the smallest body and below one block
    constexpr int MAX_PIECES = 600; // a move beyond the world's height needs no finer pieces
    const float wanted = std::ceil(std::fabs(move) / PIECE);
    return wanted < static_cast<float>(MAX_PIECES) ? std::max(static_cast<int>(wanted), 1) : MAX_PIECES;
}

bool blockedAlong(const glm::vec3& from, int axis, float move, float halfWidth, float height, World& world) {
    if (!std::isfinite(move)) return true;
    const int pieces = sweepPieces(move);
    for (int i = 1; i <= pieces; ++i) {
        glm::vec3 at = from;
        at[axis] += move * (static_cast<float>(i) / static_cast<float>(pieces));
        if (NPCManager::collidesWithWorld(at, halfWidth, height, world)) return true;
    }
    return false;
}

namespace {

// Whether the bisection below would leave the body where it is: every creature
// standing on the ground meets the floor on every tick, and bisecting that
// floor costs six box tests that all collide. From a free box, a move along one
// axis shorter than the box is wide (or tall) only ever adds cells as it grows,
// so if the shortest step of the bisection already collides, the longer ones
// do too. The shortest step is made the way the bisection makes it, so the
// answer is the bisection's own. `mayBeEmbedded`: the body has not been seen
// free at `pos` this sweep (a block set into it, say), so that is tested too.
bool restsAgainst(const glm::vec3& pos, int axis, float piece, float halfWidth, float height, SweepTests& tests,
                  bool mayBeEmbedded) {
    constexpr float MARGIN = 0.01f;  // well over the box test's own 0.001 and a float's rounding at 256
    const float extent = axis == 1 ? height : 2.0f * halfWidth;
    if (!(std::fabs(piece) < extent - MARGIN)) return false;
    float step = piece;
    for (int k = 0; k < 6; ++k) step *= 0.5f;
    glm::vec3 next = pos;
    next[axis] += step;
    if (!tests.collides(next)) return false;
    return !mayBeEmbedded || !tests.collides(pos);
}

}  // namespace

bool sweepAxis(glm::vec3& pos, int axis, float move, float halfWidth, float height, World& world) {
    if (!(std::fabs(move) > 0.0f) || !std::isfinite(move)) return false;
    const int pieces = sweepPieces(move);
    const float piece = move / static_cast<float>(pieces);
    SweepTests tests(halfWidth, height, world);
    for (int i = 0; i < pieces; ++i) {
        glm::vec3 next = pos;
        next[axis] += piece;
        if (!tests.collides(next)) {
            pos = next;
            continue;
        }
        if (restsAgainst(pos, axis, piece, halfWidth, height, tests, i == 0)) return true;
        float step = piece;
        for (int k = 0; k < 6; ++k) {
            step *= 0.5f;
            next = pos;
            next[axis] += step;
            if (!tests.collides(next)) pos = next;
        }
        return true;
    }
    return false;
}
