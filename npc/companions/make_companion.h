#pragma once

struct NPC;

// Makes the NPC the local player's companion: the companion flag, owner 0,
// following, full bond, TACKLE when it knows no power yet, and persistent, so
// the NPC file keeps it. Every way of gaining a companion goes through here.
void makePlayerCompanion(NPC& npc);
