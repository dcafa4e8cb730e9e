#pragma once

struct GameObjects;

// Fills the frame's creature slots: the spawn-queue drain, the horde and
// timed events, the NPC step with sightings and host snapshots, the world
// bosses, the merchant caravans and the 3D creatures pass; and the
// world-event reactions. Runs after the NPC services are installed (it wraps
// their NPC step).
void installCreatureSteps(GameObjects& game);
