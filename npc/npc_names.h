#pragma once
#include <string>

#include "core/mob_kind.h"
#include "core/npc_types.h"

// A new NPC's display name: Humans, Goblins and Skeletons get a personal
// name from the list of their gender, sometimes with an epithet; every other
// kind is called by its species. Each call leaves a short trace in the game
// log. A kind out of range gives "Mob".
std::string makeNpcName(MobKind kind, NPCGender gender);

// One of the twenty names of a villager's small pet.
std::string makePetName();

extern const char* const NPC_MALE_NAMES[26];
extern const char* const NPC_FEMALE_NAMES[26];
extern const char* const NPC_EPITHETS[12];
extern const char* const PET_NAMES[20];

struct NPC;
// How the death screen names an NPC that struck the player: its own name
// ("Aldric the Brave", "My Wolf"), or its species with an article ("a Wolf",
// "an Elf") when it goes by its species.
std::string strikerName(const NPC& npc);
