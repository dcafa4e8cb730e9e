// Potions, gems, herbs, metals and crafting materials.
#include <cmath>

#include "icons/icon_families.h"

namespace {
// Turns a liquid, gem or metal colour, or a herb number, into a finished icon. Everything but the
// herbs is built in one layer, where a fill adds to the silhouette and replaces the colour
// beneath, while a tint only recolours what is covered, so the order of these calls decides what
// shows. A mark that must keep its exact colour is set after the shading. Herbs with overlapping
// parts give them separate layers, and each painter ends with a single outline.
const Rgb GLASS = hex(0xD6ECF4);
const Rgb CORK = hex(0x9A6A3A);
// These colours come from function calls at program start, so a picture painted from another
// file's static initialiser could find them still black.
const Rgb WHITE = hex(0xFFFFFF);
}  // namespace

void paintFlask(Icon& out, uint32_t liquid) {
    const Rgb c = hex(liquid);
    Layer l;
    l.fill(UPRIGHT, disc(0.0f, -2.2f, 4.8f), c);
    // The whole disc is filled with liquid first, then recoloured above v = -0.6; a tint keeps the
    // glass inside the round outline.
    l.tint(UPRIGHT, box(-6, -0.6f, 6, 6), GLASS);                     // air above the liquid
    l.fill(UPRIGHT, box(-1.4f, 2.0f, 1.4f, 4.6f), GLASS);             // neck
    l.fill(UPRIGHT, box(-2.1f, 4.6f, 2.1f, 5.4f), scale(GLASS, 0.8f));  // lip
    l.shade();
    l.fill(UPRIGHT, box(-1.2f, 5.4f, 1.2f, 6.9f), CORK);
    l.pixel(5, 9, mix(c, WHITE, 0.7f));  // a glint on the glass
    out.paint(l);
    out.outline();
}

void paintBottle(Icon& out, uint32_t liquid) {
    const Rgb c = hex(liquid);
    Layer l;
    const Shape body = minus(box(-4.2f, -6.5f, 4.2f, 1.6f), [](float u, float v) {
        // Pixel centres fall on half units, so this removes one pixel at each corner: columns u =
        // -3.5 and 3.5, in the rows v = -6.5 and 1.5.
        return std::fabs(u) > 3.4f && (v < -5.6f || v > 0.8f);  // rounded corners
    });
    l.fill(UPRIGHT, body, c);
    l.fill(UPRIGHT, polygon({-4.2f, 1.6f, 4.2f, 1.6f, 1.6f, 3.8f, -1.6f, 3.8f}), GLASS);  // shoulders
    l.tint(UPRIGHT, box(-5, 0.2f, 5, 2), GLASS);
    l.fill(UPRIGHT, box(-1.3f, 3.8f, 1.3f, 5.2f), GLASS);
    l.tint(UPRIGHT, box(-4.2f, -3.6f, 4.2f, -1.6f), hex(0xF0E8D0));  // paper label
    l.shade();
    l.fill(UPRIGHT, box(-1.1f, 5.2f, 1.1f, 6.8f), CORK);
    // The label covers rows 10 and 11, so these marks sit on its lower row, with x = 7 left as
    // paper. Coming after the shading, they match the liquid exactly.
    l.pixel(6, 11, c);  // the label's mark in the potion's colour
    l.pixel(8, 11, c);
    l.pixel(9, 11, c);
    out.paint(l);
    out.outline();
}

void paintGem(Icon& out, uint32_t colour) {
    const Rgb c = hex(colour);
    Layer l;
    l.fill(UPRIGHT, polygon({-4.4f, 4.0f, 4.4f, 4.0f, 6.6f, 1.0f, 0.0f, -6.6f, -6.6f, 1.0f}), c);
    l.tint(UPRIGHT, polygon({-2.4f, 4.0f, 2.4f, 4.0f, 3.4f, 1.0f, -3.4f, 1.0f}), mix(c, WHITE, 0.45f));  // table
    l.tint(UPRIGHT, polygon({-6.6f, 1.0f, -3.4f, 1.0f, 0.0f, -6.6f}), scale(c, 0.7f));
    // Darker than the left facet, in keeping with shade's light from the upper left. The shading
    // below then multiplies the outer edge again: 0.55 * 0.8 = 0.44 of the gem's colour.
    l.tint(UPRIGHT, polygon({3.4f, 1.0f, 6.6f, 1.0f, 0.0f, -6.6f}), scale(c, 0.55f));
    l.shade(1.15f, 0.8f);
    l.pixel(6, 5, WHITE);  // sparkle
    out.paint(l);
    out.outline(0.32f);
}

void paintIngot(Icon& out, const Material& m) {
    Layer l;
    l.fill(UPRIGHT, polygon({-3.0f, 3.0f, 3.6f, 3.0f, 6.0f, -0.4f, -5.4f, -0.4f}), mix(m.light, WHITE, 0.25f));  // top face
    l.fill(UPRIGHT, box(-5.4f, -4.0f, 6.0f, -0.4f), m.base);                                                   // front face
    // Drawn after the other two faces because it overlaps the left end of both. There is no shade
    // call in this painter; the material's own light and dark tones model the block.
    l.fill(UPRIGHT, polygon({-5.4f, -0.4f, -3.0f, 3.0f, -3.0f, 0.4f, -5.4f, -4.0f}), m.dark);                   // end face
    l.tint(UPRIGHT, box(-5.4f, -4.0f, 6.0f, -3.2f), m.dark);
    l.pixel(6, 6, WHITE);
    out.paint(l);
    out.outline();
}

void paintCoalLump(Icon& out) {
    Layer l;
    l.fill(UPRIGHT, polygon({-5.8f, 1.0f, -3.6f, 4.8f, 0.4f, 5.8f, 4.6f, 3.8f, 6.0f, -0.8f, 3.6f, -5.2f, -1.6f, -5.8f,
                             -5.4f, -3.0f}),
           hex(0x2E2E34));
    // A factor of 1.5 goes halfway to white, taking a channel of 46 to about 151, where the
    // default 1.22 would stop near 92.
    l.shade(1.5f, 0.7f);
    for (auto [x, y] : {std::pair{6, 5}, std::pair{10, 7}, std::pair{7, 10}, std::pair{11, 11}}) l.pixel(x, y, hex(0x7A7A86));
    out.paint(l);
    out.outline(0.5f);
}

void paintCoin(Icon& out) {
    const Rgb gold = hex(0xF2C23A);
    Layer l;
    l.fill(UPRIGHT, disc(0.0f, 0.0f, 6.3f), gold);
    // Taking the smaller disc out of the larger leaves a ring between radii 4.2 and 5.0, inside
    // the coin's edge at 6.3.
    l.tint(UPRIGHT, minus(disc(0.0f, 0.0f, 5.0f), disc(0.0f, 0.0f, 4.2f)), scale(gold, 0.72f));  // rim
    l.tint(UPRIGHT, both(box(-0.6f, -2.8f, 0.6f, 2.8f), box(-2.0f, 1.0f, 2.0f, 2.0f)), scale(gold, 0.65f));
    l.tint(UPRIGHT, box(-2.0f, -2.0f, 2.0f, -1.0f), scale(gold, 0.65f));
    out.paint(l.shade());
    out.outline();
}

void paintScroll(Icon& out) {
    const Rgb paper = hex(0xEAD8A8);
    Layer l;
    l.fill(UPRIGHT, box(-4.8f, -4.4f, 4.8f, 4.4f), paper);
    l.fill(UPRIGHT, both(box(-6.0f, 3.6f, 6.0f, 6.0f), box(-6.0f, -6.0f, 6.0f, -3.6f)), hex(0xC8A870));  // rolls
    l.shade();
    const Rgb rune = hex(0x8A40D0);
    l.rect(5, 6, 10, 6, rune).rect(5, 8, 11, 8, rune).rect(5, 10, 9, 10, rune);
    l.pixel(11, 10, hex(0xC080FF));
    out.paint(l);
    out.outline();
}

void paintDragonHide(Icon& out) {
    const Rgb hide = hex(0x9A2A2A);
    Layer l;
    l.fill(UPRIGHT, polygon({-6.6f, 5.0f, -3.0f, 6.2f, -1.4f, 4.4f, 1.4f, 4.4f, 3.0f, 6.2f, 6.6f, 5.0f, 5.0f, 1.4f, 6.2f,
                             -3.2f, 3.0f, -5.8f, 1.0f, -4.2f, -1.0f, -4.2f, -3.0f, -5.8f, -6.2f, -3.2f, -5.0f, 1.4f}),
           hide);
    for (int y = 3; y <= 12; y += 2)
        for (int x = 3 + (y % 4 == 1 ? 1 : 0); x <= 12; x += 2) l.tint(UPRIGHT, [&](float u, float v) {
            return std::fabs(u - (x + 0.5f - 8.0f)) < 0.4f && std::fabs(v - (8.0f - (y + 0.5f))) < 0.4f;
        }, scale(hide, 0.7f));
    out.paint(l.shade());
    out.outline();
}

void paintSerpentScale(Icon& out) {
    const Rgb teal = hex(0x2A9A8A);
    Layer l;
    l.fill(UPRIGHT, both(within(ellipse(0.0f, 0.5f, 5.6f, 6.0f), box(-7, 0, 7, 7)), polygon({-5.6f, 0.5f, 5.6f, 0.5f, 0.0f, -6.8f})),
           teal);
    l.tint(UPRIGHT, [](float u, float v) { return std::fabs(u) < 0.5f && v > -6.0f && v < 5.5f; }, mix(teal, WHITE, 0.4f));
    // A chevron whose centre line drops 0.6 for each unit away from the middle: at u = 0.5 it
    // stands at 1.7 and takes the row at 1.5, at u = 2.5 it stands at 0.5.
    l.tint(UPRIGHT, [](float u, float v) { return std::fabs(v - (2.0f - std::fabs(u) * 0.6f)) < 0.45f; }, scale(teal, 0.7f));
    out.paint(l.shade());
    out.outline();
}

void paintHerb(Icon& out, int herb) {
    const Rgb stemGreen = hex(0x4A8A2A);
    switch (herb) {
        case 0: {  // ironcap: grey metallic toadstools
            // Stem and cap scale with r: 4.2 gives a cap 3.15 high and a stem 2.94 wide. The
            // smaller toadstool is painted second and darkens the larger one's visible pixels
            // where they touch.
            for (auto [u, v, r] : {std::tuple{-1.6f, 1.0f, 4.2f}, std::tuple{3.4f, -2.4f, 2.6f}}) {
                Layer stem;
                stem.fill(UPRIGHT, box(u - r * 0.35f, -6.4f, u + r * 0.35f, v), hex(0xD8D0C0));
                out.paint(stem.shade());
                Layer cap;
                cap.fill(UPRIGHT, within(ellipse(u, v, r, r * 0.75f), box(-8, v, 8, 8)), hex(0x8A929C));
                cap.tint(UPRIGHT, disc(u - r * 0.3f, v + r * 0.4f, 0.8f), hex(0xD0D8E0));
                out.paint(cap.shade());
            }
            break;
        }
        case 1: {  // snakeweed: a winding stalk with small leaves
            Layer l;
            // The stalk's middle swings up to 2.4 to either side, and its width of 1.7 ensures at
            // least one pixel in each row it crosses.
            l.fill(UPRIGHT, [](float u, float v) { return v > -6.6f && v < 6.4f && std::fabs(u - 2.4f * std::sin(v * 0.55f)) < 0.85f; },
                   hex(0x7AB030));
            l.fill(UPRIGHT, both(ellipse(-2.6f, -2.0f, 1.6f, 0.8f), ellipse(2.8f, 1.2f, 1.6f, 0.8f)), hex(0x5A9A2A));
            l.pixel(5, 1, hex(0xE83030));  // its forked tongue of a flower
            out.paint(l.shade());
            break;
        }
        case 2: {  // toadstool: red cap, white spots
            Layer stem;
            stem.fill(UPRIGHT, box(-1.6f, -6.4f, 1.6f, 0.0f), hex(0xF0E6D0));
            out.paint(stem.shade());
            Layer cap;
            cap.fill(UPRIGHT, within(ellipse(0.0f, -0.4f, 6.4f, 6.0f), box(-8, -0.4f, 8, 8)), hex(0xD82020));
            for (auto [u, v] : {std::pair{-3.0f, 1.4f}, std::pair{1.0f, 3.6f}, std::pair{3.4f, 1.0f}, std::pair{-0.8f, 1.0f}})
                cap.tint(UPRIGHT, disc(u, v, 0.75f), hex(0xFFFFFF));
            out.paint(cap.shade());
            break;
        }
        case 3:    // sunbloom: a yellow flower
        case 6: {  // moonpetal: a pale violet flower
            const bool sun = herb == 3;
            Layer stem;
            stem.fill(UPRIGHT, box(-0.5f, -6.6f, 0.5f, 1.0f), stemGreen);
            stem.fill(UPRIGHT, both(ellipse(-2.2f, -3.4f, 2.0f, 0.9f), ellipse(2.2f, -4.6f, 2.0f, 0.9f)), hex(0x5AA02A));
            out.paint(stem.shade());
            Layer bloom;
            const Rgb petal = sun ? hex(0xF8D020) : hex(0xD8C8F8);
            for (int k = 0; k < (sun ? 8 : 5); ++k) {
                const float a = static_cast<float>(k) * 6.2831853f / (sun ? 8.0f : 5.0f);
                // Using sin for u and cos for v puts petal 0 straight up and runs clockwise; with
                // eight petals, k = 2 is a quarter turn and lands at (2.4, 3.0).
                bloom.fill(UPRIGHT, disc(2.4f * std::sin(a), 3.0f + 2.4f * std::cos(a), sun ? 1.4f : 1.7f), petal);
            }
            bloom.fill(UPRIGHT, disc(0.0f, 3.0f, 1.4f), sun ? hex(0xB05A10) : hex(0xF8F0B0));
            out.paint(bloom.shade());
            break;
        }
        case 4: {  // frostleaf: one pale blue leaf with a frosty vein
            const Frame tilt{35.0f, 8.0f, 8.0f};
            Layer l;
            l.fill(tilt, ellipse(0.0f, 0.6f, 3.4f, 6.4f), hex(0x9ADCF0));
            l.tint(tilt, box(-0.35f, -5.8f, 0.35f, 6.6f), hex(0xF4FCFF));
            l.fill(tilt, box(-0.4f, -7.6f, 0.4f, -5.6f), hex(0x5A9AB0));
            out.paint(l.shade());
            break;
        }
        case 5: {  // bloodmoss: a dark red clump
            Layer l;
            l.fill(UPRIGHT, both(both(disc(-3.0f, -2.4f, 3.2f), disc(1.0f, -1.0f, 3.6f)), both(disc(3.8f, -3.4f, 2.6f), disc(-1.0f, 1.8f, 2.6f))),
                   hex(0x8A1424));
            // These pixels all lie inside the clump, so setting them leaves its silhouette
            // unchanged.
            for (auto [x, y] : {std::pair{5, 9}, std::pair{8, 7}, std::pair{10, 10}, std::pair{4, 11}, std::pair{12, 11}})
                l.pixel(x, y, hex(0xD03848));
            out.paint(l.shade());
            break;
        }
        // Any number other than 0 to 6 ends up here.
        default: {  // venomspike: a fan of spiked purple leaves with green tips
            Layer l;
            for (float tipU : {-5.2f, -2.2f, 1.0f, 4.4f}) {
                // Leaves that lean further out end lower: tipU = -5.2 gives 5.04, while 1.0 gives
                // 6.3.
                const float tipV = 6.6f - std::fabs(tipU) * 0.3f;
                l.fill(UPRIGHT, polygon({-0.9f, -6.6f, 0.9f, -6.6f, tipU, tipV}), hex(0x8A3AC0));
                l.tint(UPRIGHT, disc(tipU * 0.92f, tipV - 0.8f, 1.3f), hex(0x50D040));
            }
            out.paint(l.shade());
            break;
        }
    }
    out.outline();
}
