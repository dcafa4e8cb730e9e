// The motes the guide sheds from its wing tips, and their flight.
#include <algorithm>
#include <cmath>

#include "npc/guide/navi.h"
#include "npc/guide/navi_random.h"

// Works from the wing phase and position as they stand before this frame's movement; update then
// runs stepDust, so new motes already age in the frame they appear.
void Navi::emitDust(float dt) {
    dustAccumulator += dt;
    // Fewer motes while it hurries toward a creature.
    const float interval = mode == 1 ? 0.035f : 0.018f;
    const glm::vec3& p = position;
    // Pays off the owed time one mote at a time and keeps the rest: 0.1 s owed at 0.018 s each
    // sheds 5 motes and leaves 0.01 s.
    while (dustAccumulator > interval) {
        dustAccumulator -= interval;
        // The four wing tips lie along the world x axis whatever the facing.
        const float w = 0.55f + 0.45f * std::sin(wingPhase);
        const float up = p.y + 0.08f + 0.1f * std::sin(wingPhase);
        const glm::vec3 tips[4] = {{p.x - 0.38f * w, up, p.z},
                                   {p.x - 0.247f * w, p.y - 0.09f, p.z},
                                   {p.x + 0.38f * w, up, p.z},
                                   {p.x + 0.247f * w, p.y - 0.09f, p.z}};
        const glm::vec3 tip = tips[naviR(4)];
        // Between 0.3 and 1 of the way out to the tip, so no mote starts at the body centre.
        const float t = 0.3f + 0.7f * naviU();
        NaviDust m;
        m.pos = p + (tip - p) * t;
        m.pos.x += 0.03f * (naviU() - 0.5f);
        m.pos.y += 0.03f * (naviU() - 0.5f);
        m.pos.z += 0.03f * (naviU() - 0.5f);
        m.vel.x = 0.15f * (naviU() - 0.5f);
        m.vel.y = -0.05f - 0.12f * naviU();
        m.vel.z = 0.15f * (naviU() - 0.5f);
        // Born with 0.7 to 1.3, which lasts about 0.5 to 1.7 s.
        m.life = m.maxLife = 0.7f + 0.6f * naviU();
        m.tint = glm::vec3(1.0f);
        m.size = 0.006f + 0.018f * naviU();
        m.drift = true;
        dust.push_back(m);
    }
}

// Also flies the tears, hearts and sparks that tricks add to the same list.
void Navi::stepDust(float dt) {
    for (NaviDust& m : dust) {
        m.pos += m.vel * dt;
        if (m.drift) {
            m.vel.y -= 0.08f * dt;
            m.vel.x = m.vel.x * (1.0f - 2.5f * dt) + 0.003f * std::sin(18.0f * m.life);
            m.vel.z *= 1.0f - 2.5f * dt;
            m.size += 0.003f * dt;
        }
        // A mote without a max life loses all its life at once, instead of dividing by zero.
        m.life -= m.maxLife > 0.0f ? dt / m.maxLife : m.life;
    }
    dust.erase(std::remove_if(dust.begin(), dust.end(), [](const NaviDust& m) { return m.life <= 0.0f; }),
               dust.end());
}
