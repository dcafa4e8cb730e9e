#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

class NPCManager;

// What the NPC pass adds after an NPC's body, into the same batch: a
// merchant's cart, the evolution crown, a villager's pet, a small animal
// tagging along beside a humanoid, and a floating emote sign turned to the
// viewer (m.viewerPos). model is the NPC's posed model matrix.
void pushNpcOverlays(std::vector<float>& batch, const NPCManager& m, size_t index, const glm::mat4& model);

// The animal that tags along beside npcs[index] (a humanoid), or -1: the
// nearest living non-hostile creature within 2.5, none when that is a Bee,
// a Crow or a kind too big to carry along.
long tagAlongAnimal(const NPCManager& m, size_t index);
