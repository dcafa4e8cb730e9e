#pragma once
#include <vector>

struct Camera;
struct Tornado;
class NPCManager;

// Every active tornado lifts the player and the creatures near it and sweeps
// them around its axis, harder the closer they stand (reach 6 x strength).
void pullTowardTornados(const std::vector<Tornado>& tornados, Camera* camera, NPCManager* npcs, float dt);

// The frame step: the weather's tornados on the game's camera and creatures.
void applyTornadoPull(float dt);
