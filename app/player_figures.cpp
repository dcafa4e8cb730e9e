// Diorama ghosts, vehicles and the local player's skinned body in the 3D pass.
#include "app/player_figures.h"

#include <algorithm>
#include <cmath>

#include "app/creatures/creatures_pass_rules.h"
#include "app/frame_view.h"
#include "app/world_pass.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "input/vehicles.h"
#include "items/equipment.h"
#include "render/creatures/creature_renderer.h"
#include "render/creatures/avatar/skin_image.h"
#include "world/item_type.h"
#include "world/world.h"

// Writes every one of the `slots` entries, using IT_NONE when there is no equipment object or the
// slot is unfilled, so the caller may pass an uninitialised array of at least that length.
void wornEquipment(int* worn, int slots) {
    for (int s = 0; s < slots; ++s)
        worn[s] = g_equipment && g_equipment->filled(s) ? g_equipment->slots[s].item : IT_NONE;
}

ArmorVisuals localPlayerArmor() {
    int worn[5];
    wornEquipment(worn, 5);
    return wornArmorVisuals(worn, 5, true);
}

// One replay time per diorama drives both the fade and the swing, so its ghosts move in step and
// vanish together once the fade drops below 0.03.
void drawDioramaGhosts(CreatureRenderer& creatures, World& world, const glm::mat4& viewProj) {
    for (const auto& [block, d] : world.dioramas) {
        if (d.ghosts.empty()) continue;
        const float T = d.replayTime, a = dioramaGhostFade(T);
        if (a < 0.03f) continue;
        // The middle of the block's top face: block (4, 10, 7) gives (4.5, 11, 7.5), and each
        // ghost's offset counts from there.
        const glm::vec3 base(static_cast<float>(block.x) + 0.5f, static_cast<float>(block.y) + 1.0f,
                             static_cast<float>(block.z) + 0.5f);
        for (const DioramaGhost& g : d.ghosts)
            creatures.renderCharacter(viewProj, base + g.offset, g.yaw, 0.6f * std::sin(1.8f * T), 0.55f * a, 0.7f * a,
                                      0.95f * a, false, 0.0f, nullptr, -1, 0.0f);
    }
}

// The clocks are static and advance on each call, so a second call in one frame would run the
// animations too fast. The result tells whether at least one vehicle is placed.
bool drawVehicles(CreatureRenderer& creatures, const glm::mat4& vp, float dt) {
    static VehicleClocks clocks;
    // An unplaced cart counts as standing still, whatever speed it last held.
    advanceVehicleClocks(clocks, dt, g_cart.placed ? g_cart.speed : 0.0f);
    if (g_surf.placed)
        creatures.renderSurfboard(vp, g_surf.position, g_surf.heading, clocks.surf,
                                  std::clamp(g_surf.stamina, 0.0f, 1.0f));
    if (g_rowboat.placed) creatures.renderRowboat(vp, g_rowboat.position, g_rowboat.heading, clocks.rowboat);
    if (g_cart.placed) creatures.renderMinecart(vp, g_cart.position, g_cart.heading, clocks.wheel);
    if (g_balloon.placed) creatures.renderHotAirBalloon(vp, g_balloon.position, g_balloon.heading, clocks.balloon);
    return g_surf.placed || g_rowboat.placed || g_cart.placed || g_balloon.placed;
}

// Returns false, drawing nothing, when there is no camera or its view mode hides the body.
bool drawPlayerBody(CreatureRenderer& creatures, const glm::mat4& vp) {
    const Camera* c = g_camera;
    if (!c || !playerBodyShown(c->viewMode)) return false;
    const ArmorVisuals armour = localPlayerArmor();
    creatures.renderCharacterTextured(vp, c->position, c->facing, c->limbPhase, c->hasWings, c->wingPhase, g_skinTex,
                                      &armour, c->emote, c->emoteTime);
    return true;
}
