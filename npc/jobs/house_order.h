#pragma once
#include <string>

class World;
struct NPC;

// The first free level above the ground under the NPC's column: from the
// NPC's feet down while the cell below is not solid (never below 1).
int orderGroundLevel(World& world, const NPC& npc);

// The Build order: a fresh construction job for a small wooden house on the
// ground under the NPC, with up to eight trunk columns around it to fell
// first, made in `giver`'s name so that it changes only what that player may.
void orderHouse(World& world, NPC& npc, const std::string& giver);
