#pragma once
#include <glm/glm.hpp>

#include "npc/quest_def.h"

// Where the story cast stands, from the cast's standing height y.
struct StoryStations {
    glm::vec3 sage, mira, torund, syla, orex, zev;
    static StoryStations at(float y);
};

// The fixed points of the floating citadel the last steps climb to; they do
// not move with the seed or with the cast's height.
inline const glm::vec3 CITADEL_APPROACH{199.05579f, 210.0f, 196.91823f};
inline const glm::vec3 CITADEL_GATE{199.05579f, 240.0f, 196.91823f};
inline const glm::vec3 CITADEL_CAGE{207.05579f, 242.0f, 204.91823f};

// The High Sage's 54-step quest, offered, for a cast standing at height y.
QuestDef buildMainQuest(float y);
