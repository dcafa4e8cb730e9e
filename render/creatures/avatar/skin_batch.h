#pragma once
#include <cstddef>
#include <functional>

#include <glm/glm.hpp>

// A textured batch: plain triangles, five floats a vertex (world x, y, z, then
// u, v of the skin). One box is 36 vertices.
constexpr int SKIN_VERTEX_FLOATS = 5;
constexpr int SKIN_BOX_FLOATS = SKIN_VERTEX_FLOATS * 36;

// Texture corners of one box: per face (top, bottom, +x, -x, +z, -z) the (u, v)
// of the face's quad corners a, b, c, d.
using BoxUV = float[6][4][2];

// The six parts of the skinned figure, in drawing order.
enum SkinPart { SKIN_HEAD, SKIN_BODY, SKIN_ARM_PLUS, SKIN_ARM_MINUS, SKIN_LEG_PLUS, SKIN_LEG_MINUS, SKIN_PART_COUNT };
// The texture corners of a part, cut from its section of the 64 x 32 skin.
const BoxUV& skinPartUV(SkinPart part);

// One draw of a textured batch with the skinned program.
struct SkinDraw {
    const float* data = nullptr;
    size_t floats = 0;  // a multiple of SKIN_VERTEX_FLOATS
    glm::mat4 mvp{1.0f};
    unsigned texture = 0;
    float shade = 1.0f;
    glm::vec3 sunDir{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColor{1.0f};
    float ambient = 0.4f;
};
// The one road from the skinned avatar to the GPU; tests capture draws here.
using SkinDrawBackend = std::function<void(const SkinDraw&)>;
extern SkinDrawBackend g_skinDrawBackend;
void drawSkinGL(const SkinDraw& draw);
