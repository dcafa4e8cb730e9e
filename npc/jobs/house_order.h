#pragma once
#include <string>
#include <vector>

#include "npc/npc.h"
#include "world/block_type.h"

class World;

// One block of a building plan, appended in placing order.
inline void putPlaceOp(std::vector<NPC::BuildTask::PlaceOp>& plan, int x, int y, int z, BlockType b) {
    plan.push_back(NPC::BuildTask::PlaceOp{x, y, z, static_cast<uint16_t>(b)});
}

// The first free level above the ground under the NPC's column: from the
// NPC's feet down while the cell below is not solid (never below 1).
int orderGroundLevel(World& world, const NPC& npc);

// The small wooden house with its floor at (x, y, z), in the order it goes up:
// the table, the torches and the corner pillar first, so that a job cut
// short still leaves something useful. A guild village builds its houses
// from it too.
std::vector<NPC::BuildTask::PlaceOp> smallHousePlan(int x, int y, int z);

// The Build order: a fresh construction job for a small wooden house on the
// ground under the NPC, with up to eight trunk columns around it to fell
// first, made in `giver`'s name so that it changes only what that player may.
void orderHouse(World& world, NPC& npc, const std::string& giver);
