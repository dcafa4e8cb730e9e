#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Network;
struct RemotePlayerView;

// Shown at the title screens when a join ends before the host's world arrived.
inline constexpr const char* JOIN_LOST_REASON = "Disconnected: the host stopped answering before its world arrived";

// The handlers the endpoint calls for what other players do: the one
// installer, run once after hosting or joining (the later multiplayer work
// adds its handlers here).
void installNetworkHandlers(Network& net);
// The join and leave handlers: each calls the steps of the mods' notices, the
// host's authority and the host's commands in order (installNetworkHandlers
// runs it).
void installPlayerArrivals(Network& net);
// The host's world sync reached this join (the world's sync handler says so
// before it takes the world): a connection lost from now on is no failed join.
void noteHostWorldArrived();

// The name another player joined with; "" when no such player is here.
std::string remotePlayerNameOf(uint32_t peer);

// Fills the slots through which the game's lower floors reach the endpoint:
// the achievement and level-up announcements, the blows against other
// players, their names, positions and bodies.
void installNetworkWiring();
// Every other player as the creatures pass draws them, by reference: the
// views live from frame to frame, and the emote ageing the pass does to them
// goes back into the players' records at the next call.
void remotePlayerViews(std::vector<RemotePlayerView*>& out);

// The frame's network step: name claims, the endpoint's poll (the block
// edits it brings re-mesh each chunk once) and trades with absent players.
void pollNetwork();
// The camera's position to the other players.
void sendOwnPositionNow();
