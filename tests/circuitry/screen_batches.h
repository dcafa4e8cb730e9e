#pragma once
// Reads a screen's batches back: quads as rectangles with their colour, and
// text quads joined into runs of one line, one colour and one scale.
#include <cmath>
#include <string>
#include <vector>

#include "circuitry/circuitry.h"

struct QuadSeen {
    float x, y, w, h, u0, v0, u1, v1, r, g, b, a;
};

inline std::vector<QuadSeen> quadsOf(const Circuitry::TermBatch& batch) {
    std::vector<QuadSeen> out;
    for (size_t i = 0; i + 48 <= batch.size(); i += 48) {
        const float* v = &batch[i];
        // Vertex 1 is the top-left corner, vertex 3 the bottom-right one.
        out.push_back({v[0], v[1], v[16] - v[0], v[17] - v[1], v[2], v[3], v[18], v[19], v[4], v[5], v[6], v[7]});
    }
    return out;
}

struct TextRun {
    std::string text;
    float x, y, cell;
    float r, g, b, a;
};

inline std::vector<TextRun> textOf(const Circuitry::TermBatch& batch) {
    std::vector<TextRun> out;
    for (const QuadSeen& q : quadsOf(batch)) {
        const char c = static_cast<char>(32 + std::lround(q.u0 * 96.0f));
        if (!out.empty()) {
            TextRun& t = out.back();
            const float end = t.x + t.cell * static_cast<float>(t.text.size());
            if (t.y == q.y && t.cell == q.w && std::fabs(end - q.x) < 0.01f && t.r == q.r && t.g == q.g &&
                t.b == q.b && t.a == q.a) {
                t.text += c;
                continue;
            }
        }
        out.push_back({std::string(1, c), q.x, q.y, q.w, q.r, q.g, q.b, q.a});
    }
    return out;
}

// The run that starts at (x, y), or null.
inline const TextRun* runAt(const std::vector<TextRun>& runs, float x, float y) {
    for (const TextRun& t : runs)
        if (std::fabs(t.x - x) < 0.01f && std::fabs(t.y - y) < 0.01f) return &t;
    return nullptr;
}
inline const TextRun* runWith(const std::vector<TextRun>& runs, const std::string& text) {
    for (const TextRun& t : runs)
        if (t.text == text) return &t;
    return nullptr;
}
