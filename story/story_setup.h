#pragma once
#include <string>

#include <glm/glm.hpp>

class NPCManager;

// The story cast around the world origin: ten temple guardians in a ring,
// the five quest givers at the stations of the main quest, and the High Sage
// who offers it.

// The cast's standing height: the water level + 6.
int storyHeight(int waterLevel);

// The five givers' titles, in the order they are placed.
extern const char* const STORY_GIVER_TITLES[5];

// Places a quest giver that stays where it stands and greets the player once
// within 10 blocks. Persistent, so it is saved and never dropped for
// distance: the main quest's find steps need every giver. Returns its
// position; the giver is left out when the NPC list refuses it.
glm::vec3 spawnStoryQuestGiver(NPCManager& npcs, const std::string& title, const std::string& line, float x, float z,
                               int y);

// With npcsLoaded false: places the whole cast (a member whose title is
// already in the list is not made twice) and puts the High Sage's quest into
// the player's log unless the log already holds his entry. With npcsLoaded
// true the saved NPCs hold the cast: only givers missing from the list are
// made again at their stations.
void setUpStory(NPCManager& npcs, int waterLevel, bool npcsLoaded);
