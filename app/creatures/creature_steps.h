#pragma once

struct FrameContext;
struct GameObjects;

// Fills the creature slots: the world-event reactions, the bosses' rows;
// reads the caravans' clock scale; and gives the NPC step its objects.
void installCreatureSteps(GameObjects& game);
// The frame's whole NPC step: the update, the host's expiry of creatures no
// longer reported, the notices of the NPC services and the creature
// particles, in that order; nothing before installCreatureSteps.
void npcFrameStep(float dt);

// The frame's creature steps over the running game: the spawn-queue drain,
// the horde and timed events, the bestiary's sightings, the host's creature
// snapshots to the others, the world bosses, and the 3D creatures pass.
void drainSpawnStep(float dt);
void hordeAndEventsStep(float dt);
void bestiaryStep();
void sendHostNpcSnapshots();
void worldBossesStep(float dt);
void drawCreaturesOfFrame(FrameContext& f);
