// Confetti bursts and wand muzzle bursts: sparks that fall and fade.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "npc/projectiles/projectile.h"

std::vector<ConfettiParticle> g_confetti;

namespace {
constexpr float CONFETTI_GRAVITY = 9.8f;

// Gives 0 to n - 1; n must be above zero, since it is the divisor.
int r(int n) { return std::rand() % n; }
float f(int n) { return static_cast<float>(r(n)); }

bool confettiFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Room for n more: the oldest go first. Returns how many of the n may come.
int makeConfettiRoom(int n) {
    // A negative n counts as 0, and want never exceeds the cap, so the erase below never reaches
    // past the end. With 8190 in the list and n = 10, the oldest 8 go.
    const size_t want = std::min(static_cast<size_t>(std::max(n, 0)), MAX_CONFETTI);
    if (g_confetti.size() + want > MAX_CONFETTI)
        g_confetti.erase(g_confetti.begin(), g_confetti.begin() + static_cast<long>(g_confetti.size() + want - MAX_CONFETTI));
    return static_cast<int>(want);
}

const glm::vec3 CONFETTI_COLOURS[5] = {
    {1.0f, 0.2f, 0.2f}, {0.2f, 1.0f, 0.2f}, {0.2f, 0.5f, 1.0f}, {1.0f, 0.9f, 0.1f}, {0.9f, 0.1f, 1.0f}};
}  // namespace

bool addConfetti(const ConfettiParticle& c) {
    // Checked before room is made, so a refused particle pushes no older one out.
    if (!confettiFinite(c.pos) || !confettiFinite(c.vel) || !std::isfinite(c.life) || !std::isfinite(c.maxLife)) return false;
    makeConfettiRoom(1);
    g_confetti.push_back(c);
    return true;
}

void spawnConfetti(glm::vec3 pos, int count) {
    if (count < 1 || !confettiFinite(pos)) return;
    // A count above the cap is cut to it here, which keeps the loop from overfilling the list.
    count = makeConfettiRoom(count);
    for (int i = 0; i < count; ++i) {
        ConfettiParticle c;
        // Steps of 0.01 radian from 0 to 6.27, almost a full turn.
        const float a = 0.01f * f(628);
        const float s = 3.0f + 0.1f * f(50);
        const float v = 4.0f + 0.2f * f(30);
        c.vel = glm::vec3(s * std::cos(a), v, s * std::sin(a));
        c.pos = pos;
        c.life = c.maxLife = 0.8f + 0.1f * f(6);
        const glm::vec3 col = CONFETTI_COLOURS[r(5)];
        c.r = col.r, c.g = col.g, c.b = col.b;
        c.size = 0.06f + 0.02f * f(4);
        g_confetti.push_back(c);
    }
}

void spawnWandMuzzle(glm::vec3 pos, glm::vec3 dir, float cr, float cg, float cb, int count, float spread) {
    const float len = glm::length(dir);
    // A finite dir can still have an infinite length when its squares overflow, so len is tested
    // as well; the negated comparison also catches NaN.
    if (count < 1 || !confettiFinite(pos) || !confettiFinite(dir) || !(len >= 1e-4f) || !std::isfinite(len) ||
        !std::isfinite(spread) || !std::isfinite(cr) || !std::isfinite(cg) || !std::isfinite(cb))
        return;
    const glm::vec3 d = dir / len;
    // The cross product with a parallel axis is zero and cannot be normalised, so a steep d, such
    // as straight up, takes the x axis instead.
    const glm::vec3 reference = std::fabs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(d, reference));
    // side and d are perpendicular unit vectors, so this one has unit length without normalising.
    const glm::vec3 second = glm::cross(side, d);
    // Taken from the count as asked for, before the next line limits it.
    const int sparks = count / 3;
    count = std::min(count, static_cast<int>(MAX_CONFETTI));
    makeConfettiRoom(count + sparks);
    // Shifts a channel by -0.15 to 0.14 and keeps it within 0 to 1.
    auto jitter = [](float c) { return std::clamp(c + 0.01f * (f(30) - 15.0f), 0.0f, 1.0f); };
    for (int i = 0; i < count; ++i) {
        ConfettiParticle c;
        const float theta = 0.01f * f(628);
        const float k = 0.01f * spread * f(100);
        // d gets a sideways offset of length k, so the heading leans by atan(k): a spread of 1
        // gives at most about 45 degrees.
        const glm::vec3 heading = glm::normalize(d + k * (std::cos(theta) * side + std::sin(theta) * second));
        const float speed = 4.0f + 0.15f * f(60);
        c.vel = heading * speed;
        c.pos = pos;
        c.life = c.maxLife = 0.25f + 0.06f * f(4);
        c.r = jitter(cr);
        c.g = jitter(cg);
        c.b = jitter(cb);
        c.size = 0.04f + 0.015f * f(4);
        g_confetti.push_back(c);
    }
    for (int i = 0; i < sparks; ++i) {
        ConfettiParticle c;
        const float speed = 8.0f + 0.2f * f(40);
        const float jx = 0.04f * (f(60) - 30.0f), jy = 0.04f * (f(60) - 30.0f), jz = 0.04f * (f(60) - 30.0f);
        c.vel = d * speed + glm::vec3(jx, jy, jz);
        c.pos = pos;
        c.life = c.maxLife = 0.15f + 0.04f * f(3);
        c.r = c.g = c.b = 1.0f;
        c.size = 0.025f + 0.01f * f(3);
        g_confetti.push_back(c);
    }
    // Room was made for at most the cap, but both loops together can add more. A count of 9000
    // adds 8192 coloured and 3000 white; the first 3000 coloured go and all the white stay.
    if (g_confetti.size() > MAX_CONFETTI)
        g_confetti.erase(g_confetti.begin(), g_confetti.begin() + static_cast<long>(g_confetti.size() - MAX_CONFETTI));
}

void stepConfetti(std::vector<ConfettiParticle>& list, float dt) {
    for (ConfettiParticle& c : list) {
        c.vel.y -= CONFETTI_GRAVITY * dt;
        c.pos += c.vel * dt;
        c.life -= dt;
    }
    // erase_if keeps the order, so the front of the list remains the oldest end for the trimming
    // above.
    std::erase_if(list, [](const ConfettiParticle& c) { return c.life <= 0.0f; });
}

void updateConfetti(float dt) { stepConfetti(g_confetti, dt); }
