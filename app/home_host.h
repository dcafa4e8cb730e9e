#pragma once
#include <cstdint>

#include <glm/glm.hpp>

class Network;
class World;
struct PktBlockPlace;

// Homes of joined players, held by the host: a Home Deed a joined player
// places claims the home for the name it joined with (refused over another
// player's region before anything is set), a deed broken by its owner (or a
// moderator) removes it, and the answers go back to that player as host
// replies. The world's edit check and its place and break handlers (see
// installRemoteWorldHandlers) call these steps after their own.
// The edit check's part: a deed goes only where its player may found a home.
bool homeDeedMayGo(Network& net, World& world, uint32_t id, glm::ivec3 cell, const uint16_t* block);
// After a placement by `sender` (the endpoint's edit sender before it).
void claimPlacedHomeDeed(Network& net, World& world, const PktBlockPlace& p, uint32_t sender);
// After a break by `sender`.
void unclaimBrokenHome(Network& net, uint32_t sender, int32_t x, int32_t y, int32_t z);

// The lock for joined players: one inside a locked home who is neither its
// owner nor a guest is teleported outside, with one line telling why. Run by
// the host with the local lock step.
void ejectRemoteIntruders(Network& net, World* world);
