#pragma once
#include <vector>

#include <glm/glm.hpp>

// The glow program of projectiles, torch flames and the guide: one source,
// each user links its own program object. Glow vertices are seven floats
// {position, colour, brightness}; the colour is scaled by the brightness, and
// a brightness above 1.1 also makes the glow translucent.

// Links a glow program (0 when it does not build; the log names `label`).
unsigned linkGlowProgram(const char* label);
// A vertex array and stream buffer laid out for glow vertices.
void createGlowVertexArray(unsigned& vao, unsigned& vbo);
// Draws the batch as triangles under "uMVP" with that program and empties
// it; an empty batch or a missing program draws nothing (the batch is
// emptied all the same).
void flushGlowBatch(unsigned program, unsigned vao, unsigned vbo, std::vector<float>& verts, const glm::mat4& mvp);
