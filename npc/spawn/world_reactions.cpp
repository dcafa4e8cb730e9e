// Reactions to world events, run on the main thread inside the caller.
#include "npc/spawn/world_reactions.h"

#include <algorithm>
#include <cmath>

#include "core/notices.h"
#include "npc/npc_manager.h"

namespace {
// Indexed by the clamped rank in spawnGuildSoldier, so it needs an entry for each of 0 to 5.
constexpr const char* RANK_NAMES[6] = {"Militia", "Guard", "Soldier", "Knight", "Captain", "Champion"};
}

void showMutation(const std::string& message, float r, float g, float b) { notifyFront(message, 5.5f, r, g, b); }

// The name, tier, health and lines replace those spawnMob filled in, so they can only be set once
// the NPC is found by its id.
NpcId summonBuilderGod(NPCManager& npcs, glm::vec3 p) {
    const NpcId id = npcs.spawnMob(p, MobKind::Human, 1.0f, 0.85f, 0.2f);
    NPC* n = npcs.find(id);
    if (!n) return id;
    n->name = "Builder God";
    n->immortal = true;
    n->tier = 4;
    n->hp = n->maxHp = 999.0f;
    n->dialogueLines = {"You have summoned me with the sacred pattern. What do you wish to build?",
                        "Every block placed is a prayer. Every structure is a cathedral to creativity.",
                        "I have watched a thousand worlds rise and crumble. This one... has potential."};
    return id;
}

NpcId spawnGuildSoldier(NPCManager& npcs, const std::string& guildId, glm::vec3 p, int rank,
                        const glm::vec3* guildColour) {
    // Keeps the name lookup and the strength formulas within ranks 0 to 5.
    const int r = std::clamp(rank, 0, 5);
    // The colour factor multiplies into the kind's base colour.
    const glm::vec3 factor = guildColour ? glm::vec3(0.6f) + 0.4f * *guildColour : glm::vec3(1.0f);
    const NpcId id = npcs.spawnMob(p, MobKind::Human, factor.r, factor.g, factor.b);
    NPC* n = npcs.find(id);
    if (!n) return id;
    n->name = RANK_NAMES[r];
    n->disposition = Hostile;
    n->role = 3;
    n->groupTag = guildId;
    n->rank = static_cast<NPCRank>(r);
    // The level uses the uncapped rank: rank 8 gives level 9 but the name and strength of rank 5,
    // while a negative rank gives level 1.
    n->level = std::max(rank, 0) + 1;
    // The exponent multiplies health by about 1.4 per rank and the next line multiplies damage by
    // about 1.25, as in rankStats. Rank 2 gets about 78 health and 7.8 damage.
    n->hp = n->maxHp = 40.0f * std::exp(0.3364722f * static_cast<float>(r));
    n->damage = 5.0f * std::exp(0.22314355f * static_cast<float>(r));
    return id;
}
