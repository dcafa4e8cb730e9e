#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "core/npc_types.h"

// One merchant caravan: a travelling merchant with two guards and a pack
// horse walking a loop of five waypoints. Members are held by id and looked
// up at each use: one that no longer exists counts as dead.
struct Caravan {
    static constexpr int WAYPOINTS = 5;

    NpcId merchant = NO_NPC;
    NpcId horse = NO_NPC;
    NpcId guard1 = NO_NPC;
    NpcId guard2 = NO_NPC;
    std::array<glm::vec3, WAYPOINTS> waypoints{};
    int32_t nextWaypoint = 0;  // the waypoint being approached
    bool active = true;        // a caravan without it is dropped
    float restockTimer = 0.0f;  // seconds since the last restock
    float alarmTimer = 0.0f;    // seconds to the next look for threats
    bool fled = false;          // the merchant ran: the caravan travels no more
    bool rerouted = false;      // a waypoint was just skipped: the next war-zone look is skipped
};
