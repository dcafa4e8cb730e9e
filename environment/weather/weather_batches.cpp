/*
 * Turns the weather state into flat vertex arrays: quads turned to the camera for streaks,
 * splashes and flakes, flat rings for ripples, open boxes for settled snow, line pairs for bolts
 * and quads for embers. buildWeatherBatches takes the camera axes from ws.view once and hands them
 * to the builders that need them; each builder clears its own array and appends through vert.
 * Nothing here calls GL or changes the WeatherSystem, so counts, ages and intensities must already
 * be up to date for the frame.
 */
#include "environment/weather/weather_batches.h"

#include <algorithm>
#include <cmath>

#include "environment/weather/weather_system.h"

namespace {

// Grows the array by one vertex and writes position, colour and alpha in the order that the
// attribute pointers set in initWeather read back; a change of layout has to be made in both
// places.
void vert(std::vector<float>& out, const glm::vec3& p, float r, float g, float b, float a) {
    const size_t n = out.size();
    out.resize(n + PRECIP_FLOATS);
    float* d = out.data() + n;
    d[0] = p.x, d[1] = p.y, d[2] = p.z, d[3] = r, d[4] = g, d[5] = b, d[6] = a;
}

// The active count comes from intensity and quality, not from the pool, so it is capped at the
// pool size to keep the index in range.
size_t drawnCount(int32_t active, size_t pool) {
    return active <= 0 ? 0 : std::min(static_cast<size_t>(active), pool);
}

}  // namespace

// GLM stores columns first, so view[0][0], view[1][0], view[2][0] is the first row of the matrix.
// In a view matrix that row is the camera's right vector in world space and the second row its up
// vector, because the inverse of a rotation is its transpose.
CameraAxes cameraAxes(const glm::mat4& view) {
    CameraAxes c;
    c.right = glm::normalize(glm::vec3(view[0][0], view[1][0], view[2][0]));
    c.up = glm::normalize(glm::vec3(view[0][1], view[1][1], view[2][1]));
    return c;
}

void buildRainBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out) {
    out.clear();
    if (ws.rain <= 0.01f) return;
    const size_t n = drawnCount(ws.activeRainCount, ws.rainParticles.size());
    out.reserve(n * 6 * PRECIP_FLOATS + ws.rainRipples.size() * 48 * PRECIP_FLOATS);
    const glm::vec3 hw = 0.06f * cam.right;
    for (size_t i = 0; i < n; ++i) {
        const WeatherSystem::Particle& p = ws.rainParticles[i];
        if (p.respawn) continue;
        // At full life in rain 0.6 the bottom edge gets (0.5 + 0.45) * 0.6 = 0.57 and the top 0.15
        // of that, about 0.086, so the streak fades out upwards.
        const float a = (0.5f + 0.45f * p.life / p.maxLife) * ws.rain;
        if (a < 0.02f) continue;
        // Wind shifts only the top, so the streak leans: at wind 1 it is 0.9 off over a height of
        // 2.6.
        const glm::vec3 top(p.pos.x + 0.9f * ws.wind, p.pos.y + 2.6f, p.pos.z);
        const glm::vec3 bl = p.pos - hw, br = p.pos + hw, tl = top - hw, tr = top + hw;
        const float at = 0.15f * a;
        vert(out, bl, 0.72f, 0.82f, 1.0f, a);
        vert(out, br, 0.72f, 0.82f, 1.0f, a);
        vert(out, tr, 0.72f, 0.82f, 1.0f, at);
        vert(out, bl, 0.72f, 0.82f, 1.0f, a);
        vert(out, tr, 0.72f, 0.82f, 1.0f, at);
        vert(out, tl, 0.72f, 0.82f, 1.0f, at);
    }
    constexpr float STEP = 0.78539816f;  // 45 degrees
    for (const RainRipple& r : ws.rainRipples) {
        const float a = 0.65f * (1.0f - r.age / r.life) * ws.rain;
        if (a < 0.02f) continue;
        // The ring spans 55% to 100% of the radius and fades to 40% of its alpha at the outer
        // edge.
        const float ri = 0.55f * r.radius, ro = r.radius, ao = 0.4f * a;
        auto at = [&](float d, float phi) { return glm::vec3(r.pos.x + d * std::cos(phi), r.pos.y, r.pos.z + d * std::sin(phi)); };
        for (int s = 0; s < 8; ++s) {
            const float p0 = STEP * static_cast<float>(s), p1 = STEP * static_cast<float>(s + 1);
            // Normal +y: counter-clockwise seen from above.
            vert(out, at(ri, p0), 0.72f, 0.85f, 1.0f, a);
            vert(out, at(ri, p1), 0.72f, 0.85f, 1.0f, a);
            vert(out, at(ro, p1), 0.72f, 0.85f, 1.0f, ao);
            vert(out, at(ri, p0), 0.72f, 0.85f, 1.0f, a);
            vert(out, at(ro, p1), 0.72f, 0.85f, 1.0f, ao);
            vert(out, at(ro, p0), 0.72f, 0.85f, 1.0f, ao);
        }
    }
}

void buildSplashBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out) {
    out.clear();
    if (ws.rain <= 0.01f) return;
    out.reserve(ws.rainSplashes.size() * 6 * PRECIP_FLOATS);
    const glm::vec3 r = 0.04f * cam.right, u = 0.04f * cam.up;
    for (const RainSplash& s : ws.rainSplashes) {
        const float a = 0.7f * (1.0f - s.age / s.life) * ws.rain;
        if (a < 0.02f) continue;
        const glm::vec3 c[4] = {s.pos - r - u, s.pos + r - u, s.pos + r + u, s.pos - r + u};
        for (int n : {0, 1, 2, 0, 2, 3}) vert(out, c[n], 0.75f, 0.85f, 1.0f, a);
    }
}

void buildFlakeBatch(const WeatherSystem& ws, const CameraAxes& cam, std::vector<float>& out) {
    out.clear();
    if (ws.snow <= 0.01f) return;
    const float a = 0.82f * ws.snow;
    if (a < 0.02f) return;
    const size_t n = drawnCount(ws.activeSnowCount, ws.snowParticles.size());
    out.reserve(n * 18 * PRECIP_FLOATS);
    const float ae = 0.45f * a;
    for (size_t i = 0; i < n; ++i) {
        const WeatherSystem::Particle& p = ws.snowParticles[i];
        if (p.respawn) continue;
        // The size is derived from x and z, so no field has to store it: x = z = 0.01 gives 0.13 +
        // 0.054 = 0.184, and the remainder keeps it below 0.23.
        const float s = 0.13f + std::fmod(std::fabs(3.1f * p.pos.x + 2.3f * p.pos.z), 0.1f);
        const float th = 0.55f * p.life;
        const glm::vec3 A = std::cos(th) * cam.right + std::sin(th) * cam.up;
        const glm::vec3 B = std::cos(th) * cam.up - std::sin(th) * cam.right;
        const glm::vec3 sA = s * A, sB = s * B;
        const glm::vec3 corner[4] = {p.pos - sA - sB, p.pos + sA - sB, p.pos + sA + sB, p.pos - sA + sB};
        // A fan around the bright centre gives soft edges; with the six vertices of the solid core
        // below, that makes the 18 per flake reserved above.
        for (int c = 0; c < 4; ++c) {
            vert(out, p.pos, 0.93f, 0.97f, 1.0f, a);
            vert(out, corner[c], 0.93f, 0.97f, 1.0f, ae);
            vert(out, corner[(c + 1) % 4], 0.93f, 0.97f, 1.0f, ae);
        }
        const glm::vec3 iA = 0.3f * sA, iB = 0.3f * sB;
        const glm::vec3 core[4] = {p.pos - iA - iB, p.pos + iA - iB, p.pos + iA + iB, p.pos - iA + iB};
        for (int c : {0, 1, 2, 0, 2, 3}) vert(out, core[c], 0.93f, 0.97f, 1.0f, a);
    }
}

void buildTuftBatch(const WeatherSystem& ws, std::vector<float>& out) {
    out.clear();
    if (ws.snow <= 0.01f) return;
    out.reserve(ws.snowPiles.size() * 30 * PRECIP_FLOATS);
    for (const SnowPile& pile : ws.snowPiles) {
        const float f = pile.age / pile.life;
        // The pile grows during the first tenth of its life and fades over the last fifth. At f =
        // 0.05 it has half its size; at f = 0.9 fade is 1 - 5 * 0.1 = 0.5 and alpha 0.44.
        const float g = std::min(10.0f * f, 1.0f);
        const float fade = g * (1.0f - std::max(5.0f * (f - 0.8f), 0.0f));
        const float a = 0.88f * fade;
        if (a < 0.015f) continue;
        const float W = g * pile.halfWidth, H = g * pile.height, as = 0.55f * a;
        struct Face {
            glm::vec3 c[4];
            float r, g, b, a;
        };
        // Corners are relative to pile.pos, the centre of the base, and no bottom face is built.
        // The different greys replace lighting, since the vertices carry no normals.
        const Face faces[5] = {
            {{{-W, H, W}, {W, H, W}, {W, H, -W}, {-W, H, -W}}, 0.95f, 0.97f, 1.0f, a},
            {{{-W, 0, W}, {W, 0, W}, {W, H, W}, {-W, H, W}}, 0.82f, 0.87f, 0.96f, as},
            {{{W, 0, -W}, {-W, 0, -W}, {-W, H, -W}, {W, H, -W}}, 0.82f, 0.87f, 0.96f, as},
            {{{W, 0, W}, {W, 0, -W}, {W, H, -W}, {W, H, W}}, 0.78f, 0.83f, 0.94f, as},
            {{{-W, 0, -W}, {-W, 0, W}, {-W, H, W}, {-W, H, -W}}, 0.78f, 0.83f, 0.94f, as},
        };
        for (const Face& fc : faces)
            for (int n : {0, 1, 2, 0, 2, 3}) vert(out, pile.pos + fc.c[n], fc.r, fc.g, fc.b, fc.a);
    }
}

void buildBoltBatch(const WeatherSystem& ws, std::vector<float>& out) {
    out.clear();
    size_t segs = 0;
    for (const LightningBolt& b : ws.bolts) segs += b.segments.size();
    out.reserve(segs * 4 * PRECIP_FLOATS);
    const glm::vec3 glow(0.06f, 0.0f, 0.06f);
    for (const LightningBolt& b : ws.bolts) {
        const float t = b.age / b.life;
        // The square makes the flash drop quickly: halfway through its life alpha is 0.95 * 0.25,
        // about 0.24.
        const float a = 0.95f * (1.0f - t) * (1.0f - t);
        const float g = 0.9f + 0.1f * t;
        for (const BoltSegment& s : b.segments) {
            vert(out, s.from, 1.0f, g, 1.0f, a);
            vert(out, s.to, 1.0f, g, 1.0f, 0.4f * a);
        }
        for (const BoltSegment& s : b.segments) {
            vert(out, s.from + glow, 0.9f, 0.95f, 1.0f, 0.4f * a);
            vert(out, s.to + glow, 0.9f, 0.95f, 1.0f, 0.15f * a);
        }
    }
}

void buildEmberBatch(const WeatherSystem& ws, std::vector<float>& out) {
    out.clear();
    out.reserve(ws.embers.size() * 6 * PRECIP_FLOATS);
    for (const WeatherSystem::Particle& e : ws.embers) {
        const float t = e.life / e.maxLife;
        // As t goes from 1 to 0 the half side grows from 0.09 to 0.15 while green, blue and alpha
        // drop to 0.
        const float h = 0.5f * (0.18f + 0.12f * (1.0f - t));
        const glm::vec3 c[4] = {e.pos + glm::vec3(-h, -h, 0), e.pos + glm::vec3(h, -h, 0), e.pos + glm::vec3(h, h, 0),
                                e.pos + glm::vec3(-h, h, 0)};
        for (int n : {0, 1, 2, 0, 2, 3}) vert(out, c[n], 1.0f, 0.6f * t, 0.05f * t, 0.85f * t);
    }
}

void buildWeatherBatches(const WeatherSystem& ws, WeatherBatches& out) {
    const CameraAxes cam = cameraAxes(ws.view);
    buildRainBatch(ws, cam, out.rain);
    buildSplashBatch(ws, cam, out.splashes);
    buildFlakeBatch(ws, cam, out.flakes);
    buildTuftBatch(ws, out.tufts);
    buildBoltBatch(ws, out.bolts);
    buildEmberBatch(ws, out.embers);
}
