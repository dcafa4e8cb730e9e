// Things the player wears: armour pieces, shields, hats, wings and the
// diving kit, drawn upright as they would hang on a rack.
#include <cmath>

#include "icons/icon_families.h"

void paintHelmet(Icon& out, const Material& m) {
    Layer l;
    // The dome is cut flat at v = -2.6, where the cheek guards take over and leave the face open
    // between u = -3.3 and 3.3.
    l.fill(UPRIGHT, within(ellipse(0.0f, 0.0f, 6.3f, 6.4f), box(-7, -2.6f, 7, 7)), m.base);
    l.fill(UPRIGHT, both(box(-6.3f, -6.4f, -3.3f, -2.6f), box(3.3f, -6.4f, 6.3f, -2.6f)), m.base);  // cheek guards
    l.tint(UPRIGHT, box(-6.4f, -2.6f, 6.4f, -1.3f), m.dark);                                       // brow band
    l.tint(UPRIGHT, box(-0.7f, -1.3f, 0.7f, 6.5f), m.light);                                       // crest
    l.shade();
    // These are icon pixels, not frame units, and columns 3 and 12 mirror each other across a 16
    // pixel icon. They are set after shade() to keep the plain light tone.
    for (auto [x, y] : {std::pair{3, 9}, std::pair{12, 9}}) l.pixel(x, y, m.light);  // rivets
    out.paint(l);
    out.outline();
}

void paintChestplate(Icon& out, const Material& m) {
    Layer l;
    // A wide shoulder box and a narrower trunk form a T, and the ellipse bites the neckline out of
    // the top edge down to v = 4.3. The seam below stops at 4.0, just under it.
    l.fill(UPRIGHT, minus(both(box(-6.5f, 1.0f, 6.5f, 6.2f), box(-4.4f, -6.5f, 4.4f, 6.2f)), ellipse(0, 6.6f, 2.6f, 2.3f)),
           m.base);
    l.tint(UPRIGHT, box(-0.35f, -6.5f, 0.35f, 4.0f), m.dark);   // the centre seam
    l.tint(UPRIGHT, box(-4.4f, -4.4f, 4.4f, -3.4f), m.dark);    // belt line
    l.tint(UPRIGHT, both(box(-6.5f, 4.6f, -4.4f, 6.2f), box(4.4f, 4.6f, 6.5f, 6.2f)), m.light);  // pauldrons
    out.paint(l.shade());
    out.outline();
}

void paintLeggings(Icon& out, const Material& m) {
    Layer l;
    l.fill(UPRIGHT, both(both(box(-5.0f, 1.5f, 5.0f, 6.4f), box(-5.0f, -6.5f, -0.8f, 1.5f)), box(0.8f, -6.5f, 5.0f, 1.5f)),
           m.base);
    l.tint(UPRIGHT, box(-5.0f, 4.6f, 5.0f, 6.4f), m.dark);  // waistband
    l.tint(UPRIGHT, both(box(-5.0f, -2.6f, -0.8f, -1.6f), box(0.8f, -2.6f, 5.0f, -1.6f)), m.light);  // knee plates
    out.paint(l.shade());
    out.outline();
}

void paintBoots(Icon& out, const Material& m) {
    // Both boots point their toes left, reaching 3.4 units that way from off but only 1.8 to the
    // right. The uneven offsets allow for this: the boots span -6.7 to -1.5 and 0.6 to 5.8 and do
    // not touch. Each has its own layer, so it is shaded by itself.
    for (float off : {-3.3f, 4.0f}) {
        Layer l;
        l.fill(UPRIGHT, both(box(off - 1.4f, -2.4f, off + 1.8f, 5.6f), box(off - 3.4f, -6.4f, off + 1.8f, -2.4f)), m.base);
        l.tint(UPRIGHT, box(off - 1.4f, 4.2f, off + 1.8f, 5.6f), m.light);   // cuff
        l.tint(UPRIGHT, box(off - 3.4f, -6.4f, off + 1.8f, -5.5f), m.dark);  // sole
        out.paint(l.shade());
    }
    out.outline();
}

void paintGloves(Icon& out) {
    const Rgb leather = hex(0x8A5A34);
    Layer l;
    l.fill(UPRIGHT, box(-4.2f, -4.4f, 3.4f, 2.0f), leather);
    // The four fingers stand on the palm's top edge at v = 2.0 with gaps of 0.4 between them, and
    // differ in height.
    l.fill(UPRIGHT, box(-4.2f, 2.0f, -2.4f, 6.0f), leather);
    l.fill(UPRIGHT, box(-2.0f, 2.0f, -0.2f, 6.6f), leather);
    l.fill(UPRIGHT, box(0.2f, 2.0f, 2.0f, 6.2f), leather);
    l.fill(UPRIGHT, box(2.4f, 2.0f, 3.4f, 5.0f), leather);
    l.fill(UPRIGHT, polygon({3.2f, -1.6f, 6.4f, 1.0f, 5.6f, 2.6f, 3.2f, 1.2f}), leather);  // thumb
    l.fill(UPRIGHT, box(-4.6f, -6.6f, 3.8f, -4.4f), hex(0x5A3A20));                        // cuff
    out.paint(l.shade());
    out.outline();
}

// The kind indexes both colour tables without a check, so it must be 0 to 3. A new kind needs an
// entry in each table, and without its own case it gets the chevron.
void paintShield(Icon& out, int kind) {
    static const uint32_t FACE[4] = {0x9A6A36, 0xB8BEC6, 0xF0C030, 0x4A78D8};
    static const uint32_t MARK[4] = {0x6A4420, 0x7A8088, 0xC02828, 0xE8ECF4};
    const Rgb face = hex(FACE[kind]), mark = hex(MARK[kind]);
    const Shape body = both(box(-5.6f, 0.0f, 5.6f, 6.5f), polygon({-5.6f, 0.0f, 5.6f, 0.0f, 0.0f, -7.0f}));
    Layer l;
    l.fill(UPRIGHT, body, face);
    switch (kind) {
        case 0:  // planks and an iron rim
            l.tint(UPRIGHT, both(box(-2.2f, -7, -1.6f, 7), box(1.6f, -7, 2.2f, 7)), mark);
            // The rim is what remains of the body after an inner shape is taken away. At the sides
            // and the top it is 1 unit wide; at the bottom point the inner shape starts at v = -5
            // and the body at -7, so it is 2 deep there. It is tinted after the plank seams to
            // cover their ends.
            l.tint(UPRIGHT, minus(body, [](float u, float v) {
                return std::fabs(u) < 4.6f && v < 5.5f && v > -5.0f + std::fabs(u) * 1.0f;
            }), hex(0x8A9098));
            break;
        case 1:  // a cross
        // Kinds 1 and 2 share the cross and differ only in colours.
        case 2:
            l.tint(UPRIGHT, both(box(-0.9f, -6.0f, 0.9f, 6.5f), box(-5.6f, 2.2f, 5.6f, 3.9f)), mark);
            break;
        default:  // a chevron
            // The band's centre falls 0.8 for each unit away from the middle, from v = 3 at u = 0
            // to -1 at u = 5, so the chevron points up.
            l.tint(UPRIGHT, [](float u, float v) { return std::fabs(v - (3.0f - std::fabs(u) * 0.8f)) < 0.9f; }, mark);
            break;
    }
    // Filled after the switch so that the boss sits on top of whichever mark was drawn.
    l.fill(UPRIGHT, disc(0.0f, 1.0f, 1.4f), kind == 0 ? hex(0x8A9098) : scale(face, 0.7f));  // boss
    out.paint(l.shade());
    out.outline();
}

void paintRunnerHat(Icon& out) {
    const Rgb cyan = hex(0x30C8E0);
    Layer hat;
    hat.fill(UPRIGHT, within(ellipse(-0.5f, -1.5f, 5.4f, 5.6f), box(-7, -1.5f, 7, 7)), cyan);
    hat.fill(UPRIGHT, box(-6.6f, -3.0f, 6.6f, -1.5f), scale(cyan, 0.7f));  // brim
    // The band runs from -5.9 to 4.9, exactly the crown's width at its base, because the crown is
    // centred on u = -0.5 with a radius of 5.4.
    hat.tint(UPRIGHT, box(-5.9f, -1.5f, 4.9f, -0.4f), hex(0xF0F0F0));      // band
    out.paint(hat.shade());
    Layer wing;  // a small wing on the side: speed
    wing.fill(UPRIGHT, polygon({3.0f, 0.5f, 7.0f, 4.8f, 6.8f, 2.4f, 7.2f, 1.0f, 5.0f, -0.6f}), hex(0xF8F8F8));
    wing.tint(UPRIGHT, box(5.6f, 1.0f, 7.2f, 2.0f), hex(0xC8D8E8));
    out.paint(wing.shade());
    out.outline();
}

void paintPowerHat(Icon& out) {
    const Rgb orange = hex(0xE08A20);
    Layer hat;
    hat.fill(UPRIGHT, box(-4.4f, -3.0f, 4.4f, 4.0f), orange);
    // The zigzag rises to three points at u = -4.4, 0 and 4.4 and drops back to v = 4.0 between
    // them, level with the top of the hat's body.
    hat.fill(UPRIGHT, polygon({-4.4f, 4.0f, -4.4f, 6.4f, -2.2f, 4.0f, 0.0f, 6.6f, 2.2f, 4.0f, 4.4f, 6.4f, 4.4f, 4.0f}),
             hex(0xF0C030));  // crown points
    hat.fill(UPRIGHT, box(-6.5f, -4.6f, 6.5f, -3.0f), scale(orange, 0.65f));
    out.paint(hat.shade());
    Layer gem;  // the empty socket a gem sits in
    gem.fill(UPRIGHT, disc(0.0f, 0.5f, 1.7f), hex(0x40202A));
    gem.pixel(7, 7, hex(0xC03040));
    // Painted without shade(), so the socket and its glint stay flat.
    out.paint(gem);
    out.outline();
}

void paintWings(Icon& out) {
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        Layer w;
        // Multiplying u by the side makes a the distance outward from the spine, so one formula
        // draws both wings. From a = 0.7 to a = 7 the top edge rises from about 4.4 to 6.0 and the
        // bottom edge from about -5.1 to -1.65, which tapers the wing toward its tip.
        w.fill(UPRIGHT, [s](float u, float v) {
            const float a = u * s;
            return a >= 0.7f && a <= 7.0f && v <= 6.0f - 0.25f * (7.0f - a) && v >= -5.5f + a * 0.55f;
        }, hex(0xF4F4FA));
        for (float row : {1.5f, -1.2f}) {
            w.tint(UPRIGHT, [s, row](float u, float v) {
                const float a = u * s;
                return std::fabs(v - (row + a * 0.35f)) < 0.45f;
            }, hex(0xB8D0E8));
        }
        out.paint(w.shade());
    }
    Layer body;
    // Fills the strip between u = -0.7 and 0.7 that both wings leave empty.
    body.fill(UPRIGHT, box(-0.7f, -3.0f, 0.7f, 4.0f), hex(0xD0A040));
    out.paint(body.shade());
    out.outline();
}

void paintDivingHelmet(Icon& out) {
    const Rgb brass = hex(0xC8902C);
    Layer l;
    l.fill(UPRIGHT, disc(0.0f, 1.0f, 6.0f), brass);
    l.fill(UPRIGHT, box(-5.4f, -6.6f, 5.4f, -4.0f), scale(brass, 0.7f));  // collar
    l.tint(UPRIGHT, disc(0.0f, 1.2f, 3.4f), scale(brass, 0.6f));          // window rim
    // Smaller than the rim by 0.8 and tinted after it, which leaves a ring of that width around
    // the glass.
    l.tint(UPRIGHT, disc(0.0f, 1.2f, 2.6f), hex(0x7AC8F0));               // glass
    l.tint(UPRIGHT, disc(-1.0f, 2.2f, 0.8f), hex(0xE0F6FF));
    out.paint(l.shade());
    out.outline();
}

void paintOxygenTank(Icon& out) {
    const Rgb tank = hex(0x3A7AB8);
    Layer l;
    // The ellipse matches the box's half width of 3.2 and rounds off the top at v = 5.2, so the
    // valve starting at 5.0 overlaps it slightly.
    l.fill(UPRIGHT, both(box(-3.2f, -6.5f, 3.2f, 3.0f), ellipse(0.0f, 3.0f, 3.2f, 2.2f)), tank);
    l.tint(UPRIGHT, box(-3.2f, -2.4f, 3.2f, -1.0f), hex(0xF0D030));  // warning band
    l.fill(UPRIGHT, box(-1.0f, 5.0f, 1.0f, 6.6f), hex(0x9AA0A8));     // valve
    l.fill(UPRIGHT, box(1.0f, 5.6f, 3.0f, 6.4f), hex(0x9AA0A8));
    out.paint(l.shade());
    out.outline();
}

void paintFlipperBoots(Icon& out) {
    for (float off : {-3.6f, 3.4f}) {
        Layer l;
        l.fill(UPRIGHT, box(off - 1.6f, 0.5f, off + 1.6f, 6.0f), hex(0x2A2A34));  // the boot
        // The fin widens from 1.8 to 3.0 units each side of off. With these offsets the two fins
        // end 1 unit apart at the bottom.
        l.fill(UPRIGHT, polygon({off - 1.8f, 0.5f, off + 1.8f, 0.5f, off + 3.0f, -6.6f, off - 3.0f, -6.6f}),
               hex(0x2A70D0));  // the fin
        l.tint(UPRIGHT, box(off - 0.3f, -6.6f, off + 0.3f, 0.5f), hex(0x1A4A90));
        out.paint(l.shade());
    }
    out.outline();
}

void paintSaddle(Icon& out) {
    const Rgb leather = hex(0x8A4A20);
    Layer seat;
    seat.fill(UPRIGHT, both(ellipse(0.0f, 1.0f, 6.4f, 2.6f), both(disc(-4.8f, 3.0f, 1.6f), disc(5.0f, 3.4f, 1.4f))), leather);
    seat.tint(UPRIGHT, ellipse(0.0f, 1.8f, 3.6f, 1.1f), hex(0xB06A34));
    out.paint(seat.shade());
    Layer strap;
    strap.fill(UPRIGHT, box(-0.6f, -4.6f, 0.6f, -1.4f), hex(0x5A3018));
    // Taking the smaller box out of the larger one leaves a ring, whose top edge meets the strap's
    // lower end at v = -4.6.
    strap.fill(UPRIGHT, minus(box(-2.0f, -6.8f, 2.0f, -4.6f), box(-1.0f, -6.0f, 1.0f, -5.2f)), hex(0xA0A6AE));  // stirrup
    out.paint(strap.shade());
    out.outline();
}
