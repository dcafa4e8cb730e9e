#pragma once

class Network;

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

// Fills the slots through which the game's lower floors reach the endpoint:
// the frame's network step, the achievement and level-up announcements, the
// blows against other players, their names, positions, bodies and looks.
void installNetworkWiring();
