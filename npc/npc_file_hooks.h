#pragma once

class NPCManager;

// The NPC file in the save-everything routine (its third step) and in
// entering play (after the guild blocks, before the player file). A file that
// is there but cannot be read whole is reported on standard error and as a
// notice; the loader's false then has the story set up as for a new world.
void installNpcFileHooks(NPCManager& npcs);
