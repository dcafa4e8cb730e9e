// The guide's world-space lists: dust squares, two pairs of wings, a body of
// three spheres and eight rays.
#include "render/navi/navi_geometry.h"

#include <cmath>

#include "core/pi.h"
#include "core/unit_vector.h"
#include "npc/guide/navi.h"
#include "render/fx/glow_batch.h"
#include "render/navi/navi_renderer.h"

namespace {

void naviVertex(std::vector<float>& out, glm::vec3 p, glm::vec3 c, float brightness) {
    out.insert(out.end(), {p.x, p.y, p.z, c.r, c.g, c.b, brightness});
}

glm::vec3 mix(glm::vec3 x, glm::vec3 y, float t) { return x * (1.0f - t) + y * t; }

// Wing-local points: x runs along the span, y along the up axis. Each outline starts and ends at x
// = 0, so the fan drawn from the root closes against the body.
const glm::vec2 UPPER[11] = {{0.0f, 0.1f},    {0.04f, 0.14f},  {0.08f, 0.15f},  {0.13f, 0.13f},
                             {0.16f, 0.08f},  {0.15f, 0.02f},  {0.13f, -0.04f}, {0.1f, -0.09f},
                             {0.07f, -0.1f},  {0.04f, -0.09f}, {0.0f, -0.07f}};
const glm::vec2 LOWER[10] = {{0.0f, 0.0f},     {0.04f, 0.02f},  {0.09f, 0.01f},  {0.12f, -0.03f},
                             {0.13f, -0.07f},  {0.11f, -0.11f}, {0.08f, -0.13f}, {0.05f, -0.12f},
                             {0.02f, -0.11f},  {0.0f, -0.09f}};

}  // namespace

NaviOutline naviUpperWing() { return {UPPER, 11}; }
NaviOutline naviLowerWing() { return {LOWER, 10}; }

glm::vec3 naviDrawnCentre(const Navi& n) {
    return n.position + n.trickOffset +
           glm::vec3(0.045f * std::sin(n.swayPhase), 0.12f * std::sin(n.bobPhase), 0.03f * std::cos(0.7f * n.swayPhase));
}

// Runs from 1.0 to 1.28, or from 1.35 to 1.63 in mood 2. The builders here multiply colour or
// brightness by it, not lengths, so the guide pulses in light and keeps its size.
float naviScale(const Navi& n) { return (n.mood == 2 ? 1.35f : 1.0f) + 0.14f * (1.0f + std::sin(n.pulsePhase)); }

NaviWingFrame naviWingFrame(const Navi& n) {
    NaviWingFrame w;
    w.F = unitOr(n.facing, n.heading);
    const float horizontal = std::sqrt(w.F.x * w.F.x + w.F.z * w.F.z);
    // Looking almost straight up or down leaves no horizontal direction to divide by, so the
    // heading stands in.
    const glm::vec3 h = horizontal >= 1e-4f ? glm::vec3(w.F.x, 0.0f, w.F.z) / horizontal : n.heading;
    // For a level facing of (0, 0, 1) this gives S = (1, 0, 0), and the cross product below gives
    // U = (0, 1, 0).
    const glm::vec3 S(h.z, 0.0f, -h.x);
    const glm::vec3 U = unitOr(glm::cross(w.F, S), glm::vec3(0.0f, 1.0f, 0.0f));
    const float cb = std::cos(n.bank), sb = std::sin(n.bank);
    // Bank turns S and U together about F, so they stay perpendicular. Pitch then leans only U
    // towards F; F itself is left alone because the wings flap about it.
    w.S = S * cb + U * sb;
    const glm::vec3 U1 = U * cb - S * sb;
    w.U = U1 * std::cos(n.pitch) + w.F * std::sin(n.pitch);
    return w;
}

// Draws the membrane as a triangle fan from the root P, then lays the veins over it. Fewer than
// two outline points add nothing, which also keeps the division by n - 1 valid.
void pushNaviWing(std::vector<float>& out, glm::vec3 P, glm::vec3 span, glm::vec3 up, glm::vec3 F, float angle,
                  NaviOutline outline, glm::vec3 Ci, glm::vec3 Co, float beta) {
    const int n = outline.count;
    if (n < 2) return;
    const float c = std::cos(angle), s = std::sin(angle);
    // Rodrigues' rotation about F; it keeps lengths only while F is a unit vector.
    auto rot = [&](glm::vec3 v) { return v * c + glm::cross(F, v) * s + F * glm::dot(F, v) * (1.0f - c); };
    const glm::vec3 A = rot(span), B = rot(up);
    auto point = [&](int j) { return P + outline.points[j].x * A + outline.points[j].y * B; };
    const float last = static_cast<float>(n - 1);
    for (int j = 0; j + 1 < n; ++j) {
        const float t0 = static_cast<float>(j) / last, t1 = static_cast<float>(j + 1) / last;
        const glm::vec3 P0 = point(j), P1 = point(j + 1);
        const glm::vec3 C0 = mix(Ci, Co, t0), C1 = mix(Ci, Co, t1);
        // Brightness falls along the outline from beta at its first point to 0.55 beta at its
        // last, in step with the blend from Ci to Co.
        const float b0 = beta * (1.0f - 0.45f * t0), b1 = beta * (1.0f - 0.45f * t1);
        // Both windings, so the membrane shows from either side.
        naviVertex(out, P, Ci, beta), naviVertex(out, P0, C0, b0), naviVertex(out, P1, C1, b1);
        naviVertex(out, P, Ci, beta), naviVertex(out, P1, C1, b1), naviVertex(out, P0, C0, b0);
    }
    const glm::vec3 vein = Co * 1.3f;
    // Veins go to points 0, 3, 6 and 9, so both outlines get four. The cap at 9 matters only for
    // an outline of more than 12 points.
    for (int j = 0; j < n; j += 3) {
        if (j > 9) break;
        const glm::vec3 Pj = point(j);
        // A vein along an outline point at the root has no width: it stays
        // a flat triangle instead of dividing by zero.
        const glm::vec3 w = 0.003f * unitOr(glm::cross(Pj - P, F), glm::vec3(0.0f));
        naviVertex(out, P + w, vein, 0.55f * beta), naviVertex(out, P - w, vein, 0.55f * beta), naviVertex(out, Pj, vein, 0.0f);
    }
}

void buildNaviDust(std::vector<float>& out, const Navi& n, const glm::mat4& view) {
    out.reserve(out.size() + n.dust.size() * GLOW_QUAD_FLOATS);
    for (const NaviDust& m : n.dust) {
        const float L = m.life;
        // At life 1 the colour is 0.2 plus 0.8 of the tint, and at life 0 it is plain white.
        // Brightness is the square of life, so half a life leaves a quarter of it.
        const glm::vec3 c = glm::vec3(1.0f - 0.8f * L) + 0.8f * L * m.tint;
        pushProjBillboard(out, m.pos, m.size, c.r, c.g, c.b, L * L, view);
    }
}

void buildNaviWings(std::vector<float>& out, const Navi& n) {
    const NaviWingFrame fr = naviWingFrame(n);
    const glm::vec3 c = naviDrawnCentre(n);
    const float s = naviScale(n);
    // The share of the guide's own colour swings between 0.05 and 0.65 at the outer colour; the
    // inner colour takes half of that.
    const float m = 0.35f + 0.3f * std::sin(n.shimmerPhase);
    const glm::vec3 k = n.color;
    // The flap angle swings between 0.12 and 0.88 radians. The lower pair swings between 0.10 and
    // 0.66 and runs 0.3 radians ahead in phase, so the pairs do not beat as one.
    const float thetaU = 0.5f + 0.38f * std::sin(n.wingPhase);
    const glm::vec3 upperIn = mix({1.0f, 0.9f, 0.3f}, k, 0.5f * m) * s;
    const glm::vec3 upperOut = mix({1.0f, 0.72f, 0.05f}, k, m) * s;
    const float upperB = 0.48f + 0.1f * std::sin(0.8f * n.pulsePhase);
    const float thetaL = 0.38f + 0.28f * std::sin(n.wingPhase + 0.3f);
    const glm::vec3 lowerIn = mix({0.55f, 0.3f, 1.0f}, k, 0.5f * m) * s;
    const glm::vec3 lowerOut = mix({0.28f, 0.18f, 0.88f}, k, m) * s;
    const float lowerB = 0.36f + 0.1f * std::sin(1.2f * n.pulsePhase);
    const glm::vec3 &S = fr.S, &U = fr.U, &F = fr.F;
    // An upper wing has 10 wedges of 6 vertices and 4 veins of 3, which makes 72; a lower one has
    // 54 + 12 = 66. Two of each make 276, so a changed outline or vein count changes this number.
    out.reserve(out.size() + 276 * GLOW_VERTEX_FLOATS);
    pushNaviWing(out, c + 0.015f * S + 0.015f * U, S, U, F, thetaU, naviUpperWing(), upperIn, upperOut, upperB);
    // The opposite wing negates both span and angle. A positive turn lifts S towards U, so -S
    // needs the negative turn to rise as well.
    pushNaviWing(out, c - 0.015f * S + 0.015f * U, -S, U, F, -thetaU, naviUpperWing(), upperIn, upperOut, upperB);
    pushNaviWing(out, c + 0.012f * S - 0.01f * U, S, U, F, thetaL, naviLowerWing(), lowerIn, lowerOut, lowerB);
    pushNaviWing(out, c - 0.012f * S - 0.01f * U, -S, U, F, -thetaL, naviLowerWing(), lowerIn, lowerOut, lowerB);
}

void NaviRenderer::pushSphere(std::vector<float>& out, glm::vec3 centre, float radius, int stacks, int slices, glm::vec3 color,
                      float brightness) {
    if (stacks <= 0 || slices <= 0) return;
    // phi runs from the top pole (0) to the bottom one (PI), theta once around the vertical axis.
    const float dPhi = PI / static_cast<float>(stacks), dTheta = 2.0f * PI / static_cast<float>(slices);
    out.reserve(out.size() + static_cast<size_t>(stacks * slices) * 6 * GLOW_VERTEX_FLOATS);
    auto at = [&](float phi, float theta) {
        const glm::vec3 p = centre + glm::vec3(radius * std::sin(phi) * std::cos(theta), radius * std::cos(phi),
                                               radius * std::sin(phi) * std::sin(theta));
        // The colour is shaded from 0.85 at the poles to full at the equator.
        naviVertex(out, p, color * (0.85f + 0.15f * std::sin(phi)), brightness);
    };
    for (int i = 0; i < stacks; ++i) {
        const float p0 = static_cast<float>(i) * dPhi, p1 = p0 + dPhi;
        for (int j = 0; j < slices; ++j) {
            const float t0 = static_cast<float>(j) * dTheta, t1 = t0 + dTheta;
            // Two triangles for each cell. In the first and last stack one of them collapses at
            // the pole, but it is still written, so the reserved vertex count holds.
            at(p0, t0), at(p1, t0), at(p1, t1);
            at(p0, t0), at(p1, t1), at(p0, t1);
        }
    }
}

void buildNaviBody(std::vector<float>& out, const Navi& n) {
    const glm::vec3 c = naviDrawnCentre(n);
    const float s = naviScale(n);
    // The two white spheres pulse with the scale, while the larger coloured one around them keeps
    // a steady brightness of 1.5.
    NaviRenderer::pushSphere(out, c, 0.045f, 8, 12, glm::vec3(1.0f), 1.3f * s);
    NaviRenderer::pushSphere(out, c - glm::vec3(0.0f, 0.055f, 0.0f), 0.03f, 6, 10, glm::vec3(1.0f), s);
    NaviRenderer::pushSphere(out, c, 0.09f, 5, 8, n.color, 1.5f);
}

void buildNaviRays(std::vector<float>& out, const Navi& n) {
    static const glm::vec3 COLORS[4] = {{1.0f, 0.3f, 0.3f}, {1.0f, 0.9f, 0.2f}, {0.3f, 0.5f, 1.0f}, {0.3f, 1.0f, 0.4f}};
    const glm::vec3 c = naviDrawnCentre(n);
    const float len = 0.14f + 0.04f * std::sin(1.3f * n.pulsePhase);
    for (int i = 0; i < 8; ++i) {
        // The rays stand 45 degrees apart and turn with rayPhase. The half angle in the height
        // tilts the ring: at phase 0, ray 0 is level and ray 4 has the greatest rise, 0.3 before
        // normalising.
        const float a = 0.4f * n.rayPhase + static_cast<float>(i) * PI / 4.0f;
        const glm::vec3 d = glm::normalize(glm::vec3(std::cos(a), 0.3f * std::sin(a / 2.0f), std::sin(a)));
        const glm::vec3 tip = c + len * d;
        // A horizontal offset at right angles to the ray, which makes the tip 0.03 wide. Zero
        // brightness at both tip vertices lets the ray fade out along its length.
        const glm::vec3 q = 0.015f * glm::vec3(std::sin(a), 0.0f, -std::cos(a));
        const glm::vec3 col = COLORS[i % 4];
        naviVertex(out, c, col, 1.2f + 0.35f * std::sin(1.1f * static_cast<float>(i) + n.pulsePhase));
        naviVertex(out, tip + q, col, 0.0f);
        naviVertex(out, tip - q, col, 0.0f);
    }
}
