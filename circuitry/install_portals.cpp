// Portals, warp portals, gateways and satellites as the running game reaches
// them: the gateway step that frees this machine's player, the files beside
// the world, and the traveller slots through which the player's teleport scan, the NPCs and the tornados share one pairing and
// one cooldown table.
#include "circuitry/circuitry.h"
#include "circuitry/install_circuitry.h"
#include "core/portal_hooks.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "world/save_all.h"

void stepGatewayTimersOfPlayer(float dt) {
    Circuitry& c = Circuitry::get();
    c.stepGatewayTimers(dt);
    // The gateway scan moves this machine's player only.
    if (g_camera) c.releaseGatewayHolds(g_localUsername, g_camera->position);
}

void installPortalsAndSatellites() {
    // The pairs, gateways and zones live beside the world file.
    g_saveHooks.savePortals = [](const std::string& file) { return Circuitry::get().savePortals(file); };

    PortalHooks& w = g_portalHooks;
    w.portal = [](glm::ivec3 block, const std::string& key, glm::vec3 v, glm::vec3& outPos, glm::vec3& outVel) {
        return Circuitry::get().tryPortal(block, key, v, outPos, outVel);
    };
    w.warpPortal = [](glm::ivec3 block, const std::string& key, glm::vec3 v, glm::vec3& outPos, glm::vec3& outVel) {
        return Circuitry::get().tryWarpPortal(block, key, v, outPos, outVel);
    };
    w.gatewayResting = [](const std::string& key, const std::string& player) {
        return Circuitry::get().gatewayResting(key, player);
    };
    w.restGateway = [](const std::string& key, float seconds) { Circuitry::get().restGateway(key, seconds); };
    w.gatewayReturnLink = [](const std::string& key, std::string& link) {
        const Circuitry& c = Circuitry::get();
        auto it = c.gatewayStrings.find(key);
        if (it == c.gatewayStrings.end()) return false;
        link = it->second;
        return true;
    };
    w.gatewayAt = [](const std::string& key, const std::string& player, GatewayView& out) {
        const Circuitry& c = Circuitry::get();
        auto it = c.gateways.find(key);
        if (it == c.gateways.end()) return false;
        out = GatewayView{};
        out.cell = it->second.pos;
        out.frameChecked = it->second.frameTested;
        auto zone = it->second.zones.find(player);
        if (zone != it->second.zones.end() && zone->second.generated) {
            out.hasReturnPoint = true;
            out.returnPoint = zone->second.returnPos;
        }
        return true;
    };
    w.checkGatewayGoldFrame = [](glm::ivec3 cell) { Circuitry::get().checkGatewayGoldFrame(cell); };
    w.generatePlayerZone = [](const std::string& key, const std::string& player, glm::vec3 playerPos,
                              glm::vec3& spawn) {
        Circuitry& c = Circuitry::get();
        auto it = c.gateways.find(key);
        if (it == c.gateways.end()) return false;
        c.generatePlayerZone(it->second, player, playerPos, spawn);
        return true;
    };
}
