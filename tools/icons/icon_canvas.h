#pragma once
#include <cstdint>
#include <functional>

// A tiny raster kit for 16 x 16 item icons. Shapes are predicates in a local
// frame (u to the right, v up, centred on the icon) that may be turned, so a
// tool can be drawn upright and laid along the diagonal. Each part is painted
// into its own Layer, shaded along its edges, then laid onto the Icon; a dark
// outline in the part's own hue closes the picture.

constexpr int ICON_PX = 16;

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0..255
};
Rgb hex(uint32_t rrggbb);
Rgb scale(Rgb c, float f);
Rgb mix(Rgb a, Rgb b, float t);

// Where a part's local frame sits: its origin in icon pixels (x right, y down
// from the top edge) and its turn in degrees, clockwise. At 45 degrees the
// local v axis points to the upper right.
struct Frame {
    float angle = 0.0f;
    float cx = 8.0f, cy = 8.0f;
    // Local coordinates of the centre of pixel (x, y).
    void local(int x, int y, float& u, float& v) const;
};
constexpr Frame UPRIGHT{0.0f, 8.0f, 8.0f};
constexpr Frame DIAGONAL{45.0f, 8.0f, 8.0f};

using Shape = std::function<bool(float u, float v)>;

// One part of a picture: which pixels it covers and their colours.
struct Layer {
    bool on[ICON_PX][ICON_PX] = {};
    Rgb col[ICON_PX][ICON_PX] = {};

    // Paints every pixel whose centre lies in the shape.
    Layer& fill(const Frame& f, const Shape& s, Rgb c);
    // Recolours the pixels already on whose centre lies in the shape.
    Layer& tint(const Frame& f, const Shape& s, Rgb c);
    Layer& pixel(int x, int y, Rgb c);
    // A one-pixel line between pixel centres.
    Layer& line(int x0, int y0, int x1, int y1, Rgb c);
    Layer& rect(int x0, int y0, int x1, int y1, Rgb c);  // inclusive, icon pixels
    Layer& erase(int x, int y);
    // Lightens the edge pixels that face up or left, darkens those facing down or right.
    Layer& shade(float light = 1.22f, float dark = 0.72f);
    int count() const;
};

// An RGBA picture, row 0 at the top.
struct Icon {
    uint8_t px[ICON_PX][ICON_PX][4] = {};

    // Lays a part over what is there; with `separate`, the pixels of earlier
    // parts that touch it are darkened so the two read apart.
    void paint(const Layer& l, bool separate = true);
    // Closes the picture: every empty pixel beside a painted one becomes a
    // dark line in that neighbour's hue.
    void outline(float darkness = 0.28f);
    void set(int x, int y, Rgb c);
    bool opaque(int x, int y) const { return px[y][x][3] != 0; }
};

// Handy shapes in local coordinates.
Shape box(float u0, float v0, float u1, float v1);
Shape disc(float cu, float cv, float r);
Shape ellipse(float cu, float cv, float ru, float rv);
// A convex or concave polygon (even-odd rule); points as u0, v0, u1, v1, ...
Shape polygon(std::initializer_list<float> uv);
Shape both(Shape a, Shape b);     // union
Shape minus(Shape a, Shape b);    // a without b
Shape within(Shape a, Shape b);   // intersection
