#pragma once

class NPCManager;

// Fills the companions' slot: the pet battle's frame while a battle is open
// (their group play after each NPC tick the tick calls itself).
void installCompanions(NPCManager& m);
