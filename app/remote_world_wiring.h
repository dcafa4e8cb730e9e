#pragma once

class Network;
class World;
struct Camera;

// The shared world of a multiplayer game: the host's world sync and its
// changed chunks on a joining player, and every player's block edits on
// every machine, checked by the host before it applies or passes them on
// (the edit road's receive side, installRemoteEdits).
void installRemoteWorldHandlers(Network& net, World& world, Camera& camera);
