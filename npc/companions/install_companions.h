#pragma once

class NPCManager;

// Fills the companions' slots: group play after each NPC tick, and the pet
// battle's frame while a battle is open.
void installCompanions(NPCManager& m);
