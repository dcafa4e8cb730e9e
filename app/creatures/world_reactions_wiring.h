#pragma once

class NPCManager;

// The main-thread reaction to an event that a manager without NPCs reports:
// the Builder God that the sacred block pattern calls up.
void installWorldReactions(NPCManager& npcs);
