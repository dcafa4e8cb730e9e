#pragma once
#include <string>

struct NPC;

// The prompt TALK sends for an NPC that has nothing to say yet: who it is,
// the player's reputation at this notoriety, its last five memories.
std::string npcGreetingPrompt(const NPC& npc, float notoriety, const std::string& player);
// TALK's greeting request: the reply goes to the front of that NPC's history
// and into its speech bubble; nothing when the NPC is gone by then.
void requestNpcGreeting(const NPC& npc);
