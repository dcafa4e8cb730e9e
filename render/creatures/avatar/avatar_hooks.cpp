/*
 * Feeds the creature renderer with the player's figure for three extra passes. Shadows and the
 * water reflection take position and facing from the global camera at the moment of drawing; the
 * skin preview uses a fixed, unarmoured standing pose instead.
 */
#include "render/creatures/avatar/avatar_hooks.h"

#include "core/game_globals.h"
#include "body/camera.h"
#include "render/creatures/creature_renderer.h"
#include "render/armor_visuals.h"
#include "render/creatures/avatar/skin_image.h"

float g_skinPreviewAngle = 0.0f;

std::function<void(const glm::mat4&, int)> creatureShadowCasters(CreatureRenderer* creatures) {
    if (!creatures) return {};
    // Holds the bare pointer, so the renderer must outlive this function. Without a camera the
    // player's feet are taken to be at the origin.
    return [creatures](const glm::mat4& lightViewProj, int) {
        const Camera* c = g_camera;
        creatures->renderShadows(lightViewProj, c ? c->position : glm::vec3(0.0f), c ? c->facing : 0.0f);
    };
}

void drawReflectedAvatar(CreatureRenderer& creatures, const glm::mat4& viewProj, const ArmorVisuals& armor) {
    const Camera* c = g_camera;
    if (!c) return;
    creatures.renderCharacterTextured(viewProj, c->position, c->facing, c->limbPhase, c->hasWings, c->wingPhase,
                                      g_skinTex, &armor, c->emote, c->emoteTime);
}

void drawSkinPreviewAvatar(const glm::mat4& projView, unsigned skinTex) {
    CreatureRenderer* drawer = g_creatureRenderer;
    if (!drawer) return;
    drawer->renderCharacterTextured(projView, glm::vec3(0.0f), 0.0f, 0.0f, false, 0.0f, skinTex, nullptr, -1, 0.0f);
}
