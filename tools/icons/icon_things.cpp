// Gadgets, containers and vehicles.
#include <cmath>

#include "icons/icon_families.h"

// The handle is the upper half of an elliptical ring one unit thick, cut off at v = 2.6, the
// height of the pail's top edge. It is painted first so that the pail covers its ends.
void paintBucket(Icon& out) {
    const Rgb steel = hex(0xA8AEB6);
    Layer handle;
    handle.fill(UPRIGHT, within(minus(ellipse(0.0f, 2.6f, 5.6f, 4.6f), ellipse(0.0f, 2.6f, 4.6f, 3.6f)), box(-8, 2.6f, 8, 8)),
                hex(0x6A7078));
    out.paint(handle.shade());
    Layer pail;
    pail.fill(UPRIGHT, polygon({-5.4f, 2.6f, 5.4f, 2.6f, 4.0f, -6.4f, -4.0f, -6.4f}), steel);
    pail.tint(UPRIGHT, box(-6, -3.4f, 6, -2.6f), scale(steel, 0.7f));  // hoop
    pail.shade();
    // Filled after shade(), and the layer is painted without a second call, so the opening keeps
    // its flat dark colour.
    pail.fill(UPRIGHT, ellipse(0.0f, 2.6f, 5.4f, 1.1f), hex(0x3A3E44));  // the open top
    out.paint(pail);
    out.outline();
}

void paintRubberChicken(Icon& out) {
    const Rgb yellow = hex(0xF8D830);
    Layer body;
    body.fill(DIAGONAL, ellipse(0.0f, -1.6f, 2.4f, 5.4f), yellow);
    body.fill(DIAGONAL, disc(0.0f, 5.0f, 2.0f), yellow);
    body.fill(DIAGONAL, box(-0.9f, 3.0f, 0.9f, 4.6f), yellow);  // the long limp neck
    out.paint(body.shade());
    Layer bits;
    bits.fill(DIAGONAL, polygon({1.4f, 5.6f, 3.8f, 5.0f, 1.6f, 4.2f}), hex(0xF08A20));  // beak
    bits.fill(DIAGONAL, both(disc(-0.8f, 7.0f, 0.8f), disc(0.4f, 7.4f, 0.8f)), hex(0xE02828));  // comb
    bits.fill(DIAGONAL, both(box(-1.6f, -8.6f, -1.0f, -6.6f), box(1.0f, -8.6f, 1.6f, -6.6f)), hex(0xF08A20));  // feet
    out.paint(bits.shade());
    int ex, ey;
    // The eye is a single pixel, so its place in the tilted frame is turned into icon coordinates
    // first. It is set after the body, which would otherwise paint over it.
    toPixel(DIAGONAL, 0.3f, 5.4f, ex, ey);
    out.set(ex, ey, hex(0x101010));
    out.outline();
}

void paintStorageCartridge(Icon& out) {
    Layer l;
    l.fill(UPRIGHT, minus(box(-5.0f, -6.5f, 5.0f, 5.8f), box(3.4f, 4.2f, 5.2f, 6.0f)), hex(0x5A5A66));  // clipped corner
    l.tint(UPRIGHT, box(-3.6f, -0.8f, 3.6f, 4.2f), hex(0x40C0D8));  // label
    l.tint(UPRIGHT, box(-2.6f, 2.6f, 2.6f, 3.2f), hex(0xE0F8FF));
    // Stripes 0.8 wide repeat every 1.6 units: u = 0.5 gives fmod(8.5, 1.6) = 0.5 and is gold, u =
    // 1.0 gives 1.0 and is a gap. Adding 8 keeps the argument positive across the strip; fmod of a
    // negative number is not positive and would pass the test everywhere.
    l.tint(UPRIGHT, [](float u, float v) { return v < -5.0f && std::fabs(u) < 4.0f && std::fmod(u + 8.0f, 1.6f) < 0.8f; },
           hex(0xE0B030));  // contacts
    out.paint(l.shade());
    out.outline();
}

void paintCaptureTool(Icon& out) {
    Layer l;
    l.fill(UPRIGHT, both(box(-6.5f, -4.6f, 6.5f, 3.0f), box(-3.2f, 3.0f, 1.0f, 4.8f)), hex(0x3A3A46));
    // The lens goes from the widest disc to the smallest, since a wider tint applied later would
    // hide the ones inside it.
    l.tint(UPRIGHT, disc(0.0f, -0.8f, 3.2f), hex(0x101014));
    l.tint(UPRIGHT, disc(0.0f, -0.8f, 1.9f), hex(0x3A6AE0));  // the lens
    l.tint(UPRIGHT, disc(-0.6f, -0.2f, 0.7f), hex(0xC0D8FF));
    l.tint(UPRIGHT, box(3.6f, 1.0f, 5.6f, 2.4f), hex(0xF0F0E8));  // flash
    l.tint(UPRIGHT, box(-5.6f, 1.4f, -4.4f, 2.4f), hex(0xE02828));  // recording light
    out.paint(l.shade());
    out.outline();
}

void paintRowboat(Icon& out) {
    // The oar has its own frame, leaning 35 degrees to the left, and goes down before the hull so
    // that the hull hides its lower end.
    const Frame oarFrame{-35.0f, 8.0f, 7.6f};
    Layer oar;
    oar.fill(oarFrame, box(-0.45f, -5.0f, 0.45f, 4.2f), hex(0xC8A060));
    oar.fill(oarFrame, ellipse(0.0f, 5.0f, 1.3f, 2.0f), hex(0xC8A060));
    out.paint(oar.shade());
    Layer hull;
    hull.fill(UPRIGHT, polygon({-7.0f, -0.2f, 7.0f, -0.2f, 5.0f, -5.4f, -5.0f, -5.4f}), hex(0x8A5A2A));
    hull.tint(UPRIGHT, box(-7, -2.6f, 7, -2.0f), hex(0x5A3A1A));  // strake
    hull.tint(UPRIGHT, box(-7, -0.8f, 7, -0.2f), hex(0xB07A40));  // gunwale
    out.paint(hull.shade());
    out.outline();
}

void paintMinecart(Icon& out) {
    const Rgb iron = hex(0x7A7A86);
    Layer cart;
    cart.fill(UPRIGHT, polygon({-6.6f, 4.4f, 6.6f, 4.4f, 5.6f, -3.0f, -5.6f, -3.0f}), iron);
    cart.tint(UPRIGHT, box(-7, 3.2f, 7, 4.4f), mix(iron, hex(0xFFFFFF), 0.35f));  // rim
    cart.tint(UPRIGHT, both(box(-3.0f, -3, -2.4f, 3.2f), box(2.4f, -3, 3.0f, 3.2f)), scale(iron, 0.7f));
    out.paint(cart.shade());
    Layer wheels;
    // The wheels reach up to v = -2.5 while the cart's floor is at -3.0, so painting them last
    // lets them overlap its bottom edge.
    wheels.fill(UPRIGHT, both(disc(-3.6f, -4.4f, 1.9f), disc(3.6f, -4.4f, 1.9f)), hex(0x2A2A30));
    wheels.tint(UPRIGHT, both(disc(-3.6f, -4.4f, 0.6f), disc(3.6f, -4.4f, 0.6f)), hex(0x9A9AA6));
    out.paint(wheels.shade());
    out.outline();
}

void paintSurfboard(Icon& out) {
    Layer board;
    board.fill(DIAGONAL, ellipse(0.0f, 0.4f, 2.7f, 7.8f), hex(0x40C0D8));
    board.tint(DIAGONAL, box(-0.5f, -7.0f, 0.5f, 8.0f), hex(0xF08A20));  // stripe
    out.paint(board.shade());
    Layer motor;
    // The board's tail ends at v = -7.4, inside this block, so the motor is painted second to
    // cover the narrow tip.
    motor.fill(DIAGONAL, box(-1.4f, -8.6f, 1.4f, -6.6f), hex(0x3A3A44));
    motor.fill(DIAGONAL, box(1.4f, -8.0f, 2.4f, -7.2f), hex(0xE02828));
    out.paint(motor.shade());
    out.outline();
}
