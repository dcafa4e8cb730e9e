#include "circuitry/preview_world_render.h"

#include "core/world_pass_hooks.h"
#include "render/world_renderer.h"
#include "world/world.h"

Circuitry::PreviewRender worldOnlyPreviewRender(World* world, WorldRenderer* renderer) {
    return [world, renderer](const glm::mat4& viewProj, glm::vec3 eye) {
        if (!world || !renderer) return;
        std::function<void(const glm::mat4&, int)> casters;
        if (g_worldPassHooks.shadowCasters)
            casters = [](const glm::mat4& lightViewProj, int) { g_worldPassHooks.shadowCasters(lightViewProj); };
        renderer->render(*world, viewProj, glm::mat4(1.0f), eye, world->sky, casters);
    };
}
