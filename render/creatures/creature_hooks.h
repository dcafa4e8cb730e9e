#pragma once

class CreatureRenderer;

// Plugs the character renderer into the shell's slots: the programs at
// start-up and their release at shutdown, the sun of the world and of the
// reflection pass into the creature lighting, the particle step right after
// the NPC update, and the equipment tab's figure. The application shell calls it once, after the NPC
// services are installed.
void installCreatureRendering(CreatureRenderer& creatures);
