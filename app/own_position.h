#pragma once
#include "net/packets.h"

class Network;
struct Camera;

// Where the local player is, for the others: the eye point and the view
// angles, under the id the host gave this machine (the host itself is 0).
// The host judges a player's block edits by the last of these it heard, so a
// player who never reports is out of reach of everything.
PktPlayerState ownPlayerState(const Network& net, const Camera& cam);

// Sends ownPlayerState unreliably: a client to the host, the host to every
// player; nothing in single player.
void sendOwnPosition(Network& net, const Camera& cam);
