#include "render/creatures/box_batch.h"

BoxDrawBackend g_boxDrawBackend = drawBoxesGL;

namespace {
// Corner quads of the six faces, in the order of BOX_FACE_SHADE.
constexpr int FACE_QUADS[6][4] = {{3, 2, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {0, 3, 7, 4}, {4, 5, 6, 7}, {1, 0, 3, 2}};
constexpr int QUAD_ORDER[6] = {0, 1, 2, 0, 2, 3};
}  // namespace

void pushBox(std::vector<float>& batch, glm::vec3 centre, glm::vec3 size, const glm::mat4& part, float r, float g,
             float b) {
    const glm::vec3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    glm::vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Corners 0-3 at -z and 4-7 at +z; within each, x runs -,+,+,- and y -,-,+,+.
        const int xi = (i & 3) == 1 || (i & 3) == 2, yi = (i & 3) >= 2, zi = i >= 4;
        const glm::vec4 p(xi ? hi.x : lo.x, yi ? hi.y : lo.y, zi ? hi.z : lo.z, 1.0f);
        corner[i] = glm::vec3(part * p);
    }
    const size_t at = batch.size();
    batch.resize(at + BOX_FLOATS);
    float* out = batch.data() + at;
    for (int f = 0; f < 6; ++f) {
        const float s = BOX_FACE_SHADE[f];
        for (int v : QUAD_ORDER) {
            const glm::vec3& c = corner[FACE_QUADS[f][v]];
            *out++ = c.x, *out++ = c.y, *out++ = c.z;
            *out++ = r * s, *out++ = g * s, *out++ = b * s;
        }
    }
}
