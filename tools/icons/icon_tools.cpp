// Tools and weapons: drawn upright in a local frame (handle down, working end
// up) and laid along the icon's diagonal, handle at the lower left.
#include <cmath>

#include "icons/icon_families.h"

namespace {

const Rgb WOOD = hex(0x9A6A36);
const Rgb WOOD_DARK = hex(0x6B4522);
const Rgb STEEL = hex(0xC8CCD2);
const Rgb STEEL_DARK = hex(0x7C828A);

// Builds the shaft shared by the pickaxe, axe, shovel, hammer and hoe, from v0 at the grip to v1
// at the head. The lowest 1.6 units are darkened, so a handle from -8.3 is dark up to -6.7.
// Callers paint it before the head and choose v1 so that its top end lies under the head.
Layer handle(float v0, float v1, float half = 0.75f) {
    Layer l;
    l.fill(DIAGONAL, box(-half, v0, half, v1), WOOD);
    l.tint(DIAGONAL, box(-half, v0, half, v0 + 1.6f), WOOD_DARK);  // worn grip end
    return l.shade();
}

}  // namespace

// Derives the three tones the tool and armour painters share: the base colour, a light tone 40% of
// the way to white and a dark tone at 62% brightness. A channel of 100 gives about 160 and 62.
Material material(uint32_t c) {
    const Rgb b = hex(c);
    return {b, mix(b, hex(0xFFFFFF), 0.4f), scale(b, 0.62f)};
}

// Turns a point of a local frame into a pixel. A positive angle leans the v axis to the right, and
// dy is subtracted because v grows upward while icon rows grow downward. With 45 degrees and a
// centre of 8, 8, the point (0, 8) moves by 5.66 both ways and lands on pixel (13, 2). Nothing is
// clamped, so a far point gives coordinates outside the icon, and floor keeps slightly negative
// ones from rounding into column or row 0.
void toPixel(const Frame& f, float u, float v, int& x, int& y) {
    const float a = f.angle * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    const float dx = u * c + v * s;
    const float dy = -u * s + v * c;
    x = static_cast<int>(std::floor(f.cx + dx));
    y = static_cast<int>(std::floor(f.cy - dy));
}

void paintPickaxe(Icon& out, const Material& m) {
    out.paint(handle(-8.3f, 4.0f));
    Layer head;
    // The head is a band around a downward parabola that thins toward its tips. At u = 0 it is
    // centred on v = 4.1 and 1.3 thick each way; at u = 6 the centre has dropped to 1.04 and the
    // half thickness to 0.58. The highlight below repeats the same parabola, so both have to
    // change together.
    head.fill(DIAGONAL, [](float u, float v) {
        if (std::fabs(u) > 6.2f) return false;
        const float centre = 4.1f - 0.085f * u * u;
        const float half = 1.3f - 0.12f * std::fabs(u);
        return std::fabs(v - centre) <= half;
    }, m.base);
    head.tint(DIAGONAL, [](float u, float v) { return v > 4.1f - 0.085f * u * u + 0.3f; }, m.light);
    out.paint(head.shade());
    out.outline();
}

void paintAxe(Icon& out, const Material& m) {
    out.paint(handle(-8.3f, 5.2f));
    Layer head;
    head.fill(DIAGONAL, polygon({0.5f, 2.0f, 3.4f, 0.4f, 5.0f, 1.4f, 5.5f, 3.3f, 5.0f, 5.2f, 3.4f, 6.2f, 0.5f, 4.6f}),
              m.base);
    head.fill(DIAGONAL, box(-2.0f, 2.6f, 0.5f, 4.0f), m.dark);
    // This test covers everything beyond u = 4, not just the head, so it counts on tint
    // recolouring only pixels that are already filled.
    head.tint(DIAGONAL, [](float u, float) { return u > 4.0f; }, m.light);  // the sharpened edge
    out.paint(head.shade());
    out.outline();
}

void paintShovel(Icon& out, const Material& m) {
    Layer h = handle(-7.4f, 1.6f, 0.7f);
    h.fill(DIAGONAL, ellipse(0.0f, -7.9f, 1.3f, 0.9f), WOOD_DARK);  // grip knob
    out.paint(h.shade());
    Layer blade;
    // The ellipse has the same half width as the box, 2.6, and is centred on its top edge, so the
    // sides run into the rounded tip without a step.
    blade.fill(DIAGONAL, both(box(-2.6f, 1.2f, 2.6f, 5.0f), ellipse(0.0f, 5.0f, 2.6f, 3.0f)), m.base);
    blade.tint(DIAGONAL, box(-0.45f, 1.2f, 0.45f, 6.4f), m.dark);  // the pressed ridge
    out.paint(blade.shade());
    out.outline();
}

void paintSword(Icon& out, const Material& m) {
    Layer grip;
    grip.fill(DIAGONAL, box(-0.7f, -6.9f, 0.7f, -2.6f), hex(0x5A3A22));
    grip.fill(DIAGONAL, disc(0.0f, -7.6f, 1.15f), m.dark);
    out.paint(grip.shade());
    Layer blade;
    blade.fill(DIAGONAL, both(box(-1.1f, -1.8f, 1.1f, 6.4f), polygon({-1.1f, 6.4f, 1.1f, 6.4f, 0.0f, 8.6f})), m.base);
    blade.tint(DIAGONAL, box(-1.1f, -1.8f, -0.1f, 8.6f), m.light);  // the lit bevel
    out.paint(blade.shade());
    Layer guard;
    // The grip stops at v = -2.6 and the blade begins at -1.8. The guard spans -3.0 to -1.8 and is
    // painted last to close that gap.
    guard.fill(DIAGONAL, box(-3.6f, -3.0f, 3.6f, -1.8f), m.dark);
    out.paint(guard.shade());
    out.outline();
}

void paintHammer(Icon& out, const Material& m) {
    out.paint(handle(-8.4f, 2.0f, 0.7f));
    Layer head;
    head.fill(DIAGONAL, box(-3.7f, 1.6f, 3.7f, 5.4f), m.base);
    head.tint(DIAGONAL, box(-3.7f, 3.0f, 3.7f, 4.0f), m.light);  // the coloured band
    // Tinted after the band, which runs the full width of the head, so that the faces cover its
    // ends.
    head.tint(DIAGONAL, both(box(-3.7f, 1.6f, -2.9f, 5.4f), box(2.9f, 1.6f, 3.7f, 5.4f)), m.dark);  // striking faces
    out.paint(head.shade());
    out.outline();
}

void paintHoe(Icon& out, const Material& m) {
    out.paint(handle(-8.4f, 5.0f, 0.7f));
    Layer head;
    // Two overlapping boxes make an L: a bar across the top of the handle, flush with its right
    // side at u = 0.7, and a blade turned down at the far end.
    head.fill(DIAGONAL, both(box(-3.9f, 4.4f, 0.7f, 5.9f), box(-3.9f, 2.2f, -2.5f, 5.9f)), m.base);
    head.tint(DIAGONAL, box(-3.9f, 2.2f, -3.3f, 4.4f), m.light);
    out.paint(head.shade());
    out.outline();
}

void paintChisel(Icon& out) {
    Layer h;
    h.fill(DIAGONAL, box(-1.3f, -7.6f, 1.3f, -1.0f), hex(0xB5472A));  // painted handle
    h.tint(DIAGONAL, box(-1.3f, -7.6f, 1.3f, -6.6f), hex(0x7A2E1A));
    out.paint(h.shade());
    Layer blade;
    blade.fill(DIAGONAL, box(-0.75f, -1.0f, 0.75f, 6.2f), STEEL);
    // Filled after the blade in the same layer, so it covers the joint with the handle at v =
    // -1.0.
    blade.fill(DIAGONAL, box(-1.3f, -1.6f, 1.3f, -0.6f), STEEL_DARK);  // ferrule
    blade.fill(DIAGONAL, polygon({-0.75f, 6.2f, 0.75f, 6.2f, 1.2f, 7.6f, -1.2f, 7.6f}), hex(0xE8ECF0));
    out.paint(blade.shade());
    out.outline();
}

void paintFishingRod(Icon& out) {
    Layer rod;
    rod.fill(DIAGONAL, box(-0.5f, -8.6f, 0.5f, 8.2f), hex(0x8A5A2E));
    rod.tint(DIAGONAL, box(-0.5f, -8.6f, 0.5f, -5.6f), hex(0x3A2A20));  // cork grip
    rod.fill(DIAGONAL, disc(-1.3f, -4.4f, 1.2f), hex(0x9AA0A8));          // reel
    out.paint(rod.shade());
    int tx, ty;
    // The line hangs straight down the icon whatever the rod's tilt, so the tip is converted to a
    // pixel and the rest is drawn in pixel columns and rows. The line ends at row 11 and the float
    // takes rows 12 and 13, so the tip has to stay above them.
    toPixel(DIAGONAL, 0.0f, 8.0f, tx, ty);
    Layer line;
    line.line(tx, ty + 1, tx, 11, hex(0xE8E8E8));
    out.paint(line, false);
    Layer bob;
    bob.rect(tx, 12, tx, 13, hex(0xE02828));
    bob.pixel(tx, 12, hex(0xF8F8F8));
    out.paint(bob, false);
    out.outline();
}

void paintBow(Icon& out) {
    Layer limb;
    // The limb follows a parabola in v, from u = -3 at the grip to u = 2 at the tips, and is 0.85
    // thick each way. At v = 7 its centre is at about 1.6, so the string's ends at u = 2 still
    // land on the wood.
    limb.fill(DIAGONAL, [](float u, float v) {
        if (std::fabs(v) > 7.3f) return false;
        const float c = 2.0f - 5.0f * (1.0f - (v / 7.3f) * (v / 7.3f));
        return std::fabs(u - c) <= 0.85f;
    }, hex(0x9A6230));
    limb.tint(DIAGONAL, box(-4.0f, -1.3f, -1.5f, 1.3f), hex(0x4A2C18));  // grip wrap
    out.paint(limb.shade());
    int x0, y0, x1, y1;
    toPixel(DIAGONAL, 2.0f, 7.0f, x0, y0);
    toPixel(DIAGONAL, 2.0f, -7.0f, x1, y1);
    Layer string;
    string.line(x0, y0, x1, y1, hex(0xEEE8D8));
    out.paint(string, false);
    out.outline();
}

void paintArrow(Icon& out) {
    Layer shaft;
    shaft.fill(DIAGONAL, box(-0.45f, -7.0f, 0.45f, 5.0f), hex(0xB08850));
    out.paint(shaft.shade());
    Layer head;
    head.fill(DIAGONAL, polygon({-1.8f, 4.4f, 1.8f, 4.4f, 0.0f, 8.4f}), STEEL);
    out.paint(head.shade());
    Layer feathers;
    // The polygon is notched at both ends, giving a swallow-tailed fletching that covers the back
    // of the shaft.
    feathers.fill(DIAGONAL, polygon({-1.9f, -8.4f, 0.0f, -6.6f, 1.9f, -8.4f, 1.9f, -5.4f, 0.0f, -3.6f, -1.9f, -5.4f}),
                  hex(0xF0F0F0));
    feathers.tint(DIAGONAL, box(-2.0f, -8.4f, 2.0f, -6.6f), hex(0xD83030));
    out.paint(feathers.shade());
    out.outline();
}

void paintFlute(Icon& out) {
    Layer tube;
    tube.fill(DIAGONAL, box(-1.0f, -8.0f, 1.0f, 8.0f), hex(0xD8B070));
    tube.tint(DIAGONAL, both(box(-1.0f, -8.0f, 1.0f, -7.0f), box(-1.0f, 7.0f, 1.0f, 8.0f)), hex(0x8A6030));
    for (float v : {-3.5f, -1.0f, 1.5f, 4.0f}) tube.tint(DIAGONAL, disc(0.0f, v, 0.55f), hex(0x3A2410));
    out.paint(tube.shade());
    out.outline();
}

void paintSpyglass(Icon& out) {
    const Rgb brass = hex(0xD8A838);
    Layer tube;
    tube.fill(DIAGONAL, box(-2.0f, -8.0f, 2.0f, -3.0f), hex(0x6A3A1E));  // leather-wrapped body
    tube.fill(DIAGONAL, box(-1.5f, -3.0f, 1.5f, 2.4f), brass);
    tube.fill(DIAGONAL, box(-1.1f, 2.4f, 1.1f, 7.6f), mix(brass, hex(0xFFFFFF), 0.35f));
    tube.tint(DIAGONAL, both(box(-2.0f, -8.0f, 2.0f, -7.0f), box(-2.0f, -3.8f, 2.0f, -3.0f)), brass);  // end rings
    tube.tint(DIAGONAL, box(-1.1f, 7.0f, 1.1f, 7.6f), hex(0x5AB0E0));  // the eyepiece glass
    out.paint(tube.shade());
    out.outline();
}

void paintWand(Icon& out, const WandLook& w) {
    Layer stick;
    stick.fill(DIAGONAL, box(-0.6f, -8.4f, 0.6f, 4.0f), hex(w.stick));
    if (w.band) stick.tint(DIAGONAL, box(-0.6f, 1.8f, 0.6f, 3.0f), hex(0xF0C830));
    out.paint(stick.shade());
    const Rgb tip = hex(w.tip);
    Layer top;
    // Places the centre so that a round tip just rests on the stick, which ends at v = 4: a radius
    // of 2 gives c = 6 and a disc from 4 to 8. The star and whirlwind have fixed sizes and use the
    // radius only through c.
    const float c = 4.0f + w.tipRadius;
    switch (w.tipKind) {
        case 1:  // a star
            top.fill(DIAGONAL, both(box(-0.6f, c - 2.4f, 0.6f, c + 2.4f), box(-2.4f, c - 0.6f, 2.4f, c + 0.6f)), tip);
            top.fill(DIAGONAL, disc(0.0f, c, 1.2f), mix(tip, hex(0xFFFFFF), 0.4f));
            break;
        case 2:  // a rain cloud
            // The cloud ignores c and uses the upright frame with fixed positions, so it stays
            // level and its drops fall straight down although the stick is tilted.
            top.fill(UPRIGHT, both(ellipse(3.4f, 4.6f, 2.9f, 1.6f), disc(3.0f, 5.6f, 1.4f)), tip);
            top.fill(UPRIGHT, both(box(1.6f, 1.6f, 2.4f, 2.6f), box(4.0f, 1.2f, 4.8f, 2.2f)), hex(0x3A78E8));
            break;
        case 3:  // a small whirlwind
            top.fill(DIAGONAL, polygon({-2.7f, c + 2.6f, 2.7f, c + 2.6f, 0.4f, c - 1.8f}), tip);
            top.tint(DIAGONAL, both(box(-3.0f, c + 1.4f, 3.0f, c + 1.9f), box(-3.0f, c - 0.2f, 3.0f, c + 0.3f)),
                     scale(tip, 0.7f));
            break;
        default:
            top.fill(DIAGONAL, disc(0.0f, c, w.tipRadius), tip);
            top.tint(DIAGONAL, disc(-w.tipRadius * 0.35f, c + w.tipRadius * 0.35f, w.tipRadius * 0.45f),
                     mix(tip, hex(0xFFFFFF), 0.55f));
            break;
    }
    out.paint(top.shade());
    out.outline();
    // Set after outline() so that the sparkles stay single loose pixels with no outline of their
    // own.
    if (w.sparkles) {
        for (auto [x, y] : {std::pair{2, 3}, std::pair{9, 1}, std::pair{14, 8}}) out.set(x, y, hex(0xFFF2A0));
    }
}
