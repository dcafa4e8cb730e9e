#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "npc/combat/combat_state.h"

class Network;
class NPCManager;
class Player;
class PlayerInventory;
class RemoteNpcs;

// What other players do, as it reaches this machine: hits on creatures and
// players (with the party combo), shots, emotes, trade requests and
// pickpocketing, the trade packets, stats, fishing lines, and the notices of
// joins, departures, achievements, catches and quests, each after the mods'
// hook where there is one.
// Null pointers name the running game's (g_npcs, g_player, g_playerInv) as
// they are when a packet arrives.
// The game's own draw for a pickpocket's luck: rand() / 2^31, in [0, 1).
double pickpocketRoll();

struct RemoteEventsContext {
    NPCManager* npcs = nullptr;
    // A joined game's copies of the host's NPCs (packets name host ids).
    RemoteNpcs* copies = nullptr;
    Player* player = nullptr;
    PlayerInventory* bag = nullptr;
    // Test seam: a draw in [0, 1) for the pickpocket's luck (the game's own
    // is rand() / 2^31).
    std::function<double()> roll = pickpocketRoll;
    // Test seam: seconds of the game's clock, as the melee strike reads it.
    std::function<double()> clock = combatClock;
};

// The chance that a pickpocket goes unnoticed: min(0.85, T / (A + T)) for
// THIEVING level T and AGILITY level A; 0.5 without a player.
double pickpocketUnnoticed(const Player* victim);

// Fills the slots of types 12, 13, 18, 20, 21, 23, 24, 25, 26, 27 and 35.
void installRemotePlayerEvents(Network& net, const RemoteEventsContext& c);
// The first steps of a join and of a leave (see installNetworkHandlers): the
// mods' hook, then the notice.
void announcePlayerJoined(const std::string& name);
void announcePlayerLeft(const std::string& name);
