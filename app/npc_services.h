#pragma once

class NPCManager;

// Plugs the NPC manager into the shell's and the clicks' hook slots: the
// lantern bearers, the panels' question about an NPC id, spawning and
// startling from clicks, and the delivery of the queued mod notices at the
// frame's NPC step.
void installNpcServices(NPCManager& npcs);
