#pragma once

// One frame of the colonies: colonists settle around the camera's feet at
// the world's colony rate. A game joined to a host grows no colonies (its
// NPCs are the host's); nothing before the game's creatures, world and camera.
void colonyStep(float dt);
