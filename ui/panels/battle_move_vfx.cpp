/*
 * Turns a pet's battle move into motion: phase offsets for the creature's pose, and coloured,
 * glowing triangles appended to a vertex list. Both are computed afresh from the progress t, which
 * falls from 1 to 0, and the particles of most moves also use a running clock T for spin and
 * flicker. Nothing is remembered between frames. The builder picks one effect function per move,
 * and each writes through a small helper that adds the centre point to its offsets.
 */
#include "ui/panels/battle_move_vfx.h"

#include <algorithm>
#include <cmath>

#include "npc/companions/pet_power.h"
#include "npc/npc.h"
#include "render/fx/glow_batch.h"

// Each offset is zero at t = 0, so the creature slides back into its ordinary pose as the move
// ends. PP_POUNCE, for instance, adds half a turn (3.14) at t = 1, a quarter turn at t = 0.5 and
// nothing at the end. The offsets are added to the phases already there, so calling this twice on
// one copy would double them.
void applyBattleMoveBodyAnim(NPC& copy, PetPower move, float t) {
    // The three animation phases the creature models read: animPhase, then
    // idleClock (the second) and tailPhase (the third); walkPhase strokes.
    switch (move) {
        case PP_TACKLE:
        case PP_HEADBUTT: copy.animPhase += 1.8f * std::sin(12.0f * t); break;
        case PP_GRAB_THROW:
        case PP_POUNCE: copy.animPhase += 3.14159f * t; break;
        case PP_GROWL: copy.idleClock += 1.5f * t; break;
        case PP_TAILSWIPE: copy.tailPhase += 8.0f * t; break;
        case PP_TORNADO:
        case PP_EARTHSHTR:
        case PP_SONICBOOM:
            copy.animPhase += 2.5f * std::sin(20.0f * t);
            copy.tailPhase += 2.0f * std::sin(18.0f * t);
            break;
        case PP_LIGHTNING: copy.animPhase += 1.2f * std::sin(30.0f * t); break;
        case PP_WHIRLPOOL: copy.walkPhase += 6.0f * t; break;
        case PP_FROSTBITE: copy.walkPhase += 4.0f * t; break;
        case PP_INFERNO: copy.animPhase += 1.5f * std::sin(15.0f * t); break;
        default: break;
    }
}

namespace {

// Carries what each effect needs to emit vertices. It holds references to the caller's list and
// view matrix, so it must not outlive the call that made it. Effects work in offsets from c and
// never add the centre themselves.
struct Vfx {
    std::vector<float>& out;
    glm::vec3 c;
    const glm::mat4& view;
    // A camera-facing square at c + offset.
    void square(glm::vec3 off, float s, float r, float g, float b, float glow) {
        pushProjBillboard(out, c + off, s, r, g, b, glow, view);
    }
    void vertex(glm::vec3 off, float r, float g, float b, float glow) {
        const glm::vec3 p = c + off;
        out.insert(out.end(), {p.x, p.y, p.z, r, g, b, glow});
    }
    // A flat quad of two triangles through four corners.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 cc, glm::vec3 d, float r, float g, float bl, float glow) {
        // The corners must be given in order round the edge: the two triangles share the diagonal
        // from a to cc, and crossed corners would fold the quad.
        for (glm::vec3 p : {a, b, cc, a, cc, d}) vertex(p, r, g, bl, glow);
    }
};

// A point on a level circle about the vertical axis, with the angle in radians and the height
// passed through as y.
glm::vec3 around(float angle, float radius, float height) {
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

void rings(Vfx& v, float t, float T, float r, float g, float b) {
    // Twenty steps of 0.314159 close one full circle. The ring widens as t falls, from radius 0.1
    // at t = 1 to 1.5 at t = 0, while its glow fades to nothing.
    for (int k = 0; k < 20; ++k)
        v.square(around(0.314159f * k + 2.0f * T, 0.1f + 1.4f * (1.0f - t), 0.7f), 0.07f, r, g, b, 0.6f * t);
    for (int j = 0; j < 5; ++j)
        v.square(around(1.256636f * j + 1.5f * T, 0.4f, 0.5f + 1.2f * (1.0f - t) + 0.2f * j), 0.08f, r, g, b,
                 (0.4f + 0.1f * j) * t);
}

void tornado(Vfx& v, float t, float T) {
    constexpr float STEP = 0.39269876f;
    auto height = [&](float f) { return 1.8f * t * f; };
    // The funnel is 0.05 wide at its foot (f = 0) and 0.55 * t at its top (f = 1). The power 0.6
    // makes it flare quickly near the ground and more slowly above.
    auto radius = [&](float f) { return 0.05f + std::pow(f, 0.6f) * (0.55f * t - 0.05f); };
    // Upper layers turn faster, 9 * T at the top against 6 * T at the foot, which twists the
    // funnel.
    auto spin = [&](float f) { return 6.0f * T * (1.0f + 0.5f * f); };
    for (int l = 0; l < 9; ++l) {
        const float f = l / 9.0f, fn = (l + 1) / 9.0f;
        const float cr = 0.5f + 0.3f * f, cb = 0.6f + 0.3f * f;
        const float low = (0.5f - 0.3f * f) * t;
        for (int s = 0; s < 16; ++s) {
            const float a0 = STEP * s + spin(f);
            v.vertex(around(a0, radius(f), height(f)), cr, cr, cb, low);
            v.vertex(around(a0 + STEP, radius(f), height(f)), cr, cr, cb, low);
            // The third corner lies half a step on in the next layer and uses that layer's own
            // radius, height and spin, so it meets the ring the next pass starts from. With fn
            // reaching 9/9 the last pass ends exactly at the funnel's top.
            v.vertex(around(STEP * (s + 0.5f) + spin(fn), radius(fn), height(fn)), cr, cr, cb, 0.7f * low);
            if (l == 0) v.square(around(a0, radius(f), height(f)), 0.07f, 0.6f, 0.5f, 0.35f, 0.75f * t);
        }
    }
    for (int k = 0; k < 12; ++k)
        v.square(around(0.5235984f * k + 12.0f * T, 0.1f * t, 0.9f * t), 0.05f, 0.9f, 0.95f, 1.0f, 0.8f * t);
}

void lightning(Vfx& v, float t, float T) {
    // A joint of the bolt, from height 2.5 at j = 0 down to 0.2 at j = 8. It depends on j and T
    // alone, so neighbouring segments agree on the joint they share. The sideways sway halves on
    // the way down.
    auto point = [&](int j) {
        const float fall = 1.0f - j / 16.0f;
        return glm::vec3(0.18f * fall * std::sin(2.3f * j + 40.0f * T), 0.2f + 2.3f * (1.0f - j / 8.0f),
                         0.15f * fall * std::cos(1.7f * j + 37.0f * T));
    };
    for (int j = 0; j < 8; ++j) {
        const glm::vec3 mid = 0.5f * (point(j) + point(j + 1));
        const float w = 2.0f - j / 8.0f;
        // A wide, faint bluish square lies under a narrow bright one, giving a halo and a core.
        // Both taper with w, from 2 at the top to 1.125 at the last segment.
        v.square(mid, 0.15f * w, 0.6f, 0.7f, 1.0f, 0.4f * t);
        v.square(mid, 0.06f * w, 1.0f, 0.95f, 1.0f, 0.9f * t);
        if (j % 2 == 1) {
            const glm::vec3 side(0.12f * std::sin(3.1f * j + 25.0f * T), 0.0f, 0.12f * std::cos(2.7f * j + 23.0f * T));
            v.square(mid + side, 0.042f * w, 0.8f, 0.9f, 1.0f, 0.5f * t);
        }
    }
    const float e = 0.4f * t, glow = 0.8f * t * std::fabs(std::sin(30.0f * T));
    v.quad({-e, 0.05f, -e}, {e, 0.05f, -e}, {e, 0.05f, e}, {-e, 0.05f, e}, 0.8f, 0.9f, 1.0f, glow);
}

void whirlpool(Vfx& v, float t, float T) {
    for (int l = 0; l < 6; ++l) {
        const float f = l / 6.0f;
        // The funnel narrows upwards, unlike the tornado's: radius 0.6 * t at the foot and 0.35 *
        // t in the sixth layer.
        const float r = 0.6f * t * (1.0f - 0.5f * f);
        for (int j = 0; j < 18; ++j)
            v.square(around(0.34906557f * j + 4.0f * T * (1.0f + f), r, 1.2f * t * f), 0.07f + 0.12f * r,
                     0.3f * (1.0f + f), 0.6f + 0.3f * f, 1.0f, (0.5f - 0.25f * f) * t);
    }
    for (int j = 0; j < 8; ++j) v.square({0.0f, 0.18f * t * j, 0.0f}, 0.12f, 0.4f, 0.7f, 1.0f, 0.6f * t);
}

void frostbite(Vfx& v, float t) {
    for (int i = 0; i < 12; ++i) {
        // The shards fly outwards from radius 0.3 to 1.1 as t falls, each 1/15 higher than the one
        // before, while the ring on the floor below shrinks inwards.
        const glm::vec3 p = around(0.5235984f * i, 0.3f + 0.8f * (1.0f - t), 0.5f + i / 15.0f);
        v.square(p, 0.07f + 0.06f * t, 0.7f, 0.9f, 1.0f, 0.9f * t);
        v.square(p + glm::vec3(0.0f, 0.12f, 0.0f), 0.04f, 1.0f, 1.0f, 1.0f, 0.6f * t);
    }
    for (int k = 0; k < 16; ++k) v.square(around(0.39269876f * k, 0.5f * t, 0.05f), 0.06f, 0.8f, 0.9f, 1.0f, 0.7f * t);
}

void inferno(Vfx& v, float t, float T) {
    for (int j = 0; j < 20; ++j) {
        const float u = 0.05f * j;
        const float d = 0.3f + 1.4f * u * (1.0f - 0.4f * t);
        // The inner expression is an angle from the -z axis, at most 0.42 radians at t = 1 and 0.6
        // at t = 0, so the flames spread into a widening cone.
        const float swing = std::sin(0.6f * (1.0f - 0.3f * t) * std::sin(1.3f * j + 5.0f * T));
        // With swing as the sine, the root gives the cosine, which keeps each flame at level
        // distance d. The max guards the root against rounding below zero.
        const glm::vec3 p(d * swing, 1.2f * u, -d * std::sqrt(std::max(0.0f, 1.0f - swing * swing)));
        const float glow = 0.5f * t * (1.0f + std::sin(j + 12.0f * T)) * (1.0f - 0.6f * u);
        v.square(p, 0.08f + 0.1f * (1.0f - u), 1.0f, 0.5f * (1.0f - u), 0.1f * (1.0f - u), glow);
        v.square(p + glm::vec3(0.0f, 0.05f, 0.0f), 0.03f, 1.0f, 0.9f, 0.3f, 0.8f * glow);
    }
    for (int k = 0; k < 12; ++k)
        v.square(around(0.5235984f * k, 0.4f + 0.1f * std::sin(k + 8.0f * T), 0.06f), 0.09f, 1.0f, 0.3f, 0.0f,
                 0.5f * t);
}

void earthShatter(Vfx& v, float t, float T) {
    for (int c = 0; c < 6; ++c)
        for (int j = 0; j < 8; ++j) {
            const float f = j / 8.0f;
            const float a = 1.0471967f * c + 0.5f * T + 0.12f * std::sin(12.0f * f + 3.0f * T);
            // The cracks start as a point at t = 1 and lengthen as t falls. The first piece of
            // each stays at the centre, and the eighth reaches 1.8 * 7/8 = 1.575 at the end.
            const glm::vec3 p = around(a, 1.8f * (1.0f - t) * f, 0.0f);
            const float shade = 0.5f + 0.2f * f;
            v.quad(p + glm::vec3(-0.06f, -0.05f, -0.04f), p + glm::vec3(0.06f, -0.05f, 0.04f),
                   p + glm::vec3(0.06f, 0.05f, 0.04f), p + glm::vec3(-0.06f, 0.05f, -0.04f), 0.85f * shade,
                   0.6f * shade, 0.35f * shade, (1.0f - 0.5f * f) * t);
        }
    for (int k = 0; k < 8; ++k)
        v.square(around(0.7853975f * k, 0.25f + 0.9f * (1.0f - t), 0.8f * (1.0f - t)), 0.09f, 0.6f, 0.5f, 0.35f,
                 0.85f * t);
}

void shadow(Vfx& v, float t, float T) {
    for (int j = 0; j < 8; ++j) {
        const float a = 0.7853975f * j + 2.0f * T;
        const float h0 = 0.6f + 0.2f * std::sin(j + 3.0f * T);
        for (int k = 0; k < 6; ++k) {
            const float f = k / 6.0f;
            const float red = 0.15f + 0.1f * f;
            // Each arm runs inwards from radius 1.2 and bends towards height 0.5. Its outermost
            // square has f = 0 and so no glow, which lets the arm fade in from nothing.
            v.square(around(a, 1.2f * (1.0f - f), h0 + (0.5f - h0) * f), 0.05f + 0.04f * f, red, 0.0f, 1.5f * red,
                     0.7f * t * f);
        }
    }
    v.square({0.0f, 0.6f, 0.0f}, 0.3f * t, 0.05f, 0.0f, 0.15f, 0.9f * t);
    v.square({0.0f, 0.6f, 0.0f}, 0.45f * t, 0.2f, 0.0f, 0.4f, 0.4f * t);
}

void sonicBoom(Vfx& v, float t) {
    constexpr float STEP = 6.2831853f / 24.0f;
    for (int j = 0; j < 5; ++j) {
        // Wave j runs 0.08 ahead of the wave before it: at t = 1 the first has radius 0.1 and the
        // second 0.228. A wave ends when its own a reaches zero, at radius 1.7, so the outer ones
        // vanish first.
        const float a = t - 0.08f * j;
        if (a <= 0.0f) continue;
        const float r = 0.1f + 1.6f * (1.0f - a);
        for (int k = 0; k < 24; ++k) v.square(around(STEP * k, r, 0.6f), 0.05f, 1.0f, 1.0f, 0.8f, 0.7f * a * t);
        for (int k = 0; k < 24; ++k)
            v.square({r * std::cos(STEP * k), 0.6f + 0.5f * r * std::sin(STEP * k), 0.0f}, 0.04f, 0.9f, 0.95f, 1.0f,
                     0.42f * a * t);
    }
}

}  // namespace

// Appends to the batch without clearing it, so a caller that reuses a list must empty it first. A
// move missing from the switch leaves the list as it was.
void buildBattleMoveVfx(std::vector<float>& batch, PetPower move, float t, float T, glm::vec3 centre,
                        const glm::mat4& view) {
    Vfx v{batch, centre, view};
    switch (move) {
        case PP_GROWL: rings(v, t, T, 0.9f, 0.3f, 0.1f); break;
        case PP_SING: rings(v, t, T, 0.4f, 0.9f, 0.6f); break;
        case PP_TORNADO: tornado(v, t, T); break;
        case PP_LIGHTNING: lightning(v, t, T); break;
        case PP_WHIRLPOOL: whirlpool(v, t, T); break;
        case PP_FROSTBITE: frostbite(v, t); break;
        case PP_INFERNO: inferno(v, t, T); break;
        case PP_EARTHSHTR: earthShatter(v, t, T); break;
        case PP_SHADOW: shadow(v, t, T); break;
        case PP_SONICBOOM: sonicBoom(v, t); break;
        default: break;
    }
}
