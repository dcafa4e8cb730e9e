#pragma once
#include <glm/glm.hpp>

class World;

// Moves pos along one axis (0 x, 1 y, 2 z) by `move` with the body box of
// the given half-width and height. The move goes in pieces short enough that
// a fast body cannot pass through a one-block floor or wall; the first piece
// that collides is bisected six times (each half kept only when the box is
// free), so the body ends next to the obstacle. True when something stopped it.
bool sweepAxis(glm::vec3& pos, int axis, float move, float halfWidth, float height, World& world);

// Into how many pieces a move of that length is cut: each under half a
// block, so no piece steps over a one-block wall (at least 1, at most 600).
int sweepPieces(float move);

// Whether the body box, moved from `from` along one axis by `move`, touches
// the world anywhere on the way (tested piece by piece, the last piece at
// the full move), so a long tick cannot carry it through a wall.
bool blockedAlong(const glm::vec3& from, int axis, float move, float halfWidth, float height, World& world);
