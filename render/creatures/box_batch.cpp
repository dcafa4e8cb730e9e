#include "render/creatures/box_batch.h"

BoxDrawBackend g_boxDrawBackend = drawBoxesGL;

void boxCorners(glm::vec3 centre, glm::vec3 size, const glm::mat4& part, glm::vec3 corner[8]) {
    const glm::vec3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const int xi = (i & 3) == 1 || (i & 3) == 2, yi = (i & 3) >= 2, zi = i >= 4;
        const glm::vec4 p(xi ? hi.x : lo.x, yi ? hi.y : lo.y, zi ? hi.z : lo.z, 1.0f);
        corner[i] = glm::vec3(part * p);
    }
}

void pushBox(std::vector<float>& batch, glm::vec3 centre, glm::vec3 size, const glm::mat4& part, float r, float g,
             float b) {
    glm::vec3 corner[8];
    boxCorners(centre, size, part, corner);
    const size_t at = batch.size();
    batch.resize(at + BOX_FLOATS);
    float* out = batch.data() + at;
    for (int f = 0; f < 6; ++f) {
        const float s = BOX_FACE_SHADE[f];
        for (int v : BOX_QUAD_ORDER) {
            const glm::vec3& c = corner[BOX_FACE_QUADS[f][v]];
            *out++ = c.x, *out++ = c.y, *out++ = c.z;
            *out++ = r * s, *out++ = g * s, *out++ = b * s;
        }
    }
}
