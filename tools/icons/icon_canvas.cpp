/*
 * Rasterises yes-or-no shapes onto a small grid and composes the results into an RGBA picture. A
 * fill asks the shape about each pixel centre, once the frame has turned that centre into local
 * coordinates, so edges are hard and nothing is blended. Layers gather coverage and flat colour,
 * shading reads the coverage to find edges, and painting copies covered pixels into the icon,
 * where later layers win. Outlining reads the icon's opacity, so it belongs after the last paint.
 */
#include "icons/icon_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

Rgb hex(uint32_t c) {
    return {static_cast<float>((c >> 16) & 255), static_cast<float>((c >> 8) & 255), static_cast<float>(c & 255)};
}
Rgb scale(Rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

void Frame::local(int x, int y, float& u, float& v) const {
    // Screen offsets with y up, then turned back by the frame's angle.
    const float dx = static_cast<float>(x) + 0.5f - cx;
    const float dy = cy - (static_cast<float>(y) + 0.5f);
    const float a = angle * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // The frame's right axis is (c, -s) on screen and its up axis (s, c).
    u = dx * c - dy * s;
    v = dx * s + dy * c;
}

Layer& Layer::fill(const Frame& f, const Shape& s, Rgb c) {
    for (int y = 0; y < ICON_PX; ++y)
        for (int x = 0; x < ICON_PX; ++x) {
            float u, v;
            f.local(x, y, u, v);
            if (s(u, v)) {
                on[y][x] = true;
                col[y][x] = c;
            }
        }
    return *this;
}

// Coverage stays as it was, so the shape may be larger than the part without spilling past its
// silhouette.
Layer& Layer::tint(const Frame& f, const Shape& s, Rgb c) {
    for (int y = 0; y < ICON_PX; ++y)
        for (int x = 0; x < ICON_PX; ++x) {
            if (!on[y][x]) continue;
            float u, v;
            f.local(x, y, u, v);
            if (s(u, v)) col[y][x] = c;
        }
    return *this;
}

Layer& Layer::pixel(int x, int y, Rgb c) {
    // Dropping points off the grid here lets line and rect take ends outside the icon.
    if (x < 0 || y < 0 || x >= ICON_PX || y >= ICON_PX) return *this;
    on[y][x] = true;
    col[y][x] = c;
    return *this;
}

Layer& Layer::line(int x0, int y0, int x1, int y1, Rgb c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Bresenham's integer walk: dy is held negative and err decides which axis steps. From (0, 0)
    // to (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    int err = dx + dy;
    for (;;) {
        pixel(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    return *this;
}

Layer& Layer::rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) pixel(x, y, c);
    return *this;
}

Layer& Layer::erase(int x, int y) {
    if (x >= 0 && y >= 0 && x < ICON_PX && y < ICON_PX) on[y][x] = false;
    return *this;
}

Layer& Layer::shade(float light, float dark) {
    auto off = [&](int x, int y) { return x < 0 || y < 0 || x >= ICON_PX || y >= ICON_PX || !on[y][x]; };
    Rgb out[ICON_PX][ICON_PX];
    for (int y = 0; y < ICON_PX; ++y)
        for (int x = 0; x < ICON_PX; ++x) {
            out[y][x] = col[y][x];
            if (!on[y][x]) continue;
            const bool lit = off(x, y - 1) || off(x - 1, y);
            const bool shadowed = off(x, y + 1) || off(x + 1, y);
            // A pixel open on both sides, as in a one-pixel line, keeps its colour. With the
            // defaults a channel of 100 becomes 134 when lit (22% of the way to white) and 72 in
            // shadow.
            if (lit && !shadowed) out[y][x] = mix(col[y][x], hex(0xFFFFFF), light - 1.0f);
            else if (shadowed && !lit) out[y][x] = scale(col[y][x], dark);
        }
    for (int y = 0; y < ICON_PX; ++y)
        for (int x = 0; x < ICON_PX; ++x) col[y][x] = out[y][x];
    return *this;
}

int Layer::count() const {
    int n = 0;
    for (const auto& row : on)
        for (bool b : row) n += b;
    return n;
}

// x and y must lie within the icon, as they index px directly; the channels are clamped and
// rounded, and the pixel becomes fully opaque.
void Icon::set(int x, int y, Rgb c) {
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    px[y][x][0] = to8(c.r);
    px[y][x][1] = to8(c.g);
    px[y][x][2] = to8(c.b);
    px[y][x][3] = 255;
}

void Icon::paint(const Layer& l, bool separate) {
    if (separate) {
        // Marks painted pixels that stay visible but have a side neighbour in the new part. Each
        // is darkened once per call, so 200 becomes 120; diagonal contact does not count.
        bool touch[ICON_PX][ICON_PX] = {};
        for (int y = 0; y < ICON_PX; ++y)
            for (int x = 0; x < ICON_PX; ++x) {
                if (!opaque(x, y) || l.on[y][x]) continue;
                const int nx[4] = {x - 1, x + 1, x, x};
                const int ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k)
                    if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < ICON_PX && ny[k] < ICON_PX && l.on[ny[k]][nx[k]])
                        touch[y][x] = true;
            }
        for (int y = 0; y < ICON_PX; ++y)
            for (int x = 0; x < ICON_PX; ++x)
                if (touch[y][x]) set(x, y, scale(Rgb{float(px[y][x][0]), float(px[y][x][1]), float(px[y][x][2])}, 0.6f));
    }
    for (int y = 0; y < ICON_PX; ++y)
        for (int x = 0; x < ICON_PX; ++x)
            if (l.on[y][x]) set(x, y, l.col[y][x]);
}

void Icon::outline(float darkness) {
    std::vector<std::pair<int, int>> spots;
    std::vector<Rgb> colours;
    for (int y = 0; y < ICON_PX; ++y)
        for (int x = 0; x < ICON_PX; ++x) {
            if (opaque(x, y)) continue;
            Rgb sum;
            int n = 0;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= ICON_PX || ny[k] >= ICON_PX || !opaque(nx[k], ny[k])) continue;
                sum.r += px[ny[k]][nx[k]][0];
                sum.g += px[ny[k]][nx[k]][1];
                sum.b += px[ny[k]][nx[k]][2];
                ++n;
            }
            if (!n) continue;
            spots.emplace_back(x, y);
            colours.push_back(scale(sum, darkness / static_cast<float>(n)));
        }
    // Written only after the scan, because set makes a pixel opaque and the outline would
    // otherwise grow from itself.
    for (size_t i = 0; i < spots.size(); ++i) set(spots[i].first, spots[i].second, colours[i]);
}

Shape box(float u0, float v0, float u1, float v1) {
    return [=](float u, float v) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; };
}
Shape disc(float cu, float cv, float r) {
    return [=](float u, float v) { return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r; };
}
Shape ellipse(float cu, float cv, float ru, float rv) {
    return [=](float u, float v) {
        const float a = (u - cu) / ru, b = (v - cv) / rv;
        return a * a + b * b <= 1.0f;
    };
}
Shape polygon(std::initializer_list<float> uv) {
    // The predicate keeps its own copy, since the initializer_list's storage does not outlive the
    // caller's expression.
    std::vector<float> p(uv);
    return [p](float u, float v) {
        bool in = false;
        const size_t n = p.size() / 2;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const float ui = p[2 * i], vi = p[2 * i + 1], uj = p[2 * j], vj = p[2 * j + 1];
            // Each edge crossing to the right of the point flips the answer. Level edges fail the
            // first test, which also keeps the divisor vj - vi from being zero.
            if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) in = !in;
        }
        return in;
    };
}
Shape both(Shape a, Shape b) {
    return [a, b](float u, float v) { return a(u, v) || b(u, v); };
}
Shape minus(Shape a, Shape b) {
    return [a, b](float u, float v) { return a(u, v) && !b(u, v); };
}
Shape within(Shape a, Shape b) {
    return [a, b](float u, float v) { return a(u, v) && b(u, v); };
}
