#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/lanterns.h"

// A coloured batch holds plain triangles, six floats a vertex: world x, y, z
// and the colour already multiplied by its face shade. One box is 36 vertices.
constexpr int BOX_VERTEX_FLOATS = 6;
constexpr int BOX_VERTICES = 36;
constexpr int BOX_FLOATS = BOX_VERTEX_FLOATS * BOX_VERTICES;

// Fixed face shades stand in for directional light: top, bottom, +x, -x, +z, -z.
constexpr float BOX_FACE_SHADE[6] = {1.0f, 0.5f, 0.85f, 0.75f, 0.9f, 0.7f};

// The eight corners of a box (0-3 at -z, 4-7 at +z; within each, x runs
// -,+,+,- and y -,-,+,+), mapped by the part matrix; the corner quads of its
// faces in the order of BOX_FACE_SHADE; the two triangles of a quad.
void boxCorners(glm::vec3 centre, glm::vec3 size, const glm::mat4& part, glm::vec3 out[8]);
constexpr int BOX_FACE_QUADS[6][4] = {{3, 2, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {0, 3, 7, 4}, {4, 5, 6, 7}, {1, 0, 3, 2}};
constexpr int BOX_QUAD_ORDER[6] = {0, 1, 2, 0, 2, 3};

// Appends one box: centre and full edge sizes in the part frame, the part
// matrix maps that frame to the world (no division by w), r, g, b unshaded.
void pushBox(std::vector<float>& batch, glm::vec3 centre, glm::vec3 size, const glm::mat4& part, float r, float g,
             float b);

// What one draw of a batch needs beside its floats.
struct BoxLighting {
    glm::vec3 sunDir{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColor{1.0f};
    float ambient = 0.4f;
    Lantern lanterns[MAX_LANTERNS];
    int numLanterns = 0;  // at most MAX_LANTERNS
};
struct BoxDraw {
    const float* data = nullptr;
    size_t floats = 0;  // a multiple of BOX_VERTEX_FLOATS
    glm::mat4 mvp{1.0f};
    BoxLighting lighting;
};

// The one road from a flush to the GPU: "upload these floats, draw them with
// the lit program". The GL backend is the default; tests capture draws here.
using BoxDrawBackend = std::function<void(const BoxDraw&)>;
extern BoxDrawBackend g_boxDrawBackend;
// The GL backend (render/creatures/box_draw_gl.cpp); needs initGL first.
void drawBoxesGL(const BoxDraw& draw);
