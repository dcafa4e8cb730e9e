#pragma once

class Network;
class World;

// A joined player's surroundings follow the host's: the weather, the
// calendar, the time of day and the circuitry state it sends, each brought
// into range first (the weather and calendar through the weather step's own
// readers). A host ignores them (only it sends them).
void installRemoteEnvironmentHandlers(Network& net, World& world);
