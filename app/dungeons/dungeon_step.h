#pragma once
class World;

// Fills g_frameHooks.dungeonsAndTraps with the dungeon rules over the given
// world (forgetting what they remembered of an earlier one).
void installDungeonStep(World& world);
