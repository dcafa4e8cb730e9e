#pragma once

// The rarity tiers of NPCs (1..4) as the NPC panels name and colour them;
// index 0 is no tier. Not the material tiers of items.
extern const char* const NPC_TIER_NAMES[5];
extern const float NPC_TIER_RGB[5][3];

// The table index of an NPC's tier: clamped to 1..4.
int npcTierIndex(int tier);
