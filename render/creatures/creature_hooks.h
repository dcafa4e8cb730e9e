#pragma once

class CreatureRenderer;
struct SkyState;

// The sky's sun (its direction and colour) and ambient light into the
// creature lighting: the world pass's, and the reflection pass's before the
// avatar in the water.
void takeSun(CreatureRenderer& creatures, const SkyState& sky);
