#pragma once
// Frame step 28's first rules: the market drifts, mentors learn what the
// player just crafted, easter-egg zones drift and change the music.
#include <glm/glm.hpp>

class NPCManager;
class PlayerInventory;

// Mentors near the eye learn the bag's last craft ("craft " + name); when one
// did, "Mentor learned: " + name is shown. The last craft is emptied either way.
void stepMentorTeaching(NPCManager& npcs, PlayerInventory& bag, const glm::vec3& eye);
// The whole of the three rules for one frame, over the running game.
void marketMentorsZonesStep(float dt);
// Lets placed blocks teach mentors.
void installMarketMentorsZones();
