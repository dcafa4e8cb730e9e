#pragma once

class NPCManager;

// Plugs the NPC manager into the hook slots of the shell and the clicks: the
// lantern bearers, the bodies no block edit may fill, the panels' question about an NPC id, spawning and
// startling from clicks, and the NPC file's writer and reader. The application
// shell calls it once at start-up.
void installNpcServices(NPCManager& npcs);
