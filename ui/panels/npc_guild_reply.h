#pragma once
#include <cstddef>
#include <string>

#include "core/npc_types.h"

// The guild a villager's name generates for a player: the player's name with
// "'s Guild", cut to the longest guild name without splitting a character.
std::string playerGuildName(const std::string& player);

// After a Human answered the Guild order: the villager joins the local
// player's guild (25 guild experience, +30 reputation), or co-founds one
// named after the player when there is none. The bracketed line goes into the
// villager's speech; a refusal of the registry is shown as a notice instead.
// A villager no longer in the list changes nothing.
void joinGuildAfterReply(NpcId id);

// Adds guild experience, a level for every level x 1000 gathered.
struct Guild;
void addGuildExperience(Guild& g, int xp);
