// Portals, warp portals, gateways and satellites as the running game reaches
// them: their placement and removal rules, their steps of the circuitry
// tick, the shell's sat row, and the traveller slots through which the
// player's teleport scan, the NPCs and the tornados share one pairing and
// one cooldown table.
#include "circuitry/circuitry.h"
#include "circuitry/circuitry_hooks.h"
#include "circuitry/install_circuitry.h"
#include "core/environment_step_hooks.h"
#include "core/game_globals.h"
#include "core/shell_hooks.h"
#include "body/camera.h"
#include "world/save_all.h"

void installPortalsAndSatellites() {
    CircuitryHooks& h = g_circuitryHooks;
    h.placePortal = [](glm::ivec3 pos, BlockType type) { Circuitry::get().placePortal(pos, type); };
    h.removePortals = [](glm::ivec3 pos) { Circuitry::get().removePortals(pos); };
    h.teleportCooldowns = [](float dt) { Circuitry::get().stepTeleportCooldowns(dt); };
    h.placeGoldOrGateway = [](glm::ivec3 pos, BlockType type) { Circuitry::get().placeGoldOrGateway(pos, type); };
    h.removeGateway = [](glm::ivec3 pos) { Circuitry::get().removeGateway(pos); };
    h.gatewayTimers = [](float dt) {
        Circuitry& c = Circuitry::get();
        c.stepGatewayTimers(dt);
        // The gateway scan moves this machine's player only.
        if (g_camera) c.releaseGatewayHolds(g_localUsername, g_camera->position);
    };
    // The pairs, gateways and zones live beside the world file.
    g_saveHooks.savePortals = [](const std::string& file) { return Circuitry::get().savePortals(file); };
    g_shellHooks.enterPlay.loadPortals = [](const std::string& file) { Circuitry::get().loadPortals(file); };
    h.placeSatelliteReceiver = [](glm::ivec3 pos, BlockType) { Circuitry::get().placeSatelliteReceiver(pos); };
    h.removeSatelliteReceiver = [](glm::ivec3 pos) { Circuitry::get().removeSatelliteReceiver(pos); };
    h.satellites = [](float dt) { Circuitry::get().stepSatellites(dt); };
    h.cmdSat = [](ComputerData& computer, const std::vector<std::string>& words) {
        return Circuitry::get().cmdSat(computer, words);
    };

    WeatherStepHooks& w = g_weatherStepHooks;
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
