#pragma once
#include <glm/glm.hpp>

struct RaycastHit;

// The E key (a press that reached the screen hotkeys): the first candidate
// that applies acts - eating, another player, a blob, an NPC, the mount,
// the vehicles, hover blocks, the handycam, and last the block in view.
void interactKey();

// E on the block the eye looks at (the last candidate).
void interactBlock(const RaycastHit& hit, glm::vec3 eye, glm::vec3 front);
