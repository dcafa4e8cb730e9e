#pragma once
// Turns a coloured batch back into boxes: each box's 36 vertices give its
// eight corners, hence its centre, its three edge vectors (the part frame's
// axes times the edge sizes) and its unshaded colour (the top face's).
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

struct DecodedBox {
    glm::vec3 centre{0.0f};
    glm::vec3 ex{0.0f}, ey{0.0f}, ez{0.0f};  // corner 0 to corners 1, 3 and 4
    glm::vec3 color{0.0f};                   // unshaded
    glm::vec3 size() const { return {glm::length(ex), glm::length(ey), glm::length(ez)}; }
    bool mirrored() const { return glm::dot(glm::cross(ex, ey), ez) < 0.0f; }
};

inline std::vector<DecodedBox> decodeBoxes(const std::vector<float>& batch) {
    std::vector<DecodedBox> out;
    constexpr size_t BOX = 216;
    for (size_t at = 0; at + BOX <= batch.size(); at += BOX) {
        const float* v = batch.data() + at;
        auto pos = [&](int vertex) { return glm::vec3(v[vertex * 6], v[vertex * 6 + 1], v[vertex * 6 + 2]); };
        // Top face: corners 3, 2, 6, 3, 6, 7; bottom: 0, 1, 5, 0, 5, 4.
        glm::vec3 c[8];
        c[3] = pos(0), c[2] = pos(1), c[6] = pos(2), c[7] = pos(5);
        c[0] = pos(6), c[1] = pos(7), c[5] = pos(8), c[4] = pos(11);
        DecodedBox b;
        for (const glm::vec3& p : c) b.centre += p / 8.0f;
        b.ex = c[1] - c[0], b.ey = c[3] - c[0], b.ez = c[4] - c[0];
        b.color = glm::vec3(v[3], v[4], v[5]);
        out.push_back(b);
    }
    return out;
}
