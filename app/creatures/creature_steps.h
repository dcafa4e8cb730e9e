#pragma once

struct GameObjects;

// Fills the frame's creature slots: the spawn-queue drain, the horde and
// timed events, the NPC step with sightings and host snapshots, the world
// bosses, the merchant caravans and the 3D creatures pass; and the
// world-event reactions. The NPC step is the whole of it: the update, the
// notices of the NPC services and the creature particles, in that order.
void installCreatureSteps(GameObjects& game);
