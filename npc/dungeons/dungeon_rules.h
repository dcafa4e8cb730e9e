#pragma once
// The frame's dungeon rules over the records that generation registers:
// pressure-plate puzzles, flood-room notices, mirror beams and traps (the
// poison a vent leaves runs down with the player's other status timers).
class World;

// One frame of every puzzle, flood room, mirror puzzle and trap of the world,
// acting on g_camera and g_player (skipped parts wait while they are absent).
void dungeonsAndTrapsStep(World& world, float dt);
// Forgets what the step remembered of the previous frame (a new world).
void resetDungeonStepState();
