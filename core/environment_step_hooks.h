#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

// Seams through which the frame's weather and society steps reach the
// subsystems that build on them (mods, scripts, circuitry, the NPC society,
// companions). Each slot is set once by the code that owns the rule; an
// empty slot is skipped.
// A gateway as one player sees it: where it stands, whether its gold frame
// was checked, and where that player stood when last going through it.
struct GatewayView {
    glm::ivec3 cell{0};
    bool frameChecked = false;
    bool hasReturnPoint = false;
    glm::vec3 returnPoint{0.0f};  // already raised by 1.5 above where the player stood
};

struct WeatherStepHooks {
    // Every loaded mod's weather-change and season-change hook, in load order.
    std::function<void(int weatherType)> modsWeatherChange;
    std::function<void(int season)> modsSeasonChange;
    // The mod script events ("weatherChange", "seasonChange") with their variables.
    std::function<void(const std::string& event, const std::unordered_map<std::string, std::string>& vars)>
        scriptEvent;
    // Whether the script event has a subscriber: the variables are built
    // only then. Empty: always built.
    std::function<bool(const std::string& event)> scriptEventWanted;
    // A traveller standing in a warp-portal block: true when the portal sends
    // it on, with where it comes out and its velocity there. The key names the
    // traveller for the portal's cooldown.
    std::function<bool(glm::ivec3 block, const std::string& key, glm::vec3 velocity, glm::vec3& outPos,
                       glm::vec3& outVel)>
        warpPortal;
    // The same for a Portal A or B block (the pair of linked portals).
    std::function<bool(glm::ivec3 block, const std::string& key, glm::vec3 velocity, glm::vec3& outPos,
                       glm::vec3& outVel)>
        portal;

    // Gateways, all keyed by the gateway block's cell key (portalKey).
    // Whether the gateway may not act for the player now: it rests after a
    // trip, or the player has not stepped off it since the last trip.
    std::function<bool(const std::string& key, const std::string& player)> gatewayResting;
    // Starts a gateway's rest of `seconds`.
    std::function<void(const std::string& key, float seconds)> restGateway;
    // The way back of a zone's own gateway: the key of the gateway the
    // zone's owner came through, '|', the owner's name. False when the
    // block is no zone's way back.
    std::function<bool(const std::string& key, std::string& link)> gatewayReturnLink;
    // The gateway filed under the key, as seen by one player: false when no
    // gateway is filed there.
    std::function<bool(const std::string& key, const std::string& player, GatewayView& out)> gatewayAt;
    // Looks for the Gold Blocks around the gateway and records the frame.
    std::function<void(glm::ivec3 cell)> checkGatewayGoldFrame;
    // The player's own zone behind the gateway, made on first use; records
    // where the player stood and gives the arrival point. False when no
    // gateway is filed under the key.
    std::function<bool(const std::string& key, const std::string& player, glm::vec3 playerPos, glm::vec3& spawn)>
        generatePlayerZone;

    // The circuitry state as the host sends it to the other players.
    std::function<std::vector<uint8_t>()> circuitryState;
};
extern WeatherStepHooks g_weatherStepHooks;

struct SocietyStepHooks {
    using Step = std::function<void(float dt)>;
    Step gossip;                               // NPC gossip
    std::function<size_t(float dt)> caravans;  // advances the caravans; returns how many travel now
    Step colonySpawns;
    Step petBattle;        // the battle's move clock and orbit, while a battle is open
    Step companionPicker;  // the picker's orbit, while it is open
};
extern SocietyStepHooks g_societyStepHooks;
