#pragma once
// The frame's dungeon rules over the records that generation registers:
// pressure-plate puzzles, flood-room notices, mirror beams, traps and the
// poison they leave behind.
class World;

// One frame of every puzzle, flood room, mirror puzzle and trap of the world,
// acting on g_camera and g_player (skipped parts wait while they are absent).
void dungeonsAndTrapsStep(World& world, float dt);
// Forgets what the step remembered of the previous frame (a new world).
void resetDungeonStepState();
// Fills g_frameHooks.dungeonsAndTraps with this step over the given world.
void installDungeonStep(World& world);
