/*
 * Decodes flat float lists, eight floats to a vertex and three vertices to a triangle, so that
 * tests can compare what was drawn with expected positions, colours and strings. Everything starts
 * at trisOf: boxesOf joins its triangles in pairs, glyphsOf adds a character to each pair, and
 * textsOf joins glyphs into strings. The functions keep no state and return copies. A change to
 * the vertex layout must be followed in trisOf and in the strides of 24 floats.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Reads HUD vertex lists back: triangles, the rectangles that pairs of them
// form, and the texts that runs of glyph quads spell.
struct Vtx {
    float x, y, u, v, r, g, b, a;
};
struct Tri {
    Vtx p[3];
    float minX() const { return std::min({p[0].x, p[1].x, p[2].x}); }
    float maxX() const { return std::max({p[0].x, p[1].x, p[2].x}); }
    float minY() const { return std::min({p[0].y, p[1].y, p[2].y}); }
    float maxY() const { return std::max({p[0].y, p[1].y, p[2].y}); }
    // Half the cross product of two edges; the absolute value makes the winding irrelevant.
    float area() const {
        return std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
    }
};
struct Box {
    float x, y, w, h;
    float r, g, b, a;
};
struct Text {
    std::string s;
    float x, y, scale;
    float r, g, b, a;
    float right() const { return x + 8 * scale * s.size(); }
};

inline bool near(float a, float b, float eps = 0.01f) { return std::fabs(a - b) <= eps; }

inline std::vector<Tri> trisOf(const std::vector<float>& l) {
    std::vector<Tri> out;
    // A tail shorter than a whole triangle is dropped.
    for (size_t i = 0; i + 24 <= l.size(); i += 24) {
        Tri t;
        for (int k = 0; k < 3; ++k) {
            const float* v = &l[i + 8 * k];
            t.p[k] = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
        }
        out.push_back(t);
    }
    return out;
}

// A list made only of quads, each as its bounding box and the colour of its
// first vertex.
inline std::vector<Box> boxesOf(const std::vector<float>& l) {
    std::vector<Box> out;
    const std::vector<Tri> t = trisOf(l);
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
        const float x0 = std::min(t[i].minX(), t[i + 1].minX()), x1 = std::max(t[i].maxX(), t[i + 1].maxX());
        const float y0 = std::min(t[i].minY(), t[i + 1].minY()), y1 = std::max(t[i].maxY(), t[i + 1].maxY());
        const Vtx& c = t[i].p[0];
        out.push_back({x0, y0, x1 - x0, y1 - y0, c.r, c.g, c.b, c.a});
    }
    return out;
}

struct Glyph {
    char c;
    Box q;
};
inline std::vector<Glyph> glyphsOf(const std::vector<float>& l) {
    std::vector<Glyph> out;
    const std::vector<Tri> t = trisOf(l);
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
        const float u = std::min({t[i].p[0].u, t[i].p[1].u, t[i].p[2].u});
        // The font is one row of 96 cells beginning at the blank (code 32), so the left edge gives
        // the character: u = 33/96 reads as 65, 'A'. Rounding absorbs float error.
        const char c = static_cast<char>(32 + std::lround(u * 96.0f));
        const Box b = boxesOf(std::vector<float>(l.begin() + 24 * i, l.begin() + 24 * (i + 2)))[0];
        out.push_back({c, b});
    }
    return out;
}

// Glyph runs: quads that follow each other on one line at one scale and
// colour, a missing cell read as a blank.
inline std::vector<Text> textsOf(const std::vector<float>& l) {
    std::vector<Text> out;
    Text cur{};
    bool have = false;
    float nextX = 0;
    for (const Glyph& g : glyphsOf(l)) {
        const float s = g.q.w / 8;
        const bool same = have && near(g.q.y, cur.y) && near(s, cur.scale, 1e-3f) && near(g.q.r, cur.r) &&
                          near(g.q.g, cur.g) && near(g.q.b, cur.b) && near(g.q.a, cur.a) && g.q.x >= nextX - 0.01f;
        // The gap is counted in glyph widths: with nextX 100 and a width of 8, a glyph at 116
        // leaves 2, so two blanks are put in. A gap of 3.5 or more, or one that is not close to a
        // whole number, starts a new text.
        const float gap = same ? (g.q.x - nextX) / g.q.w : 0;
        if (same && gap < 3.5f && near(gap, std::round(gap), 0.02f)) {
            cur.s += std::string(static_cast<size_t>(std::lround(gap)), ' ');
            cur.s += g.c;
        } else {
            if (have) out.push_back(cur);
            cur = {std::string(1, g.c), g.q.x, g.q.y, s, g.q.r, g.q.g, g.q.b, g.q.a};
            have = true;
        }
        nextX = g.q.x + g.q.w;
    }
    if (have) out.push_back(cur);
    return out;
}

// The match is exact and the first one wins. The result points into ts and is valid only while
// that vector lives unchanged.
inline const Text* findText(const std::vector<Text>& ts, const std::string& s) {
    for (const Text& t : ts)
        if (t.s == s) return &t;
    return nullptr;
}
