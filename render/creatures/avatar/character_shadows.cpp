// Creatures and the player cast shadows into the sun's cascades: one upright
// 0.6 x 1.8 x 0.6 box per caster, whatever its shape. Only depth matters.
#include <glm/gtc/matrix_transform.hpp>

#include "items/player.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/box_batch.h"
#include "render/creatures/part_frame.h"

void CreatureRenderer::pushShadowBox(std::vector<float>& batch, glm::vec3 feet, float yaw, float scale) {
    const glm::mat4 M = glm::scale(Ry(glm::translate(glm::mat4(1.0f), feet), yaw), glm::vec3(scale));
    pushBox(batch, {0.0f, 0.9f, 0.0f}, {0.6f, 1.8f, 0.6f}, M, 0.0f, 0.0f, 0.0f);
}

void CreatureRenderer::buildShadowBatch(std::vector<float>& batch, glm::vec3 playerFeet, float playerYaw) const {
    for (const NPC& n : manager.npcs) {
        if (n.dead) continue;  // a downed companion casts none
        if (!validMobKind(kindIndex(n.kind))) continue;
        const float facing = n.combatMove == 8 ? n.spinAngle : n.yaw;
        // The hit pulse and the level-up glow of the NPC pass play no part here.
        const float scale = NPCManager::DESC[kindIndex(n.kind)].scale * n.growthScale * (n.gender == 0 ? 1.08f : 1.0f) *
                            (1.0f + 0.05f * static_cast<float>(n.evolutionStage));
        pushShadowBox(batch, n.pos, facing, scale);
    }
    if (manager.player && manager.player->hp > 0.0f) pushShadowBox(batch, playerFeet, playerYaw, 1.0f);
}

void CreatureRenderer::renderShadows(const glm::mat4& lightMVP, glm::vec3 playerFeet, float playerYaw) {
    // All casters of a cascade in one draw: the depth is the same as one draw each.
    shadowBatch.reserve((manager.npcs.size() + 1) * BOX_FLOATS);
    buildShadowBatch(shadowBatch, playerFeet, playerYaw);
    flush(shadowBatch, lightMVP);
}

void CreatureRenderer::renderCharacterShadow(const glm::mat4& lightMVP, glm::vec3 feet, float yaw, float scale) {
    std::vector<float> batch;
    batch.reserve(BOX_FLOATS);  // one whole box
    pushShadowBox(batch, feet, yaw, scale);
    flush(batch, lightMVP);
}
