#pragma once
#include <string>

#include <glm/glm.hpp>

class NPCManager;

// The height the story cast stands at: the world's water level + 6.
int storyCastHeight(int waterLevel);

// Builds a quest giver of the main quest (a Human titled `title` with its one
// line, standing at its station and greeting the player once within 10
// blocks) and admits it. Returns its position.
glm::vec3 spawnStoryQuestGiver(NPCManager& npcs, const std::string& title, const std::string& line, float x, float z,
                               float y);

// The story cast around the origin. When the NPCs came from the save
// (`npcsLoaded`) only the quest givers missing from the list are made again
// at their stations; otherwise the ten temple guardians, the five givers and
// the High Sage are made, and the Sage's quest enters the player's log.
void setUpStory(NPCManager& npcs, int waterLevel, bool npcsLoaded);
