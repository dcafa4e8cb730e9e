#pragma once

class GuildManager;
class NPCManager;
class PlayerInventory;
class World;

// The guilds' heartbeat in the frame: the blockade tax paid to the player
// and the colonies' days, then every 30 s the expansion of guilds that have
// outgrown their housing.
class GuildEconomyStep {
public:
    // Every frame: walks the trade routes (the frame's only walk), pays the
    // tax into the bag with its notice (without a bag the coins wait), then
    // runs the colony clocks.
    void frame(GuildManager& guilds, PlayerInventory* bag, float dt);
    // The expansion check: for every guild at its population cap with 50
    // wealth, the first free Guild Builder starts a stone hut. Returns how
    // many huts were started.
    int expand(GuildManager& guilds, NPCManager& npcs, World& world);

    int taxOwed = 0;  // coins collected by the player's blockades, not yet paid
};
