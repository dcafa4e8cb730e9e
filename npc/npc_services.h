#pragma once

class NPCManager;

// Plugs the NPC manager into the hook slots of the shell and the clicks: the
// lantern bearers, the panels' question about an NPC id, spawning and
// startling from clicks, and the delivery of the queued mod notices at the
// frame's NPC step. The application shell calls it once at start-up.
void installNpcServices(NPCManager& npcs);
