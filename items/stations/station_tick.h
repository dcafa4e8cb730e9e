#pragma once
// The frame's station step: furnaces smelt, the open cauldron brews.
#include <functional>

#include "world/block_entities.h"

class PlayerInventory;
class Player;
class World;

// Hands a furnace's item result to the bag of the player who has that
// furnace open: gives all of it and returns true, or gives nothing and
// returns false when it does not fit.
using ItemHandOver = std::function<bool(ItemType item, int count)>;

// One furnace for one frame. handOver is empty when nobody has it open; an
// item result then waits. A smelt completes only when its result has a
// place; until then the furnace holds at full progress and burns nothing.
void tickFurnace(FurnaceContents& f, float dt, const ItemHandOver& handOver);

// The whole-bag hand-over for one furnace: set only when the bag shows it.
ItemHandOver bagHandOver(PlayerInventory& bag, glm::ivec3 furnacePos);

// Every furnace of the world, under its furnace lock.
void tickFurnaces(World& world, float dt, PlayerInventory* bag);

// The cauldron the bag screen shows, when it is brewing. The result goes to
// the bag; when the bag cannot take it the brew waits, finished, herbs kept.
void tickCauldron(CauldronContents& c, float dt, PlayerInventory& bag, Player* player);
void tickOpenCauldron(World& world, float dt, PlayerInventory& bag, Player* player);

// The frame's station step: the two ticks above and the device steps whose
// owners have set them.
void stationsStep(World& world, PlayerInventory& bag, float dt);
