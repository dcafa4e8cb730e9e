#pragma once

// The frame's dungeon step: the dungeon rules over the running game's world.
void dungeonsStep(float dt);
