#include "input/teleport_scan.h"

#include <cmath>

#include "core/portal_hooks.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "world/block_type.h"
#include "world/chunk.h"
#include "world/portal_key.h"
#include "world/world.h"

namespace {

constexpr float GATEWAY_REACH2 = 1.5f * 1.5f;
constexpr float PORTAL_REACH2 = 0.8f * 0.8f;
constexpr float GATEWAY_REST = 2.5f;  // seconds a gateway rests after a trip, both ways
constexpr float STEP_PUSH = 5.0f;     // what a held walking key adds through a portal
constexpr float LAUNCH_SPEED = 22.0f; // Space at a portal's very centre

// Where a gateway sends the traveller, or false when it sends nobody now.
bool gatewayDestination(glm::ivec3 cell, glm::vec3 standing, const std::string& traveller, glm::vec3& dest) {
    const PortalHooks& h = g_portalHooks;
    if (!h.gatewayAt || !h.restGateway) return false;
    const std::string key = portalKey(cell);
    if (h.gatewayResting(key, traveller)) return false;

    std::string link;
    if (h.gatewayReturnLink(key, link)) {
        // A zone's way back takes home only the zone's owner; anyone else
        // standing on it in that zone stays where they are.
        const size_t bar = link.rfind('|');
        if (bar == std::string::npos) return false;
        const std::string origin = link.substr(0, bar);
        if (link.compare(bar + 1, std::string::npos, traveller) != 0) return false;
        GatewayView gate;
        if (!h.gatewayAt(origin, traveller, gate)) return false;
        h.restGateway(key, GATEWAY_REST);
        dest = gate.hasReturnPoint ? gate.returnPoint : glm::vec3(gate.cell) + glm::vec3(0.5f, 2.0f, 0.5f);
        return true;
    }

    GatewayView gate;
    if (!h.gatewayAt(key, traveller, gate) || !h.generatePlayerZone) return false;
    if (!gate.frameChecked) h.checkGatewayGoldFrame(cell);
    h.restGateway(key, GATEWAY_REST);
    return h.generatePlayerZone(key, traveller, standing, dest);
}

// The velocity a portal carries through: the body's own, the walking keys
// as one-off pushes along the level view, and Space launching along the
// view the nearer the centre it is pressed (full at the centre, none from
// 0.5 blocks out).
glm::vec3 carriedVelocity(const Camera& cam, const MoveKeys& keys, float d2) {
    glm::vec3 v(cam.momentumX, cam.verticalVelocity, cam.momentumZ);
    glm::vec2 f(cam.front.x, cam.front.z);
    const float len = glm::length(f);
    f = len > 0.0f ? f / len : glm::vec2(0.0f);
    const glm::vec2 side(f.y, -f.x);
    glm::vec2 push(0.0f);
    if (keys.forward) push += f;
    if (keys.back) push -= f;
    if (keys.left) push += side;
    if (keys.right) push -= side;
    v.x += STEP_PUSH * push.x;
    v.z += STEP_PUSH * push.y;
    const float factor = d2 < 0.25f ? 2.0f * std::sqrt(d2) : 1.0f;
    if (keys.up) v += (1.0f - factor) * LAUNCH_SPEED * cam.front;
    return v;
}

bool isPortal(BlockType b) {
    return b == B_PORTAL_A || b == B_PORTAL_B || b == B_WARP_PORTAL_A || b == B_WARP_PORTAL_B;
}

}  // namespace

TeleportTrip teleportScan(Camera& cam, World& world, const MoveKeys& keys, const std::string& traveller) {
    const PortalHooks& h = g_portalHooks;
    const glm::vec3 p = cam.position;
    const int bx = static_cast<int>(std::floor(p.x));
    const int by = static_cast<int>(std::floor(p.y));
    const int bz = static_cast<int>(std::floor(p.z));
    for (int dx = -2; dx <= 2; ++dx) {
        for (int y = by - 1; y <= by + 1; ++y) {
            if (y < 0 || y >= CHUNK_H) continue;
            for (int dz = -2; dz <= 2; ++dz) {
                const glm::ivec3 cell(bx + dx, y, bz + dz);
                const BlockType b = world.getBlock(cell.x, cell.y, cell.z);
                const float ex = p.x - (static_cast<float>(cell.x) + 0.5f);
                const float ez = p.z - (static_cast<float>(cell.z) + 0.5f);
                const float d2 = ex * ex + ez * ez;
                if (b == B_GATEWAY_BLOCK && d2 <= GATEWAY_REACH2) {
                    glm::vec3 dest;
                    if (!gatewayDestination(cell, p, traveller, dest)) continue;
                    cam.position = dest;
                    cam.verticalVelocity = 0.0f;
                    cam.momentumX = cam.momentumZ = 0.0f;
                    // A zone lies in the main world: whatever world was
                    // current, the traveller is back in that one.
                    if (g_mainWorld) g_world = g_mainWorld;
                    return TeleportTrip::Gateway;
                }
                if (isPortal(b) && d2 <= PORTAL_REACH2) {
                    const bool warp = b == B_WARP_PORTAL_A || b == B_WARP_PORTAL_B;
                    const auto& go = warp ? h.warpPortal : h.portal;
                    if (!go) continue;
                    glm::vec3 outPos, outVel;
                    if (!go(cell, traveller, carriedVelocity(cam, keys, d2), outPos, outVel)) continue;
                    cam.position = outPos;
                    cam.verticalVelocity = outVel.y;
                    cam.momentumX = outVel.x;
                    cam.momentumZ = outVel.z;
                    return TeleportTrip::Portal;
                }
            }
        }
    }
    return TeleportTrip::None;
}
