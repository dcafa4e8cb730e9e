#pragma once

class Network;
class World;

// Homes of joined players, held by the host: a Home Deed a joined player
// places claims the home for the name it joined with (refused over another
// player's region before anything is set), a deed broken by its owner (or a
// moderator) removes it, and the answers go back to that player as host
// replies. Wraps the edit check and the place and break handlers, so it is
// installed after the world's handlers.
void installHomeHost(Network& net, World& world);

// The lock for joined players: one inside a locked home who is neither its
// owner nor a guest is teleported outside, with one line telling why. Run by
// the host with the local lock step.
void ejectRemoteIntruders(Network& net, World* world);
