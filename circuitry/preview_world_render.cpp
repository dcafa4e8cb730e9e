/*
 * Captures the two pointers by value and tests them for null only when the callback runs, so a
 * non-null world or renderer must outlive it.
 */
#include "circuitry/preview_world_render.h"

#include "render/creatures/avatar/avatar_hooks.h"
#include "render/creatures/creature_renderer.h"
#include "render/world_renderer.h"
#include "world/world.h"

Circuitry::PreviewRender worldOnlyPreviewRender(World* world, WorldRenderer* renderer) {
    return [world, renderer](const glm::mat4& viewProj, glm::vec3 eye) {
        if (!world || !renderer) return;
        renderer->render(*world, viewProj, glm::mat4(1.0f), eye, world->sky, creatureShadowCasters(g_creatureRenderer));
    };
}
