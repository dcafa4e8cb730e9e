// Combat particles: sparks, swooshes, howl rings, foot dust and lunge trails;
// they fall, fade and shrink. The creature renderer draws them as lit cubes.
#include <algorithm>
#include <cmath>

#include "npc/npc_manager.h"
#include "npc/npc_random.h"

// Takes a finished particle from the spawners in this file, which leave the cap to it, and appends
// it as the newest entry.
void NPCManager::addParticle(const NPCParticle& p) {
    // Combat, spells and packets all add here: past the cap the oldest go first.
    if (particles.size() >= MAX_PARTICLES) particles.erase(particles.begin(), particles.end() - (MAX_PARTICLES - 1));
    // The erase above leaves MAX_PARTICLES - 1 entries, so this push brings the list to the cap
    // and not past it.
    particles.push_back(p);
}

void NPCManager::spawnHitSparks(glm::vec3 pos, float r, float g, float b, int count) {
    for (int i = 0; i < count; ++i) {
        NPCParticle p;
        // A full turn is about 6.2832 radians, so the sparks leave in any horizontal direction, at
        // 2 to 6 units a second outwards and 2 to 5 upwards.
        const float a = 6.2832f * frand01();
        const float h = 2.0f + 4.0f * frand01();
        const float up = 2.0f + 3.0f * frand01();
        p.pos = pos + glm::vec3(0, 0.5f, 0);
        p.vel = glm::vec3(h * std::cos(a), up, h * std::sin(a));
        // stepParticles counts life down and leaves maxLife alone, so the two together tell how
        // far a particle has aged.
        p.life = p.maxLife = 0.3f + 0.25f * frand01();
        p.size = 0.06f * (1.0f + frand01());
        p.r = r, p.g = 0.4f * g, p.b = 0.2f * b;  // tinted towards orange
        p.kind = 0;
        addParticle(p);
    }
}

void NPCManager::spawnAttackSwoosh(glm::vec3 pos, glm::vec3 dir, float r, float g, float b) {
    glm::vec3 n(dir.x, 0.0f, dir.z);
    const float len = glm::length(n);
    // Written as a negated test so that a NaN length returns too; the division below needs a
    // length above zero.
    if (!(len > 0.0f)) return;  // no horizontal direction to fan across
    n /= len;
    const glm::vec3 centre(pos.x + 0.3f * dir.x, pos.y + 0.6f + 0.3f * dir.y, pos.z + 0.3f * dir.z);
    for (int i = 0; i < 5; ++i) {
        // Five evenly spaced offsets from -0.35 to 0.35, 0.175 apart; i = 2 lies on the centre.
        const float t = 0.7f * (0.25f * static_cast<float>(i) - 0.5f);
        NPCParticle p;
        // (-n.z, 0, n.x) is n turned a quarter circle on the ground, so the fan opens across the
        // blow. It needs the unit n, while the centre and the velocity use dir at its full length.
        p.pos = centre + glm::vec3(-t * n.z, 0.0f, t * n.x);
        const float r1 = frand01(), r2 = frand01(), r3 = frand01();
        p.vel = (1.5f + r2) * dir + glm::vec3(0.0f, 1.0f + r1, 0.0f);
        p.life = p.maxLife = 0.18f + 0.1f * r3;
        p.size = 0.12f;
        p.r = r, p.g = g, p.b = b;
        p.kind = 1;
        addParticle(p);
    }
}

void NPCManager::spawnHowlRing(glm::vec3 pos) {
    constexpr float RISE[3] = {0.8f, 1.1f, 1.4f}, LIFE[3] = {0.7f, 0.85f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        NPCParticle p;
        p.pos = pos + glm::vec3(0, RISE[i], 0);
        p.vel = glm::vec3(0, 0.4f, 0);
        p.life = p.maxLife = LIFE[i];
        p.r = 0.9f, p.g = 0.9f, p.b = 1.0f;
        p.kind = 3;
        // stepParticles widens a ring by 2.2 a second, so the top one, which lives 1 s, grows to
        // about 2.25.
        p.ringRadius = 0.05f;
        addParticle(p);
    }
}

void NPCManager::spawnFootDust(glm::vec3 pos, float speed) {
    if (!(speed >= 3.0f)) return;
    // One puff at speed 3 and one more for each further 2: speed 6.9 gives floor(1.95) + 1 = 2,
    // speed 7 gives 3.
    const int count = static_cast<int>(std::floor((speed - 3.0f) / 2.0f)) + 1;
    for (int i = 0; i < count; ++i) {
        NPCParticle p;
        p.pos = pos;
        // Drawn in separate declarators because the order in which call arguments are evaluated is
        // unspecified; this way a reseeded generator repeats the same dust.
        const float r1 = frand01(), r2 = frand01(), r3 = frand01();
        p.vel = glm::vec3((r1 - 0.5f) * 1.2f, 0.4f + 0.6f * r2, (r3 - 0.5f) * 1.2f);
        p.life = p.maxLife = 0.2f * (1.0f + frand01());
        p.size = 0.07f * (1.0f + frand01());
        p.r = 0.85f, p.g = 0.78f, p.b = 0.65f;
        p.kind = 2;
        addParticle(p);
    }
}

void NPCManager::spawnLungeTrail(glm::vec3 pos, glm::vec3 dir) {
    for (int i = 0; i < 3; ++i) {
        // The three points lie 0, 0.25 and 0.5 of dir behind pos.
        const float k = 0.25f * static_cast<float>(i);
        const float r1 = frand01(), r2 = frand01(), r3 = frand01(), r4 = frand01(), r5 = frand01(), r6 = frand01();
        NPCParticle p;
        p.pos = glm::vec3(pos.x + 0.2f * (r3 - 0.5f) - k * dir.x, pos.y + 0.4f * r2 - k * dir.y,
                          pos.z + 0.2f * (r1 - 0.5f) - k * dir.z);
        p.vel = glm::vec3((r4 - 0.5f) * 0.5f, 0.3f, (r5 - 0.5f) * 0.5f);
        p.life = p.maxLife = 0.12f + 0.1f * r6;
        p.size = 0.09f;
        p.r = 1.0f, p.g = 0.85f, p.b = 0.4f;
        p.kind = 1;
        addParticle(p);
    }
}

void NPCManager::stepParticles(float dt) {
    for (NPCParticle& p : particles) {
        p.life -= dt;
        // Rings rise at a steady speed and widen; gravity applies to the other kinds only.
        if (p.kind == 3) {
            p.pos.y += p.vel.y * dt;
            p.ringRadius += 2.2f * dt;
        } else {
            p.vel.y -= 9.8f * dt;  // semi-implicit: the new speed moves it
            p.pos += p.vel * dt;
        }
    }
    // remove_if keeps the survivors in order, so the oldest stay at the front, where addParticle
    // drops them.
    particles.erase(std::remove_if(particles.begin(), particles.end(), [](const NPCParticle& p) { return p.life <= 0.0f; }),
                    particles.end());
}
