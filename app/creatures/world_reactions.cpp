// Reactions to world events, run on the main thread inside the caller.
#include "app/creatures/world_reactions.h"

#include <algorithm>
#include <cmath>

#include "core/notices.h"
#include "environment/weather/season_system.h"
#include "npc/npc_manager.h"
#include "world/easter_eggs.h"

namespace {
constexpr const char* RANK_NAMES[6] = {"Militia", "Guard", "Soldier", "Knight", "Captain", "Champion"};
}

// Shared by the mutation callback, which passes the event's own colour through unchanged.
void showMutation(const std::string& message, float r, float g, float b) { notifyFront(message, 5.5f, r, g, b); }

void celebrateFestival(NPCManager& npcs, const FestivalInfo& f) {
    notifyFront(f.description, 7.0f, 0.8f * f.r, 0.8f * f.g, 0.8f * f.b);
    notifyFront(f.title, 7.0f, f.r, f.g, f.b);
    for (NPC& n : npcs.npcs) {
        // Only living Humans join in; whatever mood, emote or speech they had is overwritten.
        if (n.dead || n.kind != MobKind::Human) continue;
        n.mood = 1;
        n.moodTimer = 800.0f;
        n.emote = 2;
        n.emoteTimer = 3.0f;
        n.speechLine = std::string("Happy ") + f.name + "!";
        n.speechTimer = 12.0f;
    }
}

NpcId summonBuilderGod(NPCManager& npcs, glm::vec3 p) {
    const NpcId id = npcs.spawnMob(p, MobKind::Human, 1.0f, 0.85f, 0.2f);
    NPC* n = npcs.find(id);
    // The id goes back even when this lookup fails, so a caller must look it up again before
    // relying on the NPC.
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

// A null guildColour gives a factor of 1, which leaves the base colour as it is. Otherwise each
// channel c becomes 0.6 + 0.4 * c, so 0 yields 0.6 and 1 yields 1.0.
NpcId spawnGuildSoldier(NPCManager& npcs, const std::string& guildId, glm::vec3 p, int rank,
                        const glm::vec3* guildColour) {
    // Keeps the index inside RANK_NAMES.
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
    // Takes the rank without the upper clamp: rank 7 gives level 8, with the name, hp and damage
    // of rank 5.
    n->level = std::max(rank, 0) + 1;
    // The exponents are ln 1.4 and ln 1.25, so each rank multiplies hp by 1.4 and damage by 1.25:
    // rank 2 has about 78.4 hp and 7.8 damage.
    n->hp = n->maxHp = 40.0f * std::exp(0.3364722f * static_cast<float>(r));
    n->damage = 5.0f * std::exp(0.22314355f * static_cast<float>(r));
    return id;
}

void installWorldReactions(NPCManager& m) {
    // The festival and pattern callbacks keep this pointer, so the manager must live as long as
    // they can fire.
    NPCManager* npcs = &m;
    m.onMutation = [](const NPCManager::MutationEvent& e) { showMutation(e.message, e.r, e.g, e.b); };
    SeasonSystem::get()->festivalCallback = [npcs](const FestivalInfo& f) { celebrateFestival(*npcs, f); };
    EasterEggManager::get().callback = [npcs](glm::vec3 p) { summonBuilderGod(*npcs, p); };
}
