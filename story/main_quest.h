#pragma once
#include <glm/glm.hpp>

#include "npc/quest_def.h"

// The High Sage's main quest, "The Sky Citadel": 54 fixed steps.

// Where the cast of the main quest stands, at standing height y.
struct StoryStations {
    glm::vec3 sage, mira, torund, syla, orex, zev;
    static StoryStations at(float y);
};

// The floating citadel's three points; the same in every world.
inline constexpr glm::vec3 CITADEL_APPROACH{199.05579f, 210.0f, 196.91823f};
inline constexpr glm::vec3 CITADEL_GATE{199.05579f, 240.0f, 196.91823f};
inline constexpr glm::vec3 CITADEL_CAGE{207.05579f, 242.0f, 204.91823f};

// The quest as the High Sage offers it (status Offered, first step).
QuestDef highSageQuest(const StoryStations& at);
