#pragma once
#include <string>

#include "core/npc_types.h"
#include "npc/quest_def.h"

class OllamaAI;
class World;
class NPCManager;

// The research quests of scholarly NPCs: a fallback quest at once, then the
// language model is asked for a quest of its own, which replaces it.

inline constexpr uint8_t SCHOLARLY_TRAIT = 6;  // "scholarly and verbose"

// The prompt asking the model for a quest as JSON.
std::string scholarPrompt(const std::string& giverName, const std::string& playerName);

// Coins for bringing `count` of an item: 1.5 times its market value, at
// least `floor`, at most 500.
int scholarCoins(int item, int count, int floor);

// The QUEST row for a scholarly giver (of `npcs`, in `world`): one of the
// fallback research quests goes to the giver and the player's log now, and
// `model` (may be null) is asked for a better one. Never advances the chain.
void buildScholarQuest(NPCManager& npcs, World& world, NpcId giver, OllamaAI* model);

// The model's reply for `giver` (display name `name`): the first JSON object
// in it becomes a three-step quest (two without a kill). Changes nothing for
// an empty reply, a reply without an object, title or description, a giver
// no longer in g_npcs, or a quest the player has already taken up.
void applyScholarReply(NpcId giver, const std::string& name, const std::string& reply);
