#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "npc/combat/combat_state.h"

class NpcList;
struct NPC;

// What the view ray meets within a strike's reach: creatures by their body
// box, other players by theirs.

constexpr float STRIKE_REACH = 8.0f;

// Where the ray from `eye` along `dir` enters the box [lo, hi] within the
// reach (0 when the eye is inside); false when it misses.
bool rayEntersBox(glm::vec3 eye, glm::vec3 dir, glm::vec3 lo, glm::vec3 hi, float& entry);

// The box a creature is struck in: its kind's width and height, scaled,
// with a little slack around.
void creatureBox(const NPC& npc, glm::vec3& lo, glm::vec3& hi);

struct CreaturePick {
    NPC* npc = nullptr;
    size_t index = 0;
    float distance = 0.0f;
    explicit operator bool() const { return npc != nullptr; }
};
// The nearest living creature on the ray; of equal distances the earlier in
// the list. The left press passes over the local player's own companions.
CreaturePick pickCreature(NpcList& npcs, glm::vec3 eye, glm::vec3 dir, bool leftPress);

// The nearest other player on the ray (its index in `players`), -1 for none.
// A joined game skips the entry carrying the local player's own id.
int pickPlayer(const std::vector<RemotePlayerRef>& players, glm::vec3 eye, glm::vec3 dir);
