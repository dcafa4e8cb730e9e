#pragma once
#include "net/packets.h"

class Network;
struct Camera;

// Where the local player is, for the others: the eye point and the view
// angles, under the id the host gave this machine (the host itself is 0).
// The host judges a player's block edits by the last of these it heard, so a
// player who never reports is out of reach of everything.
PktPlayerState ownPlayerState(const Network& net, const Camera& cam);

// Sends ownPlayerState: a client to the host, the host to every player;
// nothing in single player. Unreliable as the frame sends it; reliable just
// before a joined player's own block edit, so the host judges the edit from
// where the player stood when it clicked, not from a report lost or late.
void sendOwnPosition(Network& net, const Camera& cam, bool reliable = false);
