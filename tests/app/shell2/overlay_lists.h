#pragma once
// Reading back what the 2D builders appended: quads of six 8-float vertices.
#include <algorithm>
#include <string>
#include <vector>

struct Quad {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
    float r = 0, g = 0, b = 0, a = 0;
};

inline std::vector<Quad> quadsOf(const std::vector<float>& list) {
    std::vector<Quad> out;
    for (size_t q = 0; q + 48 <= list.size(); q += 48) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int v = 0; v < 6; ++v) {
            const float* p = &list[q + v * 8];
            x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
            y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
        }
        const float* c = &list[q + 4];
        out.push_back({x0, y0, x1 - x0, y1 - y0, c[0], c[1], c[2], c[3]});
    }
    return out;
}
