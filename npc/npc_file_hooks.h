#pragma once
#include <string>

class NPCManager;

// The NPC file in the save-everything routine (its third step).
void installNpcFileHooks(NPCManager& npcs);

// Reads the NPC file of a save (entering play reads it after the guild
// blocks, before the player file). A file that is there but cannot be read
// whole is reported on standard error and as a notice; false then, and the
// story is set up as for a new world.
bool loadNpcFileOfSave(NPCManager& npcs, const std::string& savePath);
