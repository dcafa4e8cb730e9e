#pragma once

class NPCManager;

// Fills the slots the player's figure draws through: the creatures' and the
// player's shadows in each cascade, the player's skinned figure in the water
// reflection and the skin editor's turning preview.
void installAvatarRendering(NPCManager& npcs);
