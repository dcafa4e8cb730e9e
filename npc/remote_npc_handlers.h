#pragma once
#include <functional>

class Network;
class NPCManager;
class RemoteNpcs;

// Packets 11, 30 and 31 on a joined game: the host's creatures laid over the
// copies in `copies`; the host's own NPCs never change through them. `npcs`
// names the list when a packet arrives (null: nothing happens); `clock`
// gives seconds (a steady clock).
void installRemoteNpcHandlers(Network& net, std::function<NPCManager*()> npcs, RemoteNpcs& copies,
                              std::function<double()> clock);
// The same with one list for the endpoint's life.
void installRemoteNpcHandlers(Network& net, NPCManager& npcs, RemoteNpcs& copies, std::function<double()> clock);
