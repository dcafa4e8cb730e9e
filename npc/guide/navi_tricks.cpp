// The guide's eleven tricks: motion, colour and flap over the trick's run,
// with their tears, hearts and the burst of sparks that opens each one.
#include <cmath>

#include "npc/guide/navi.h"
#include "npc/guide/navi_random.h"

namespace {

constexpr float TWO_PI = 6.28318530718f;

// Full saturation and value around the colour wheel, h in [0, 1).
glm::vec3 hueCycle(float h) {
    const float h6 = 6.0f * h;
    const int s = static_cast<int>(std::floor(h6));
    const float f = h6 - static_cast<float>(s);
    switch (s) {
        case 0: return {1.0f, f, 0.0f};
        case 1: return {1.0f - f, 1.0f, 0.0f};
        case 2: return {0.0f, 1.0f, f};
        case 3: return {0.0f, 1.0f - f, 1.0f};
        case 4: return {f, 0.0f, 1.0f};
        default: return {1.0f, 0.0f, 1.0f - f};
    }
}

float fract(float x) { return x - std::floor(x); }

// What a trick does at elapsed time t: offset, colour target and its ease
// rate (0: no colour), extra flap per second.
struct TrickLook {
    glm::vec3 offset{0.0f};
    glm::vec3 color{0.0f};
    float rate = 0.0f;
    float flap = 0.0f;
};

TrickLook trickLook(int trick, float t) {
    TrickLook k;
    switch (trick) {
        case 1:
            k = {{0.0f, 0.22f * std::fabs(std::sin(14.0f * t)), 0.0f}, {0.2f, 1.0f, 0.3f}, 8.0f, 20.0f};
            break;
        case 2:
            k = {{0.15f * std::cos(6.0f * t), 0.08f * std::sin(18.0f * t), 0.15f * std::sin(6.0f * t)},
                 hueCycle(fract(0.8f * t)), 12.0f, 35.0f};
            break;
        case 3: {
            // Up 0.35 in a quarter second, held to 0.3 s, then down to rest
            // at 1.3 s, where it stays for the rest of the run. Its white
            // flash is laid over the colour in stepTrick.
            const float y = t <= 0.25f ? 1.4f * t : std::fmax(0.35f * (1.0f - std::fmax(t - 0.3f, 0.0f)), 0.0f);
            k.offset = {0.0f, y, 0.0f};
            break;
        }
        case 4:
            k = {{0.04f * std::sin(1.8f * t), -0.08f - 0.04f * std::sin(0.9f * t), 0.0f}, {0.1f, 0.2f, 0.6f}, 4.0f,
                 -12.0f};
            break;
        case 5: k = {{0.1f * std::sin(22.0f * t), 0.0f, 0.0f}, {1.0f, 0.05f, 0.05f}, 10.0f, 25.0f}; break;
        case 6: {
            const float a = 2.5f * t;
            k = {{0.18f * std::sin(a), 0.09f * std::sin(5.0f * t), 0.18f * std::sin(a) * std::cos(a)},
                 {1.0f, 0.35f, 0.65f}, 6.0f, 0.0f};
            break;
        }
        case 7: {
            const float m = (1.0f + std::sin(3.0f * t)) / 2.0f;
            k = {{0.12f * std::cos(1.5f * t), 0.04f * std::sin(3.0f * t), 0.12f * std::sin(1.5f * t)},
                 glm::vec3(0.4f, 0.2f, 0.9f) * (1.0f - m) + glm::vec3(0.1f, 0.6f, 1.0f) * m, 5.0f, -5.0f};
            break;
        }
        case 8:
            k = {{0.06f * std::sin(0.6f * t), -0.06f + 0.05f * std::sin(0.4f * t), 0.0f}, {0.55f, 0.38f, 0.15f}, 2.0f,
                 -18.0f};
            break;
        case 9: {
            const float m = 0.7f + 0.3f * std::sin(8.0f * t);
            k = {{0.0f, 0.04f * std::sin(8.0f * t), 0.1f}, {m, 0.15f * m, 0.05f * m}, 10.0f, 15.0f};
            break;
        }
        case 10: {
            const float a = 3.5f * t;
            k = {{0.2f * std::sin(a), 0.12f * std::sin(7.0f * t), 0.2f * std::sin(a) * std::cos(a)},
                 hueCycle(fract(0.5f * t)), 8.0f, 18.0f};
            break;
        }
        case 11:
            k = {{0.08f * std::sin(15.0f * t), 0.14f * std::fabs(std::sin(10.0f * t)), 0.05f * std::cos(13.0f * t)},
                 {1.0f, 0.95f, 0.1f}, 10.0f, 22.0f};
            break;
        default: break;  // moves and colours nothing, but runs its time
    }
    return k;
}

// True when k * t crossed a whole number during this frame's step (a step
// that lands on it counts, whatever the rounding of the summed steps).
bool trickBeatCrossed(float k, float before, float after) {
    return std::floor(k * after + 1e-4f) > std::floor(k * before + 1e-4f);
}

}  // namespace

void Navi::startTrick(int id, float seconds) {
    trick = id;
    trickTimeLeft = seconds;
    trickDuration = seconds;
    trickElapsed = 0.0f;
    burstPending = true;
    trickOffset = glm::vec3(0.0f);
}

void Navi::stepTrick(float dt) {
    if (trick == 0) return;
    // A run of whole frames ends on the frame its time is used up, not one
    // frame later on a rounding crumb.
    trickTimeLeft = trickTimeLeft - dt > 1e-5f ? trickTimeLeft - dt : 0.0f;
    const float before = trickElapsed;
    trickElapsed += dt;
    const float t = trickElapsed;
    const TrickLook k = trickLook(trick, t);
    trickOffset = k.offset;
    if (k.rate > 0.0f) {
        if (dt > 1.0f / k.rate)
            color = k.color;
        else
            color = color * (1.0f - k.rate * dt) + k.color * (k.rate * dt);
    }
    // Trick 3 flashes white and fades back to the mood colour by 1/3 s. The
    // flash is shown over the mood colour, not eased into it, so nothing of
    // it is left once it is over; the next update takes the plain colour back.
    if (trick == 3 && t < 1.0f / 3.0f) {
        flashBase = color;
        flashShown = true;
        color = glm::vec3(1.0f) * (1.0f - 3.0f * t) + color * (3.0f * t);
    }
    wingPhase += k.flap * dt;
    const glm::vec3& p = position;
    if (trick == 4 && trickBeatCrossed(2.0f, before, t)) {
        NaviDust tear;
        tear.pos = {p.x + 0.02f * static_cast<float>(naviR(3) - 1), p.y - 0.04f, p.z};
        tear.vel = {0.0f, -0.08f, 0.0f};
        tear.life = tear.maxLife = 1.2f;
        tear.tint = {0.5f, 0.7f, 1.0f};
        tear.size = 0.012f;
        tear.drift = true;
        dust.push_back(tear);
    }
    if (trick == 6 && trickBeatCrossed(3.0f, before, t)) {
        NaviDust heart;
        const float ox = 0.08f * (naviU() - 0.5f);
        const float oz = 0.05f * (naviU() - 0.5f);
        heart.pos = {p.x + ox, p.y + 0.05f, p.z + oz};
        heart.vel = {0.0f, 0.06f + 0.04f * naviU(), 0.0f};
        heart.life = heart.maxLife = 1.0f;
        heart.tint = {1.0f, 0.45f, 0.7f};
        heart.size = 0.018f;
        heart.drift = false;
        dust.push_back(heart);
    }
    if (burstPending) {
        burstPending = false;
        for (int i = 0; i < 15; ++i) {
            const float a = static_cast<float>(i) * TWO_PI / 15.0f;
            NaviDust s;
            s.pos = {p.x + 0.06f * std::cos(a), p.y + 0.12f * (naviU() - 0.3f), p.z + 0.06f * std::sin(a)};
            s.vel = {0.18f * std::cos(a), 0.08f + 0.1f * naviU(), 0.18f * std::sin(a)};
            s.life = s.maxLife = 0.6f + 0.4f * naviU();
            s.tint = color;
            s.size = 0.014f + 0.014f * naviU();
            s.drift = false;
            dust.push_back(s);
        }
    }
    if (trickTimeLeft <= 0.0f) {
        trick = 0;
        trickOffset = glm::vec3(0.0f);
    }
}
