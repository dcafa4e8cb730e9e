#include "render/creatures/creature_hooks.h"

#include "core/render_hooks.h"
#include "core/world_pass_hooks.h"
#include "npc/npc_manager.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/equipment_figure.h"
#include "world/world.h"

namespace {
void takeSun(CreatureRenderer& m, const SkyState& sky) {
    m.sunDir = sky.sunDir;
    m.sunColor = sky.sunColor;
    m.ambient = sky.ambient;
}
}  // namespace

CreatureRenderer* g_creatureRenderer = nullptr;

void installCreatureRendering(CreatureRenderer& r) {
    CreatureRenderer* drawer = &r;
    g_renderResourceHooks.creaturesInitGL = [drawer] { drawer->initGL(); };
    g_worldPassHooks.creatureLighting = [drawer](const SkyState& sky, const glm::vec3&) { takeSun(*drawer, sky); };
    g_worldPassHooks.reflectionLighting = [drawer](const SkyState& sky) { takeSun(*drawer, sky); };
    installAvatarRendering(r);
    installEquipmentFigure(r);
}
