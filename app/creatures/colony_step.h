#pragma once

struct Camera;
class NPCManager;
class World;

// Fills the society step's colony slot: colonists settle around the camera's
// feet at the world's colony rate. A game joined to a host grows no colonies
// (its NPCs are the host's).
void installColonyStep(NPCManager& npcs, World& world, Camera& camera);
