// Combat particles drawn as lit cubes, all in one batch.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "npc/npc_manager.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/creature_renderer.h"

// Appends cubes for the live particles, and drawParticles flushes them in one go, or does nothing
// when the list is empty. Colour fades with the share of life left, as does size outside kind 3:
// life 0.3 of 0.6 halves both.
void CreatureRenderer::buildParticleBatch(std::vector<float>& batch) const {
    for (const NPCManager::NPCParticle& p : manager.particles) {
        // Written as negated tests so that NaN is skipped too, and so that maxLife cannot divide
        // by zero.
        if (!(p.life > 0.0f) || !(p.maxLife > 0.0f)) continue;
        const float f = p.life / p.maxLife;
        const float r = f * p.r, g = f * p.g, b = f * p.b;
        if (p.kind == 3) {
            // Twelve steps of 0.5236 (30 degrees) close a level circle.
            for (int j = 0; j < 12; ++j) {
                const float a = 0.5236f * static_cast<float>(j);
                const glm::vec3 c(p.pos.x + p.ringRadius * std::cos(a), p.pos.y, p.pos.z + p.ringRadius * std::sin(a));
                pushBox(batch, {}, glm::vec3(0.07f), glm::translate(glm::mat4(1.0f), c), r, g, b);
            }
        } else {
            pushBox(batch, {}, glm::vec3(f * p.size), glm::translate(glm::mat4(1.0f), p.pos), r, g, b);
        }
    }
}

void CreatureRenderer::drawParticles(const glm::mat4& viewProj) {
    if (manager.particles.empty()) return;
    buildParticleBatch(particleBatch);
    flush(particleBatch, viewProj);
}
