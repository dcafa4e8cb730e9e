#pragma once

class Network;
class World;

// A joined player's surroundings follow the host's: the weather, the
// calendar, the time of day and the circuitry state it sends, each brought
// into range first. A host ignores them (only it sends them).
void installRemoteEnvironmentHandlers(Network& net, World& world);

// The day of the year a season packet means: any day, negatives too, into 0..359.
int seasonDayOf(int day);
