#pragma once
#include <string>

class World;
struct NPC;

// The Farm order's rows around the NPC, laid in `actor`'s name: five rows of
// seven crops (Wheat, Carrot, Potato, Wheat, Carrot) on Farm Land, two cells
// apart, with Dirt paths between them. Only soil that can be tilled is
// planted, and cells the actor may not change stay as they are.
void layFarmRows(World& world, const NPC& npc, const std::string& actor);

// The harvest of `harvested` ripe crops goes to the local player: the first
// empty bag slot, else the hotbar; what fits nowhere is named in a notice.
void giveFarmYield(int harvested);
