#pragma once

class NPCManager;

// The main-thread reactions to events that managers without NPCs or notices
// report: a regional mutation notice, a festival's notices and greetings,
// and the Builder God that the sacred block pattern calls up.
void installWorldReactions(NPCManager& npcs);
