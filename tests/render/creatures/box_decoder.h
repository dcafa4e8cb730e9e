#pragma once
// Turns a coloured batch back into boxes: each box record gives its eight
// world corners, hence its centre, its three edge vectors (the part frame's
// axes times the edge sizes), and its unshaded colour.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "render/creatures/box_batch.h"

struct DecodedBox {
    glm::vec3 centre{0.0f};
    glm::vec3 ex{0.0f}, ey{0.0f}, ez{0.0f};  // corner 0 to corners 1, 3 and 4
    glm::vec3 color{0.0f};                   // unshaded
    glm::vec3 size() const { return {glm::length(ex), glm::length(ey), glm::length(ez)}; }
    bool mirrored() const { return glm::dot(glm::cross(ex, ey), ez) < 0.0f; }
};

// The same from triangles (36 vertices a box, six floats a vertex: x, y, z
// and the shaded colour), for batches built vertex by vertex.
inline std::vector<DecodedBox> decodeBoxTriangles(const std::vector<float>& tri) {
    std::vector<DecodedBox> out;
    for (size_t at = 0; at + BOX_TRIANGLE_FLOATS <= tri.size(); at += BOX_TRIANGLE_FLOATS) {
        const float* v = tri.data() + at;
        auto pos = [&](int vertex) { return glm::vec3(v[vertex * 6], v[vertex * 6 + 1], v[vertex * 6 + 2]); };
        // Top face: corners 3, 2, 6, 3, 6, 7; bottom: 0, 1, 5, 0, 5, 4.
        glm::vec3 c[8];
        c[3] = pos(0), c[2] = pos(1), c[6] = pos(2), c[7] = pos(5);
        c[0] = pos(6), c[1] = pos(7), c[5] = pos(8), c[4] = pos(11);
        DecodedBox b;
        for (const glm::vec3& p : c) b.centre += p / 8.0f;
        b.ex = c[1] - c[0], b.ey = c[3] - c[0], b.ez = c[4] - c[0];
        b.color = glm::vec3(v[3], v[4], v[5]);  // the top face's, unshaded
        out.push_back(b);
    }
    return out;
}

inline std::vector<DecodedBox> decodeBoxes(const std::vector<float>& batch) {
    std::vector<DecodedBox> out;
    for (size_t at = 0; at + BOX_FLOATS <= batch.size(); at += BOX_FLOATS) {
        glm::vec3 c[8];
        recordCorners(batch.data() + at, c);
        DecodedBox b;
        for (const glm::vec3& p : c) b.centre += p / 8.0f;
        b.ex = c[1] - c[0], b.ey = c[3] - c[0], b.ez = c[4] - c[0];
        b.color = readBox(batch.data() + at).color;
        out.push_back(b);
    }
    return out;
}
