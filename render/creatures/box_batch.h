#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/lanterns.h"

// A coloured batch holds one record per box, not its triangles: the part
// matrix's top three rows (four columns of x, y, z), the box's centre and
// full edge sizes in the part frame, and its unshaded colour. The GPU turns
// each record into the 36 vertices of a shared unit cube, so a frame writes
// 84 bytes a box instead of 864, and nothing for the cube itself.
constexpr int BOX_FLOATS = 21;
constexpr int BOX_PART_AT = 0, BOX_CENTRE_AT = 12, BOX_SIZE_AT = 15, BOX_COLOR_AT = 18;

// The triangles one box stands for: 36 vertices of six floats (world x, y, z
// and the colour already multiplied by its face shade).
constexpr int BOX_VERTEX_FLOATS = 6;
constexpr int BOX_VERTICES = 36;
constexpr int BOX_TRIANGLE_FLOATS = BOX_VERTEX_FLOATS * BOX_VERTICES;

// Fixed face shades stand in for directional light: top, bottom, +x, -x, +z, -z.
constexpr float BOX_FACE_SHADE[6] = {1.0f, 0.5f, 0.85f, 0.75f, 0.9f, 0.7f};

// The eight corners of a box (0-3 at -z, 4-7 at +z; within each, x runs
// -,+,+,- and y -,-,+,+), mapped by the part matrix; the corner quads of its
// faces in the order of BOX_FACE_SHADE; the two triangles of a quad.
void boxCorners(glm::vec3 centre, glm::vec3 size, const glm::mat4& part, glm::vec3 out[8]);
constexpr int BOX_FACE_QUADS[6][4] = {{3, 2, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {0, 3, 7, 4}, {4, 5, 6, 7}, {1, 0, 3, 2}};
constexpr int BOX_QUAD_ORDER[6] = {0, 1, 2, 0, 2, 3};
// Whether corner i lies on the high side of x, y and z.
constexpr bool cornerHighX(int i) { return (i & 3) == 1 || (i & 3) == 2; }
constexpr bool cornerHighY(int i) { return (i & 3) >= 2; }
constexpr bool cornerHighZ(int i) { return i >= 4; }

// Appends one box: centre and full edge sizes in the part frame, the part
// matrix maps that frame to the world (affine: its bottom row is not kept),
// r, g, b unshaded.
void pushBox(std::vector<float>& batch, glm::vec3 centre, glm::vec3 size, const glm::mat4& part, float r, float g,
             float b);

// One record read back: the part matrix (bottom row 0, 0, 0, 1), centre, size, colour.
struct BoxRecord {
    glm::mat4 part{1.0f};
    glm::vec3 centre{0.0f}, size{0.0f}, color{0.0f};
};
BoxRecord readBox(const float* record);
// The world corners of a record, exactly as the cube program places them.
void recordCorners(const float* record, glm::vec3 out[8]);
// The 36 shaded vertices of a record (BOX_TRIANGLE_FLOATS floats to out).
void expandBoxTriangles(const float* record, float* out);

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
    size_t floats = 0;  // a multiple of BOX_FLOATS
    glm::mat4 mvp{1.0f};
    BoxLighting lighting;
};

// The one road from a flush to the GPU: "upload these box records, draw them
// with the lit program". The GL backend is the default; tests capture draws here.
using BoxDrawBackend = std::function<void(const BoxDraw&)>;
extern BoxDrawBackend g_boxDrawBackend;
// The GL backend (render/creatures/box_draw_gl.cpp); needs initGL first.
void drawBoxesGL(const BoxDraw& draw);
