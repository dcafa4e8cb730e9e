#pragma once

class CreatureRenderer;
struct SkyState;

// Plugs the character renderer into the equipment tab's figure slot. The
// application shell calls it
// once, after the NPC services are
// installed. (The frame's NPC step steps the particles itself.)
void installCreatureRendering(CreatureRenderer& creatures);

// The sky's sun (its direction and colour) and ambient light into the
// creature lighting: the world pass's, and the reflection pass's before the
// avatar in the water.
void takeSun(CreatureRenderer& creatures, const SkyState& sky);
