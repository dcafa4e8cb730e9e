/*
 * Holds the player's quest log and fills it on demand: the first request for a giver copies that
 * NPC's quest, later ones return the same entry. Givers with equal names share one entry.
 */
#include "story/quest_log.h"

#include "npc/mob_desc.h"
#include "npc/npc.h"

std::unordered_map<std::string, QuestDef> g_playerQuestLog;

std::string questGiverName(const NPC& giver) {
    if (!giver.name.empty()) return giver.name;
    return mobDesc(giver.kind).name;
}

QuestDef& playerQuest(const NPC& giver) {
    const std::string key = questGiverName(giver);
    auto it = g_playerQuestLog.find(key);
    if (it != g_playerQuestLog.end()) return it->second;
    QuestDef q;
    q.title = giver.quest.title;
    q.steps = giver.quest.steps;
    for (QuestStep& s : q.steps) s.killsDone = 0;
    q.rewardCoins = giver.quest.rewardCoins;
    q.rewardItem = giver.quest.rewardItem;
    q.rewardItemCount = giver.quest.rewardItemCount;
    q.rewardXp = giver.quest.rewardXp;
    q.status = static_cast<uint8_t>(QuestStatus::Offered);
    q.currentStep = 0;
    // The reference outlives later insertions, as unordered_map keeps its elements in place.
    return g_playerQuestLog.emplace(key, std::move(q)).first->second;
}
