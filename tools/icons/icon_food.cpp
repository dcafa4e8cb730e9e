// Food and drink.
#include <cmath>

#include "icons/icon_families.h"

// Draws each food or drink as a stack of layers, painted from back to front, and outlines the icon
// once at the end; anything painted later would cover the outline and get none of its own. Details
// put on a layer before shading are lightened or darkened with it where they fall on an edge,
// while those added afterwards keep their exact colour. Long pieces use the diagonal frame, where
// more than 8 units fit from the centre: the carrot's tip at v = -8.4 lands near icon point (2,
// 14).
void paintCarrot(Icon& out) {
    Layer root;
    root.fill(DIAGONAL, polygon({-2.4f, 3.6f, 2.4f, 3.6f, 0.0f, -8.4f}), hex(0xF08020));
    for (float v : {-3.6f, -0.6f, 2.0f})
        root.tint(DIAGONAL, box(-2.6f, v, -0.4f, v + 0.5f), hex(0xB85A10));  // growth rings
    out.paint(root.shade());
    Layer leaves;
    leaves.fill(DIAGONAL, both(both(ellipse(-1.6f, 5.4f, 0.9f, 2.0f), ellipse(0.0f, 6.0f, 0.9f, 2.4f)), ellipse(1.6f, 5.4f, 0.9f, 2.0f)),
                hex(0x4AB030));
    out.paint(leaves.shade());
    out.outline();
}

void paintMushroom(Icon& out) {
    Layer stem;
    stem.fill(UPRIGHT, box(-2.0f, -6.4f, 2.0f, 0.0f), hex(0xE8DCC0));
    out.paint(stem.shade());
    Layer cap;
    // The box cuts the ellipse at its middle, leaving a dome. Pixel centres sit at half units, so
    // the dome's lowest row is v = 0.5 and the stem's highest is v = -0.5: they meet without a
    // gap.
    cap.fill(UPRIGHT, within(ellipse(0.0f, -0.4f, 6.4f, 5.6f), box(-8, -0.4f, 8, 8)), hex(0xA0683A));
    cap.tint(UPRIGHT, box(-6.4f, -0.4f, 6.4f, 0.6f), hex(0x6A4020));  // gills under the rim
    cap.tint(UPRIGHT, ellipse(-2.0f, 3.0f, 1.6f, 0.9f), hex(0xC89060));
    out.paint(cap.shade());
    out.outline();
}

void paintSeeds(Icon& out, int kind) {
    static const uint32_t SEED[3] = {0xD8C070, 0x8A5A2A, 0xC8A060};
    // kind indexes the table directly, so it must be 0, 1 or 2.
    const Rgb c = hex(SEED[kind]);
    static const float SPOTS[][2] = {{-3.6f, 2.4f}, {0.4f, 3.8f}, {3.8f, 1.6f}, {-1.6f, -0.6f}, {2.2f, -1.8f}, {-4.0f, -3.4f}, {0.6f, -4.6f}, {4.4f, -4.6f}};
    for (int i = 0; i < (kind == 2 ? 8 : 7); ++i) {
        // The origin's y is 8 minus the spot's v because icon rows run downward: spot (-3.6, 2.4)
        // sits at (4.4, 5.6). The turn comes from i, so seeds look scattered yet repeat exactly on
        // each run; i = 4 gives 188, which wraps to 8 degrees.
        const Frame f{static_cast<float>((i * 47) % 180), 8.0f + SPOTS[i][0], 8.0f - SPOTS[i][1]};
        Layer l;
        l.fill(f, ellipse(0.0f, 0.0f, kind == 2 ? 1.5f : 1.1f, kind == 2 ? 1.3f : 1.7f), c);
        if (kind == 0) l.tint(f, box(-0.2f, -1.5f, 0.2f, 1.5f), scale(c, 0.75f));  // the wheat grain's crease
        // With separation on, a seed would darken the neighbours it touches.
        out.paint(l.shade(1.3f, 0.75f), false);
    }
    if (kind == 2) {  // potato pieces put out green shoots
        for (auto [x, y] : {std::pair{4, 4}, std::pair{9, 2}, std::pair{12, 5}}) {
            Layer shoot;
            shoot.pixel(x, y, hex(0x5AC030));
            out.paint(shoot, false);
        }
    }
    out.outline(0.35f);
}

void paintFish(Icon& out, bool cooked) {
    const Rgb body = cooked ? hex(0xC07A3A) : hex(0x88AACC);
    Layer l;
    l.fill(UPRIGHT, ellipse(-1.2f, 0.0f, 5.4f, 3.3f), body);
    l.fill(UPRIGHT, polygon({3.2f, 0.0f, 6.8f, 3.6f, 6.8f, -3.6f}), scale(body, 0.85f));  // tail
    if (cooked) {
        // Each stripe leans right by half a unit per unit of height, and its width of 0.7 holds at
        // most one pixel centre in a row.
        for (float u : {-3.4f, -0.8f, 1.8f})
            l.tint(UPRIGHT, [u](float a, float b) { return std::fabs(a - u - b * 0.5f) < 0.35f; }, hex(0x5A3010));  // grill
    } else {
        l.tint(UPRIGHT, within(ellipse(-1.2f, 0.0f, 5.4f, 3.3f), box(-8, -4, 8, -1.0f)), hex(0xE0ECF4));  // pale belly
        l.tint(UPRIGHT, box(-3.0f, 0.3f, 2.0f, 0.9f), hex(0x6A8AB0));
    }
    l.shade();
    l.pixel(3, 7, cooked ? hex(0x2A1A10) : hex(0x101820));  // eye
    out.paint(l);
    out.outline();
}

void paintCookedMeat(Icon& out) {
    Layer bone;
    bone.fill(DIAGONAL, box(-0.7f, -7.0f, 0.7f, -2.0f), hex(0xF0ECE0));
    bone.fill(DIAGONAL, both(disc(-1.0f, -7.4f, 1.1f), disc(1.0f, -7.4f, 1.1f)), hex(0xF0ECE0));
    out.paint(bone.shade());
    Layer meat;
    meat.fill(DIAGONAL, ellipse(0.0f, 2.6f, 3.8f, 5.0f), hex(0xA0522D));
    meat.tint(DIAGONAL, ellipse(-1.0f, 3.6f, 1.6f, 2.4f), hex(0xC87040));
    out.paint(meat.shade());
    out.outline();
}

void paintPotato(Icon& out) {
    const Frame tilt{-20.0f, 8.0f, 8.0f};
    Layer l;
    l.fill(tilt, ellipse(0.0f, 0.0f, 6.2f, 4.4f), hex(0xC8A060));
    for (auto [u, v] : {std::pair{-2.8f, 1.2f}, std::pair{1.0f, -1.6f}, std::pair{3.2f, 1.4f}})
        l.tint(tilt, disc(u, v, 0.6f), hex(0x8A6A30));
    out.paint(l.shade());
    out.outline();
}

void paintCoffeeBeans(Icon& out) {
    const Frame beans[3] = {{30.0f, 5.2f, 6.0f}, {-25.0f, 10.8f, 7.0f}, {70.0f, 7.6f, 11.2f}};
    for (const Frame& f : beans) {
        Layer l;
        l.fill(f, ellipse(0.0f, 0.0f, 2.3f, 3.3f), hex(0x6A3A1A));
        // Along the bean v spans about one full sine period in radians, which bends the crease
        // into a shallow S.
        l.tint(f, [](float u, float v) { return std::fabs(u - 0.5f * std::sin(v)) < 0.35f; }, hex(0x2A1408));
        out.paint(l.shade(1.3f, 0.75f));
    }
    out.outline(0.4f);
}

void paintCoffeeCup(Icon& out, bool filled) {
    const Rgb china = hex(0xF0ECE4);
    Layer handle;
    // A ring cut off left of u = 2.0; its ends reach under the mug, whose wall stands at 2.6.
    handle.fill(UPRIGHT, within(minus(disc(3.2f, -1.4f, 3.0f), disc(3.2f, -1.4f, 1.6f)), box(2.0f, -8, 8, 8)), china);
    out.paint(handle.shade());
    Layer mug;
    mug.fill(UPRIGHT, box(-5.0f, -6.2f, 2.6f, 2.8f), china);
    mug.tint(UPRIGHT, box(-5.0f, -3.4f, 2.6f, -2.2f), hex(0xC83A3A));  // a painted stripe
    mug.shade();
    mug.fill(UPRIGHT, ellipse(-1.2f, 2.8f, 3.8f, 1.1f), filled ? hex(0x5A3010) : hex(0xA8A49C));
    out.paint(mug);
    if (filled) {  // steam
        Layer steam;
        steam.pixel(5, 3, hex(0xD8D8D8)).pixel(6, 2, hex(0xD8D8D8)).pixel(8, 3, hex(0xD8D8D8)).pixel(9, 1, hex(0xD8D8D8));
        // Painted without separation, since the steam at (5, 3) touches the drink's surface and
        // would darken it.
        out.paint(steam, false);
    }
    out.outline();
}

void paintChocolate(Icon& out, bool half) {
    const Rgb choc = hex(0x6A3A1E);
    Layer bar;
    const float top = half ? 0.8f : 6.4f;
    bar.fill(UPRIGHT, box(-4.4f, -3.0f, 4.4f, top), choc);
    if (half) bar.fill(UPRIGHT, polygon({-4.4f, 0.8f, -2.0f, 2.6f, 0.4f, 1.2f, 2.6f, 2.8f, 4.4f, 0.8f}), choc);  // broken edge
    bar.tint(UPRIGHT, [](float u, float v) {
        return std::fabs(std::fmod(u + 8.4f, 3.0f)) < 0.5f || std::fabs(std::fmod(v + 9.0f, 3.0f)) < 0.5f;
    }, scale(choc, 0.65f));  // the squares
    out.paint(bar.shade(1.3f, 0.7f));
    Layer wrap;
    // Hides the bar's lowest row. Reaching 4.8 against the bar's 4.4 takes in the pixel centres at
    // 4.5, so the wrapper is one pixel wider on each side.
    wrap.fill(UPRIGHT, box(-4.8f, -6.6f, 4.8f, -2.4f), half ? hex(0xC8CCD4) : hex(0xB02020));
    if (!half) wrap.tint(UPRIGHT, box(-4.8f, -4.8f, 4.8f, -4.0f), hex(0xF0C030));
    out.paint(wrap.shade());
    out.outline();
}
