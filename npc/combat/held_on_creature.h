#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "core/npc_types.h"

struct NPC;

// A right press on a creature with the selected hotbar slot in hand: the NPC
// wand, feeding a horse, the saddle on and off, petting, the thief gloves,
// the rubber chicken, the spyglass and taming with food. `eye` is where the
// player looks from; `openEditor` opens the NPC editor on a creature (it
// refuses a joined client on its own).
void useHeldOnCreature(NPC& target, glm::vec3 eye, const std::function<void(NpcId)>& openEditor);

// How much one item adds to a creature's taming progress (0: it does not tame).
int tamingValue(int item);
