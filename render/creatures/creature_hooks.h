#pragma once

class CreatureRenderer;

// Plugs the character renderer into the shell's slots: the programs at
// start-up, the sun of the world and of the reflection pass into the
// creature lighting, and the equipment tab's figure. The application shell calls it once, after the NPC services are
// installed. (The frame's NPC step steps the particles itself.)
void installCreatureRendering(CreatureRenderer& creatures);
