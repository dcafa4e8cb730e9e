/*
 * Turns tornados and comets into camera-facing squares, all appended through square() to one
 * vertex buffer. A tornado's shape is redrawn from a generator seeded by its baseHeading, so
 * between frames only its position, spin, radius and intensity change it. Comets are drawn from
 * their stored trail points, then either the impact flash or the glowing head with its streak.
 */
#include "environment/storm/storm_batches.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "environment/weather/weather_rng.h"
#include "environment/weather/weather_system.h"

namespace {

// One camera-facing square of half size s around c, two counter-clockwise triangles.
void square(std::vector<float>& out, const CameraAxes& cam, glm::vec3 c, float s, glm::vec3 rgb, float a) {
    const glm::vec3 r = s * cam.right, u = s * cam.up;
    const glm::vec3 p[6] = {c - r - u, c + r - u, c + r + u, c - r - u, c + r + u, c - r + u};
    const size_t n = out.size();
    out.resize(n + 6 * PRECIP_FLOATS);
    // Taken after the resize, which may move the buffer.
    float* d = out.data() + n;
    for (const glm::vec3& v : p) {
        d[0] = v.x, d[1] = v.y, d[2] = v.z, d[3] = rgb.r, d[4] = rgb.g, d[5] = rgb.b, d[6] = a;
        d += PRECIP_FLOATS;
    }
}

// The per-tornado pattern generator: the same tornado draws the same shape every frame.
struct Lcg {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 fit a float exactly, so the result stays below 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// Every loop draws from the same generator in a fixed order. Adding, removing or reordering a
// next() call reshapes everything drawn after it.
void tornadoQuads(const Tornado& t, const CameraAxes& cam, std::vector<float>& out) {
    const float c = t.intensity, H = 60.0f * c, r0 = 0.3f + 0.4f * c;
    // The funnel widens with the square root of height, fast near the ground. With r0 0.7 and
    // radius 12, a quarter of the way up gives 0.7 + 11.3 * 0.5 = 6.35.
    auto radiusAt = [&](float f) { return r0 + (t.radius - r0) * std::sqrt(f); };
    Lcg g{static_cast<uint32_t>(static_cast<int32_t>(1000000.0f * t.baseHeading))};
    for (int i = 0; i < 360; ++i) {
        const float f = g.next(), angle = g.next(), j = g.next(), k = g.next(), n = g.next(), m = g.next();
        const float phi = 6.2832f * angle + t.spin;
        // The sine term pinches the funnel by a quarter at mid-height, and j spreads the squares
        // 12.5% either way so the wall looks rough.
        const float rho = radiusAt(f) * (1.0f - 0.25f * std::sin(3.14159f * f)) * (0.875f + 0.25f * j);
        const float q = 0.38f + 0.32f * f + 0.07f * n;
        square(out, cam, t.pos + glm::vec3(rho * std::cos(phi), H * f, rho * std::sin(phi)),
               (1.0f + 0.45f * rho) * (0.6f + 0.5f * k), {q, q + 0.0075f * f, q + 0.05f * f},
               (1.0f - 0.4f * f) * (0.65f + 0.35f * m) * (0.22f + 0.3f * c));
    }
    // Faint dust inside the funnel. It leaves out t.spin, so it hangs still while the wall turns,
    // and 0.8 * j keeps it within the wall's radius.
    for (int i = 0; i < 120; ++i) {
        const float f = g.next(), angle = g.next(), j = g.next(), k = g.next(), m = g.next();
        const float phi = 6.2832f * angle;
        const float rho = 0.8f * j * radiusAt(f) * (1.0f - 0.25f * std::sin(3.14159f * f));
        const float grey = 0.3f + 0.2f * f;
        square(out, cam, t.pos + glm::vec3(rho * std::cos(phi), H * f, rho * std::sin(phi)),
               0.5f * (1.0f + k) * (0.6f + 0.35f * rho), {grey, grey, 0.33f + 0.2f * f}, 0.05f * (1.0f + m) * c);
    }
    // Rings of 24 squares, 15 degrees apart. Each further ring is wider, higher, faster and
    // fainter: at full intensity alpha falls from 0.28 to 0.056.
    for (int i = 0; i < 5; ++i) {
        const float fi = static_cast<float>(i);
        const float rho = (0.3f + 0.175f * fi) * (1.0f + 0.6f * c) * t.radius;
        const float e = 0.5f + 0.0375f * fi;
        for (int j = 0; j < 24; ++j) {
            const float phi = 0.2618f * static_cast<float>(j) + (1.0f + 0.3f * fi) * t.spin;
            square(out, cam, t.pos + glm::vec3(rho * std::cos(phi), 0.4f * fi, rho * std::sin(phi)), 0.8f + 0.25f * rho,
                   {e, 0.88f * e, 0.7f * e}, 0.28f * (1.0f - 0.2f * fi) * c);
        }
    }
    // Forty squares make one full turn around the funnel's top, at 1.12 to 2.08 times the radius
    // and slower than the wall.
    for (int i = 0; i < 40; ++i) {
        const float j = g.next(), y = g.next(), k = g.next(), m = g.next();
        const float phi = 0.15708f * static_cast<float>(i) + 0.7f * t.spin;
        const float rho = (0.7f + 0.6f * j) * 1.6f * t.radius;
        square(out, cam, t.pos + glm::vec3(rho * std::cos(phi), H + 4.0f * y, rho * std::sin(phi)), 3.0f + 4.0f * k,
               {0.75f, 0.78f, 0.85f}, 0.35f * m * c);
    }
}

}  // namespace

void buildTornadoBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out) {
    out.clear();
    if (ws.tornados.empty()) return;
    out.reserve(32768);
    for (const Tornado& t : ws.tornados) {
        if (!t.active || t.intensity < 0.01f) continue;
        tornadoQuads(t, cam, out);
        for (const TornadoDebris& d : t.debris) {
            if (d.life <= 0.0f) continue;
            const float u1 = wsU(), u2 = wsU(), u3 = wsU();
            // Opacity holds at 0.9 until four seconds of life remain, then fades: one second left
            // gives 0.225.
            square(out, cam, d.pos, 0.35f, {0.55f + 0.3f * u1, 0.45f + 0.2f * u2, 0.3f + 0.15f * u3},
                   0.9f * std::clamp(d.life / 4.0f, 0.0f, 1.0f));
        }
    }
}

void buildCometBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out) {
    out.clear();
    if (ws.comets.empty()) return;
    out.reserve(8192);
    for (const Comet& c : ws.comets) {
        if (!c.active) continue;
        for (const CometTrailPoint& p : c.trail) {
            // As life falls from 1 to 0 the spark grows from 0.4 to 1.0 of its size and turns from
            // yellow to orange while it fades.
            const float L = p.life;
            square(out, cam, p.pos, (0.4f + 0.6f * (1.0f - L)) * p.size, {1.0f, (1.0f + L) / 2.0f, 0.3f * L},
                   0.7f * L * p.opacity);
            const float grey = 0.25f + 0.1f * L;
            square(out, cam, p.pos, 1.3f * p.size, glm::vec3(grey), 0.35f * L * p.opacity);
        }
        // An impacted comet has no head. As flash falls from 1 to 0 the burst doubles in size and
        // fades out.
        if (c.impacted) {
            const glm::vec3 at(c.target.x, c.target.y + 0.5f, c.target.z);
            square(out, cam, at, (2.0f - c.flash) * c.impactRadius, {1.0f, 0.9f, 0.4f}, 0.8f * c.flash);
            square(out, cam, at, 0.5f * (2.0f - c.flash) * c.impactRadius, glm::vec3(1.0f), 0.9f * c.flash);
            continue;
        }
        const float hr = c.headRadius;
        // Drawn from the wide faint halo to the small opaque core, so the brighter squares blend
        // over the dimmer ones.
        square(out, cam, c.pos, 3.0f * hr, {1.0f, 0.6f, 0.1f}, 0.2f);
        square(out, cam, c.pos, 1.8f * hr, {1.0f, 0.75f, 0.2f}, 0.55f);
        square(out, cam, c.pos, hr, {1.0f, 0.95f, 0.8f}, 0.9f);
        square(out, cam, c.pos, 0.45f * hr, glm::vec3(1.0f), 1.0f);
        const float v2 = glm::dot(c.vel, c.vel);
        // A comet almost at rest has no usable direction, and dividing by a zero speed would spoil
        // the positions.
        if (v2 <= 0.01f) continue;
        const glm::vec3 d = c.vel / std::sqrt(v2);
        // The streak runs against the velocity, shrinking and fading. At i = 3, K is 0.5: 1.25
        // head radii behind, 0.65 of the head's size, alpha 0.325.
        for (int i = 1; i <= 6; ++i) {
            const float K = static_cast<float>(i) / 6.0f;
            square(out, cam, c.pos - d * 2.5f * hr * K, hr * (1.0f - 0.7f * K),
                   {1.0f, 0.3f + 0.5f * (1.0f - 0.6f * K), 0.1f * (1.0f - K)}, 0.65f * (1.0f - K));
        }
    }
}
