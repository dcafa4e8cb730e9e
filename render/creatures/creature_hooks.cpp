#include "render/creatures/creature_hooks.h"

#include "core/render_hooks.h"
#include "core/shell_hooks.h"
#include "core/world_pass_hooks.h"
#include "npc/npc_manager.h"
#include "render/creatures/avatar/avatar_hooks.h"
#include "render/creatures/equipment_figure.h"
#include "world/world.h"

namespace {
void takeSun(NPCManager& m, const SkyState& sky) {
    m.sunDir = sky.sunDir;
    m.sunColor = sky.sunColor;
    m.ambient = sky.ambient;
}
}  // namespace

void installCreatureRendering(NPCManager& m) {
    NPCManager* npcs = &m;
    g_renderResourceHooks.creaturesInitGL = [npcs] { npcs->initGL(); };
    g_shellHooks.releaseCreatureGL = [npcs] { npcs->releaseGL(); };
    g_worldPassHooks.creatureLighting = [npcs](const SkyState& sky, const glm::vec3&) { takeSun(*npcs, sky); };
    g_worldPassHooks.reflectionLighting = [npcs](const SkyState& sky) { takeSun(*npcs, sky); };
    installAvatarRendering(m);
    installEquipmentFigure(m);
}
