#pragma once
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ui/frontend/menu.h"
#include "kit/overlay.h"

// Reads drawn quads back out of overlay vertex lists and front-end frames.
struct Quad {
    float x0, y0, x1, y1;  // lower-left and upper-right corners
    float u0, v0, u1, v1;  // texture coordinates at those corners
    float r, g, b, a;
};

inline std::vector<Quad> quadsOf(const std::vector<float>& v) {
    std::vector<Quad> out;
    for (size_t i = 0; i + PM_FLOATS_PER_QUAD <= v.size(); i += PM_FLOATS_PER_QUAD) {
        const float* p = &v[i];
        // Vertex 0 is the lower-left corner, vertex 2 the upper-right.
        out.push_back(Quad{p[0], p[1], p[16], p[17], p[2], p[3], p[18], p[19], p[4], p[5], p[6], p[7]});
    }
    return out;
}

inline bool near(float a, float b, float eps = 0.01f) { return std::fabs(a - b) <= eps; }

struct TextHit {
    float x, y, scale;
    float r, g, b, a;
};

// Glyph quads of a list, as (character, quad).
inline std::vector<std::pair<char, Quad>> glyphsOf(const std::vector<float>& v) {
    std::vector<std::pair<char, Quad>> out;
    for (const Quad& q : quadsOf(v)) {
        const float u = std::min(q.u0, q.u1);
        out.push_back({static_cast<char>(32 + static_cast<int>(std::lround(u * 96.0f))), q});
    }
    return out;
}

// Every place where `text` is drawn as consecutive glyphs on one line.
inline std::vector<TextHit> findTextIn(const std::vector<float>& glyphList, const std::string& text) {
    std::vector<TextHit> hits;
    const auto g = glyphsOf(glyphList);
    for (size_t i = 0; i + text.size() <= g.size(); ++i) {
        const Quad& first = g[i].second;
        const float S = first.x1 - first.x0;
        bool ok = true;
        for (size_t k = 0; k < text.size() && ok; ++k) {
            const auto& [c, q] = g[i + k];
            ok = c == text[k] && near(q.x0, first.x0 + S * static_cast<float>(k), 0.02f) && near(q.y0, first.y0);
        }
        if (ok) hits.push_back(TextHit{first.x0, first.y0, S / 8.0f, first.r, first.g, first.b, first.a});
    }
    return hits;
}

inline std::vector<TextHit> findText(const Menu& m, const std::string& text) {
    std::vector<TextHit> all;
    for (const MenuBatch& b : m.frame)
        if (b.kind == MenuBatch::Font)
            for (const TextHit& h : findTextIn(b.verts, text)) all.push_back(h);
    return all;
}

// Every untextured quad of a front-end frame.
inline std::vector<Quad> plainQuads(const Menu& m) {
    std::vector<Quad> all;
    for (const MenuBatch& b : m.frame)
        if (b.kind == MenuBatch::Plain)
            for (const Quad& q : quadsOf(b.verts)) all.push_back(q);
    return all;
}

inline std::optional<Quad> findQuad(const std::vector<Quad>& qs, float x, float y, float w, float h) {
    for (const Quad& q : qs)
        if (near(q.x0, x) && near(q.y0, y) && near(q.x1, x + w) && near(q.y1, y + h)) return q;
    return std::nullopt;
}
