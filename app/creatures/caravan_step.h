#pragma once

struct Camera;
class NPCManager;
class World;

// Fills the society step's caravan slot: the merchant caravans travel around
// the camera's feet and the slot answers how many there are. A game joined to
// a host runs none (its NPCs are the host's). DM_CARAVAN_CLOCK_SCALE, read
// here, speeds their clocks for the end-to-end cases.
void installCaravanStep(NPCManager& npcs, World& world, Camera& camera);
