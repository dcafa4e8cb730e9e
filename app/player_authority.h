#pragma once
#include <string>

#include "net/packets.h"

class GroupPerms;
class Network;

// The protection copy a host sends its players: its groups and the regions of
// the world being played (marked for every world, since a player's game knows
// the world by another name), and the block claims of that world.
PktProtectionCopy makeProtectionCopy(const GroupPerms& gp);
// A client's groups, regions and claims become the host's copy. The client
// never writes it: it does not hold the server files.
void adoptProtectionCopy(GroupPerms& gp, const PktProtectionCopy& copy);

// The host's authority over the players of one game: the name's proof, the
// online entry and the ban test inside the join handshake; on a client, the
// role and the copy the host sends. Run with the other handlers after hosting
// or joining.
void installPlayerAuthority(Network& net);
// The host's steps of a join and of a leave (see installNetworkHandlers): a
// newcomer's role and protection copy; a leaver's online entry and claim.
void welcomeJoinedPlayer(Network& net, uint32_t id, const std::string& name);
void releaseLeftPlayer(const Network& net, uint32_t id);

// Hosting: binds the names of the players who have stayed long enough
// (once a frame).
void confirmNameClaims(const Network& net);

// The start-up slots: every player's role (the local player's from its host
// when joined) and the copy sent after every change of groups or regions.
void installPlayerAuthorityWiring();

// What the title screens show a player the host kicked or refused.
std::string kickedReason(const std::string& hostReason);
