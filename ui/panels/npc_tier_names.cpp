/*
 * Name and colour tables for NPC tiers, with the clamp that turns tier 0 into 1 and 9 into 4.
 */
#include "ui/panels/npc_tier_names.h"

#include <algorithm>

const char* const NPC_TIER_NAMES[5] = {"", "Common", "Rare", "Elite", "Legendary"};
const float NPC_TIER_RGB[5][3] = {
    {1.0f, 1.0f, 1.0f}, {0.7f, 0.7f, 0.7f}, {0.2f, 0.8f, 0.1f}, {1.0f, 0.4f, 0.2f}, {0.8f, 0.5f, 1.0f}};

int npcTierIndex(int tier) { return std::clamp(tier, 1, 4); }
