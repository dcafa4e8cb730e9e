#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "npc/projectiles/projectile.h"

// Glow vertices: seven floats {position, colour, brightness}; every three
// vertices a triangle. A brightness above 1 is over-bright; between 1.1 and
// about 2.5 it also fades the glow (the shell's billboard program).
constexpr int GLOW_VERTEX_FLOATS = 7;
constexpr int GLOW_QUAD_FLOATS = 6 * GLOW_VERTEX_FLOATS;

// Appends one camera-facing square of half-extent size at pos: two
// triangles, the camera's right and up axes taken from the view matrix.
void pushProjBillboard(std::vector<float>& verts, glm::vec3 pos, float size, float r, float g, float b,
                       float brightness, const glm::mat4& view);

// Appends every live projectile (its trail, then glow, body and core) and
// every confetti particle, in list order.
void buildProjectileBatch(std::vector<float>& out, const std::vector<Projectile>& projectiles,
                          const std::vector<ConfettiParticle>& confetti, const glm::mat4& view);

// Draws g_projectiles and g_confetti additively in one batch through the
// shell's billboard flush (g_flushProjVerts); nothing when both are empty or
// the program is missing. Depth is tested but not written while it draws.
// Leaves blending off (source alpha, one minus source alpha), face culling
// on, depth writes on.
void drawProjectilesAndConfetti(const glm::mat4& viewProj, const glm::mat4& view);
