#pragma once
#include <functional>
#include <string>

#include "core/npc_types.h"

class NPCManager;
class OllamaAI;

// While the language model answers, two villagers standing together gossip
// every 12 to 19 seconds: one sentence from the model, stored in both NPCs'
// speech lines, with consequences for guilds and the speaker's reputation.

// Seconds to the next gossip attempt; 0 at start, so the first available
// frame tries at once. Not saved.
extern float g_gossipTimer;
// The game's own draws of gossip: std::rand.
int gossipRand();
// Test seam: gossip's random draws (the timer, the guild rolls), gossipRand in
// the game; a test puts it back with `g_gossipRandom = gossipRand;`.
extern std::function<int()> g_gossipRandom;

// Null-terminated word lists for hasKeyword.
extern const char* const FACTION_KW[];
extern const char* const FAMOUS_KW[];
extern const char* const INFAMOUS_KW[];

// True when the text, its ASCII letters lower-cased, holds any word of the
// null-terminated list as a substring.
bool hasKeyword(const std::string& text, const char* const* words);

// Once a frame on the main thread: advances the timer and, when it runs out,
// asks the model for the first Human or Goblin pair within 8 blocks.
void tickNPCGossip(OllamaAI& ai, float dt, NPCManager& npcs, const std::string& playerName);

// The reply in the NPCs' speech lines and its effects on guilds and
// reputation. The two are held by id: one gone by now is skipped.
void applyGossip(NPCManager& npcs, NpcId a, NpcId b, const std::string& nameA, const std::string& nameB,
                 const std::string& reply);

// A new world starts gossip afresh.
void resetGossip();
