#pragma once
#include <glm/glm.hpp>

class NPCManager;
class NpcList;
class Player;
class World;

// The frame's NPC step: the 15 Hz update with companion play, then dragon
// breath and portals. A joined client runs none of it (its NPCs follow the
// host's snapshots). eye and viewDir are the player's; player may be null.
void runNpcStep(NPCManager& npcs, World& world, Player* player, glm::vec3 eye, glm::vec3 viewDir, float dt,
                bool joined);

// The frame's whole NPC step, in this order: runNpcStep; on a joined client
// the host's creatures it no longer reports leave; the notices of the
// frame's clicks reach the mods (they hear of them here, while nothing walks
// the list); the particles step, right after the update.
void runFrameNpcStep(NPCManager& npcs, World& world, Player* player, glm::vec3 eye, glm::vec3 viewDir, float dt,
                     bool joined);

// Free dragons within 12 blocks that face the eye breathe fire at the
// player, each at most every 4 s.
void dragonBreath(NPCManager& npcs, Player& player, glm::vec3 eye, float dt);

// Carries NPCs standing in a warp portal or a portal pair to the exit.
void npcPortals(NPCManager& npcs, World& world);

// The bestiary's sightings: every living kind within 20 blocks of the eye.
void markSightings(const NpcList& npcs, glm::vec3 eye);
