#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class NPCManager;

// What the NPC pass adds after an NPC's body, into the same batch: a
// merchant's cart, the evolution crown, a villager's pet, a small animal
// tagging along beside a humanoid, and a floating emote sign turned to the
// viewer (m.viewerPos). model is the NPC's posed model matrix.
struct TagAlongCandidate;
void pushNpcOverlays(std::vector<float>& batch, const NPCManager& m, size_t index, const glm::mat4& model,
                     const std::vector<TagAlongCandidate>& candidates);

// The animal that tags along beside npcs[index] (a humanoid), or -1: the
// nearest living non-hostile creature within 2.5, none when that is a Bee,
// a Crow or a kind too big to carry along.
long tagAlongAnimal(const NPCManager& m, size_t index);

// The creatures any humanoid may take along, packed in list order, gathered
// once a pass: a crowd's every humanoid then scans a few bytes a creature
// instead of every whole NPC record.
struct TagAlongCandidate {
    glm::vec3 pos;
    uint32_t index;
};
void gatherTagAlongCandidates(const NPCManager& m, std::vector<TagAlongCandidate>& out);
long tagAlongAnimal(const NPCManager& m, size_t index, const std::vector<TagAlongCandidate>& candidates);
