/*
 * Packs coloured boxes into a float batch as fixed-size records and unpacks them for callers that
 * want corners or triangles on the CPU. pushBox and readBox must agree on the field order, which
 * the header's offsets also describe to the GL side. Corners and triangles both go through readBox
 * and boxCorners, so the two give the same positions.
 */
#include "render/creatures/box_batch.h"

#include <cstring>

BoxDrawBackend g_boxDrawBackend = drawBoxesGL;

void boxCorners(glm::vec3 centre, glm::vec3 size, const glm::mat4& part, glm::vec3 corner[8]) {
    const glm::vec3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Corner 6, for example, has i & 3 == 2 and i >= 4, so it takes hi on all three axes.
        const glm::vec4 p(cornerHighX(i) ? hi.x : lo.x, cornerHighY(i) ? hi.y : lo.y, cornerHighZ(i) ? hi.z : lo.z,
                          1.0f);
        corner[i] = glm::vec3(part * p);
    }
}

void pushBox(std::vector<float>& batch, glm::vec3 centre, glm::vec3 size, const glm::mat4& part, float r, float g,
             float b) {
    const size_t at = batch.size();
    batch.resize(at + BOX_FLOATS);
    // Taken after the resize, because growing the vector may move its storage.
    float* out = batch.data() + at;
    for (int c = 0; c < 4; ++c) *out++ = part[c].x, *out++ = part[c].y, *out++ = part[c].z;
    *out++ = centre.x, *out++ = centre.y, *out++ = centre.z;
    *out++ = size.x, *out++ = size.y, *out++ = size.z;
    *out++ = r, *out++ = g, *out = b;
}

BoxRecord readBox(const float* v) {
    BoxRecord r;
    for (int c = 0; c < 4; ++c) r.part[c] = glm::vec4(v[3 * c], v[3 * c + 1], v[3 * c + 2], c == 3 ? 1.0f : 0.0f);
    r.centre = glm::vec3(v[BOX_CENTRE_AT], v[BOX_CENTRE_AT + 1], v[BOX_CENTRE_AT + 2]);
    r.size = glm::vec3(v[BOX_SIZE_AT], v[BOX_SIZE_AT + 1], v[BOX_SIZE_AT + 2]);
    r.color = glm::vec3(v[BOX_COLOR_AT], v[BOX_COLOR_AT + 1], v[BOX_COLOR_AT + 2]);
    return r;
}

void recordCorners(const float* record, glm::vec3 out[8]) {
    const BoxRecord r = readBox(record);
    boxCorners(r.centre, r.size, r.part, out);
}

void expandBoxTriangles(const float* record, float* out) {
    const BoxRecord r = readBox(record);
    glm::vec3 corner[8];
    boxCorners(r.centre, r.size, r.part, corner);
    for (int f = 0; f < 6; ++f) {
        // One shade covers a whole face: a red of 0.8 becomes 0.4 on the bottom face.
        const float s = BOX_FACE_SHADE[f];
        for (int v : BOX_QUAD_ORDER) {
            const glm::vec3& c = corner[BOX_FACE_QUADS[f][v]];
            *out++ = c.x, *out++ = c.y, *out++ = c.z;
            *out++ = r.color.r * s, *out++ = r.color.g * s, *out++ = r.color.b * s;
        }
    }
}
