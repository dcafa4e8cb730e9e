#pragma once
#include <string>

#include <glm/glm.hpp>

#include "world/block_type.h"

class World;

// Fills the slots through which the lower floors reach the circuitry: block
// edits, the use keys, the edit road's record test, the station step, the
// exchange's wallet on the published bag. Called once at start-up, after the
// game objects are published.
void installCircuitry();
// Points both of the circuitry's world pointers (the one it edits and the one
// it reads) at `w`; the render resources do it once the world renderer exists.
void setCircuitryWorld(World& w);

// The player shops' slots (shop screen, the writing of the ".shops" and
// ".circuits" files); part of installCircuitry.
void installPlayerShops();
// A Shop Chest set down here pays this machine's player; one broken takes
// its shop along.
void placeShopChestForPlayer(glm::ivec3 pos, BlockType type);
void removeShopChest(glm::ivec3 pos);
// One of a shop chest's row bought by this machine's player: the shop's
// answer ("" when all went well).
std::string buyFromShopChest(const glm::ivec3& shop, int slot);
// Refreshes the bag screen's copy of that shop's stock, prices and open flag.
void refreshShopView(const glm::ivec3& shop);

// The cameras', handycams' and televisions' slots (the E key and left press on a handycam, a new camera's aim);
// part of installCircuitry.
void installCameraDevices();
// A handycam still in hand when the game ends goes into this machine's
// player's bag (or the world), so the save keeps it as one Handycam.
void putAwayCarriedHandycam();
// The tick's television feeds, when there are televisions.
void stepLiveFeeds(float dt);
// The thrown handycam's flight; one that cannot be set down goes to this
// machine's player's bag.
void stepThrownHandycamToBag(float dt);

// The slots of portals, warp portals, gateways and satellites (the files
// beside the world written, the traveller slots of the teleport scan, NPCs and
// tornados); part of installCircuitry.
void installPortalsAndSatellites();
// The gateways' timers, and the holds this machine's player has walked out
// of.
void stepGatewayTimersOfPlayer(float dt);
