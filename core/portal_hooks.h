#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

// Seams through which travellers reach the portals and gateways of the
// circuitry above them: the player's teleport scan (input), and the NPCs'
// and the tornados' steps. Each slot is set once at start-up by the
// circuitry; an empty slot is skipped, and the gateways' questions start with
// the answer of a game without them (not resting, no way back, no frame to
// check).

// A gateway as one player sees it: where it stands, whether its gold frame
// was checked, and where that player stood when last going through it.
struct GatewayView {
    glm::ivec3 cell{0};
    bool frameChecked = false;
    bool hasReturnPoint = false;
    glm::vec3 returnPoint{0.0f};  // already raised by 1.5 above where the player stood
};

// A portal before the circuitry has filled its slot: it sends nobody on.
inline bool portalSendsNobody(glm::ivec3, const std::string&, glm::vec3, glm::vec3&, glm::vec3&) { return false; }

struct PortalHooks {
    // A traveller standing in a warp-portal block: true when the portal sends
    // it on, with where it comes out and its velocity there. The key names the
    // traveller for the portal's cooldown.
    std::function<bool(glm::ivec3 block, const std::string& key, glm::vec3 velocity, glm::vec3& outPos,
                       glm::vec3& outVel)>
        warpPortal = portalSendsNobody;
    // The same for a Portal A or B block (the pair of linked portals).
    std::function<bool(glm::ivec3 block, const std::string& key, glm::vec3 velocity, glm::vec3& outPos,
                       glm::vec3& outVel)>
        portal = portalSendsNobody;

    // Gateways, all keyed by the gateway block's cell key (portalKey).
    // Whether the gateway may not act for the player now: it rests after a
    // trip, or the player has not stepped off it since the last trip.
    std::function<bool(const std::string& key, const std::string& player)> gatewayResting =
        [](auto&&...) { return false; };
    // Starts a gateway's rest of `seconds`.
    std::function<void(const std::string& key, float seconds)> restGateway;
    // The way back of a zone's own gateway: the key of the gateway the
    // zone's owner came through, '|', the owner's name. False when the
    // block is no zone's way back.
    std::function<bool(const std::string& key, std::string& link)> gatewayReturnLink =
        [](auto&&...) { return false; };
    // The gateway filed under the key, as seen by one player: false when no
    // gateway is filed there.
    std::function<bool(const std::string& key, const std::string& player, GatewayView& out)> gatewayAt;
    // Looks for the Gold Blocks around the gateway and records the frame.
    std::function<void(glm::ivec3 cell)> checkGatewayGoldFrame = [](glm::ivec3) {};
    // The player's own zone behind the gateway, made on first use; records
    // where the player stood and gives the arrival point. False when no
    // gateway is filed under the key.
    std::function<bool(const std::string& key, const std::string& player, glm::vec3 playerPos, glm::vec3& spawn)>
        generatePlayerZone;
};
extern PortalHooks g_portalHooks;
