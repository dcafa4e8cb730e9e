#pragma once
// Reading back what the 2D builders appended: quads of six 8-float vertices,
// and the texts their glyph quads spell.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

struct OverlayQuad {
    float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
    float u0 = 0;                      // left texture edge (the glyph of a text quad)
    float r = 0, g = 0, b = 0, a = 0;
};

inline std::vector<OverlayQuad> overlayQuadsOf(const std::vector<float>& list) {
    std::vector<OverlayQuad> out;
    for (size_t q = 0; q + 48 <= list.size(); q += 48) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, u0 = 1e30f;
        for (int v = 0; v < 6; ++v) {
            const float* p = &list[q + v * 8];
            x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
            y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
            u0 = std::min(u0, p[2]);
        }
        const float* c = &list[q + 4];
        out.push_back({x0, y0, x1 - x0, y1 - y0, u0, c[0], c[1], c[2], c[3]});
    }
    return out;
}

// One run of glyphs: where it starts, its scale, colour and bytes.
struct OverlayText {
    float x = 0, y = 0, scale = 0;
    float r = 0, g = 0, b = 0, a = 0;
    std::string s;
};

// Glyph quads that follow each other on one line at one size form one text.
inline std::vector<OverlayText> overlayTextsOf(const std::vector<float>& glyphs) {
    std::vector<OverlayText> out;
    float pen = 0;
    for (const OverlayQuad& q : overlayQuadsOf(glyphs)) {
        const char c = static_cast<char>(32 + std::lround(q.u0 * 96.0f));
        const bool follows = !out.empty() && std::fabs(out.back().y - q.y) < 1e-3f &&
                             std::fabs(out.back().scale * 8.0f - q.w) < 1e-3f && std::fabs(pen - q.x) < 1e-3f &&
                             out.back().r == q.r && out.back().g == q.g && out.back().b == q.b;
        if (!follows) out.push_back({q.x, q.y, q.w / 8.0f, q.r, q.g, q.b, q.a, {}});
        out.back().s += c;
        pen = q.x + q.w;
    }
    return out;
}

// A copy, so a search of a temporary list is safe to keep.
inline std::optional<OverlayText> findOverlayText(const std::vector<OverlayText>& texts, const std::string& s) {
    for (const OverlayText& t : texts)
        if (t.s == s) return t;
    return std::nullopt;
}
