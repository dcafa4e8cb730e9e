#pragma once
// The layout rule every screen keeps, read from the lists it builds: no two
// text runs overlap, no text runs past the panel that holds it, and no
// control's rectangle covers a text that is not its own (a control's own
// texts are centred on it, or start at its left edge and stay within it).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame_probe.h"
#include "ui/frontend/menu.h"
#include "kit/overlay.h"

struct TextRun {
    std::string text;
    float x0, y0, x1, y1;
};

struct NamedBox {
    std::string name;
    PmBtn r;
};

struct ScreenLayout {
    std::vector<TextRun> texts;
    std::vector<NamedBox> panels;    // what holds texts; the window holds the rest
    std::vector<NamedBox> controls;  // what a press lands on
};

// Runs of glyphs drawn one after the other on one line, blanks at either end
// left out.
inline std::vector<TextRun> textRuns(const std::vector<float>& glyphList) {
    std::vector<TextRun> runs;
    const auto g = glyphsOf(glyphList);
    size_t i = 0;
    while (i < g.size()) {
        size_t j = i + 1;
        const float S = g[i].second.x1 - g[i].second.x0;
        // A change of colour starts another text: a value drawn hard against
        // its label ("16 chunksWater Detail") is two texts that touch.
        auto sameInk = [&](const Quad& a, const Quad& b) {
            return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
        };
        while (j < g.size() && near(g[j].second.y0, g[i].second.y0) && near(g[j].second.x1 - g[j].second.x0, S) &&
               near(g[j].second.x0, g[j - 1].second.x0 + S, 0.05f) && sameInk(g[j].second, g[j - 1].second))
            ++j;
        size_t a = i, b = j;
        while (a < b && g[a].first == ' ') ++a;
        while (b > a && g[b - 1].first == ' ') --b;
        if (a < b) {
            TextRun r{"", g[a].second.x0, std::min(g[a].second.y0, g[a].second.y1), g[b - 1].second.x1,
                      std::max(g[a].second.y0, g[a].second.y1)};
            for (size_t k = a; k < b; ++k) r.text += g[k].first;
            runs.push_back(r);
        }
        i = j;
    }
    return runs;
}

// The front end's frame: its text runs (cut to the scroll band where one is
// set) and the controls it recorded.
inline ScreenLayout menuLayout(const Menu& m) {
    ScreenLayout l;
    bool clip = false;
    float c0 = 0, c1 = 0;
    for (const MenuBatch& b : m.frame) {
        if (b.kind == MenuBatch::ScissorOn) {
            clip = true;
            c0 = b.clip[1];
            c1 = b.clip[1] + b.clip[3];
        } else if (b.kind == MenuBatch::ScissorOff) {
            clip = false;
        } else if (b.kind == MenuBatch::Font) {
            for (TextRun r : textRuns(b.verts)) {
                if (clip) {
                    if (r.y1 <= c0 || r.y0 >= c1) continue;  // scrolled out of sight
                    r.y0 = std::max(r.y0, c0);
                    r.y1 = std::min(r.y1, c1);
                }
                l.texts.push_back(r);
            }
        }
    }
    // Slider knobs (18 x 18) sit over the bar: nothing else may lie under them.
    for (const MenuBatch& b : m.frame)
        if (b.kind == MenuBatch::Plain)
            for (const Quad& q : quadsOf(b.verts))
                if (near(q.x1 - q.x0, 18) && near(q.y1 - q.y0, 18))
                    l.controls.push_back({"a slider knob", PmBtn{q.x0, q.y0, 18, 18}});
    for (const MenuTarget& t : m.targets)
        l.controls.push_back({"control " + std::to_string(static_cast<int>(t.control)) + "/" + std::to_string(t.index),
                              t.rect});
    return l;
}

inline bool overlaps(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0) > 0.5f; }
inline bool overlaps(const TextRun& t, const PmBtn& r) {
    return overlaps(t.x0, t.x1, r.x, r.x + r.w) && overlaps(t.y0, t.y1, r.y, r.y + r.h);
}
inline bool inside(const TextRun& t, const PmBtn& r) {
    return t.x0 >= r.x - 0.5f && t.x1 <= r.x + r.w + 0.5f && t.y0 >= r.y - 0.5f && t.y1 <= r.y + r.h + 0.5f;
}
inline bool ownText(const TextRun& t, const PmBtn& r) {
    const bool within = t.x0 >= r.x - 0.5f && t.x1 <= r.x + r.w + 0.5f;
    const bool atLeft = t.x0 - r.x >= -0.5f && t.x0 - r.x <= 16.0f;
    const bool centred = std::abs((t.x0 + t.x1) / 2 - (r.x + r.w / 2)) <= 2.0f;
    return (within && atLeft) || centred;
}

// Every breach of the rule, in words; empty when the screen keeps it.
inline std::vector<std::string> layoutFaults(const ScreenLayout& l, float W, float H) {
    std::vector<std::string> out;
    for (size_t i = 0; i < l.texts.size(); ++i)
        for (size_t j = i + 1; j < l.texts.size(); ++j) {
            const TextRun &a = l.texts[i], &b = l.texts[j];
            if (overlaps(a.x0, a.x1, b.x0, b.x1) && overlaps(a.y0, a.y1, b.y0, b.y1))
                out.push_back("\"" + a.text + "\" and \"" + b.text + "\" overlap");
            // Two texts on one line need a gap between them to read as two.
            else if (overlaps(a.y0, a.y1, b.y0, b.y1) && (near(a.x1, b.x0, 0.5f) || near(b.x1, a.x0, 0.5f)))
                out.push_back("\"" + a.text + "\" and \"" + b.text + "\" touch");
        }
    const NamedBox window{"the window", PmBtn{0, 0, W, H}};
    for (const TextRun& t : l.texts) {
        // The innermost panel where the text starts holds it.
        const NamedBox* holder = &window;
        for (const NamedBox& p : l.panels)
            if (p.r.contains(t.x0 + 0.5f, t.y0 + 0.5f) && p.r.w * p.r.h < holder->r.w * holder->r.h) holder = &p;
        if (!inside(t, holder->r)) out.push_back("\"" + t.text + "\" runs past " + holder->name);
    }
    for (const NamedBox& c : l.controls)
        for (const TextRun& t : l.texts) {
            if (!overlaps(t, c.r)) continue;
            if (!ownText(t, c.r))
                out.push_back(c.name + " covers \"" + t.text + "\"");
            // A label set on its control (its middle within the control's
            // height) fits the control's height: a taller one loses its top
            // or foot rows to the control's edge.
            else if (const float mid = (t.y0 + t.y1) / 2; mid > c.r.y && mid < c.r.y + c.r.h &&
                                                             (t.y0 < c.r.y - 0.5f || t.y1 > c.r.y + c.r.h + 0.5f))
                out.push_back("\"" + t.text + "\" stands out of " + c.name);
        }
    return out;
}
