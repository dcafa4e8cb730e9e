#pragma once
// The layout checker: reads a layout record (kit/layout_record.h) of one
// screen drawn into a window of W x H and lists every breach of the rules a
// screen keeps:
//  - every text run lies inside the window;
//  - no two text runs overlap;
//  - a text run that touches a button or a frame lies wholly inside it (not
//    cut by its edge), and no rule line (a plain rectangle 3 pixels thin or
//    less) runs through a text;
//  - a button or a frame and a box that touches it are nested or apart: no
//    partial overlap, and no two buttons or frames on one spot;
//  - every box lies inside the window.
// Plain rectangles are grounds, shadows, edges, bars and dividers as well as
// panels: two of them may overlap (a shadow under its box, the edges of a
// box meeting at its corners), and a text may stand over part of one (a
// figure on a bar); only the boxes a screen draws as a button or a frame say
// "this holds what is inside".
// Each failure names the screen, the texts or boxes and their rectangles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/layout_record.h"

namespace layout_check {

// Half a pixel either way is the same pixel.
constexpr float kSlack = 0.5f;

inline const char* kindName(LayoutKind k) {
    switch (k) {
        case LayoutKind::Text: return "text";
        case LayoutKind::Button: return "button";
        case LayoutKind::Frame: return "frame";
        case LayoutKind::Rect: return "box";
    }
    return "?";
}

inline std::string describe(const LayoutEntry& e) {
    char at[96];
    std::snprintf(at, sizeof at, " [x %.1f y %.1f  %.1f x %.1f]", e.x, e.y, e.w, e.h);
    if (e.kind == LayoutKind::Text) return "text \"" + e.text + "\"" + at;
    return std::string(kindName(e.kind)) + at;
}

// The length of the stretch two spans share (negative when apart).
inline float shared(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

// They share more than a sliver of area.
inline bool touch(const LayoutEntry& a, const LayoutEntry& b) {
    return shared(a.x, a.x + a.w, b.x, b.x + b.w) > kSlack && shared(a.y, a.y + a.h, b.y, b.y + b.h) > kSlack;
}

// a lies wholly inside b.
inline bool within(const LayoutEntry& a, const LayoutEntry& b) {
    return a.x >= b.x - kSlack && a.y >= b.y - kSlack && a.x + a.w <= b.x + b.w + kSlack &&
           a.y + a.h <= b.y + b.h + kSlack;
}

inline bool sameSpot(const LayoutEntry& a, const LayoutEntry& b) {
    return std::fabs(a.x - b.x) <= kSlack && std::fabs(a.y - b.y) <= kSlack && std::fabs(a.w - b.w) <= kSlack &&
           std::fabs(a.h - b.h) <= kSlack;
}

// A text drawn twice, the second a pixel or two off the first, is one text
// with its shadow.
inline bool shadowOf(const LayoutEntry& a, const LayoutEntry& b) {
    return a.text == b.text && std::fabs(a.x - b.x) <= 2.0f + kSlack && std::fabs(a.y - b.y) <= 2.0f + kSlack;
}

// A plain rectangle this thin is a rule line.
constexpr float kLine = 3.0f;
inline bool line(const LayoutEntry& e) { return e.kind == LayoutKind::Rect && std::min(e.w, e.h) <= kLine; }
inline bool holder(const LayoutEntry& e) { return e.kind == LayoutKind::Button || e.kind == LayoutKind::Frame; }

inline std::vector<std::string> layoutFailures(const std::string& screen, const LayoutRecord& rec, float W,
                                               float H) {
    std::vector<std::string> out;
    auto fail = [&](const std::string& what) { out.push_back(screen + ": " + what); };
    const LayoutEntry window{LayoutKind::Rect, 0, 0, W, H, {}};
    std::vector<const LayoutEntry*> texts, boxes;
    for (const LayoutEntry& e : rec.entries) (e.kind == LayoutKind::Text ? texts : boxes).push_back(&e);

    for (const LayoutEntry* t : texts)
        if (!within(*t, window)) fail(describe(*t) + " runs out of the window");
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (touch(*texts[i], *texts[j]) && !shadowOf(*texts[i], *texts[j]))
                fail(describe(*texts[i]) + " overlaps " + describe(*texts[j]));
    for (const LayoutEntry* t : texts)
        for (const LayoutEntry* b : boxes)
            if (holder(*b) && touch(*t, *b) && !within(*t, *b))
                fail(describe(*t) + " is cut by the edge of " + describe(*b));
            else if (line(*b) && touch(*t, *b))
                fail(describe(*t) + " is crossed by the line " + describe(*b));
    for (const LayoutEntry* b : boxes)
        if (!within(*b, window)) fail(describe(*b) + " lies past the window's edge");
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const LayoutEntry &a = *boxes[i], &b = *boxes[j];
            if (!touch(a, b) || (!holder(a) && !holder(b))) continue;
            if (sameSpot(a, b)) {
                // A plain fill under a bevel or a frame is that box's ground;
                // two buttons or two frames on one spot hide one another.
                if (a.kind == b.kind && a.kind != LayoutKind::Rect)
                    fail(describe(a) + " and " + describe(b) + " stand on one spot");
            } else if (!within(a, b) && !within(b, a)) {
                fail(describe(a) + " partly overlaps " + describe(b));
            }
        }
    return out;
}

}  // namespace layout_check
