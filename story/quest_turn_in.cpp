#include "story/quest_turn_in.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/notices.h"
#include "core/game_globals.h"
#include "core/waypoints.h"
#include "npc/combat/kills.h"
#include "input/cursor_mode.h"
#include "input/panel_state.h"
#include "items/achievements.h"
#include "items/player.h"
#include "items/player_inventory.h"
#include "npc/npc.h"
#include "npc/npc_manager.h"
#include "story/narrator_ai.h"
#include "story/quest_log.h"
#include "story/quest_progress.h"
#include "story/quest_sync.h"

int g_sideQuestsCompleted = 0;
std::map<std::string, int> g_questNPCSet;
int g_uniqueQuestNPCs = 0;

void closeQuestPanel() {
    g_questPanelOpen = false;
    updateCursorMode();
}

namespace {

bool hasKind(const QuestDef& q, QuestStepKind a, QuestStepKind b) {
    return std::any_of(q.steps.begin(), q.steps.end(), [&](const QuestStep& s) {
        return s.kind == static_cast<uint8_t>(a) || s.kind == static_cast<uint8_t>(b);
    });
}

// The coins and the reward item go in together or not at all: decided on a
// copy of the bag, so a full bag keeps the quest ready instead of losing them.
bool payRewards(PlayerInventory& bag, const QuestDef& q) {
    constexpr int N = PlayerInventory::BAG_SLOTS;
    std::array<BagSlot, N> after;
    std::copy(bag.bag, bag.bag + N, after.begin());
    auto place = [&](ItemType item, int count) {
        if (item == IT_NONE || count <= 0) return true;
        BagSlot s;
        s.block = B_AIR;
        s.item = item;
        s.count = count;
        return placeStack(after.data(), N, s, true) == 0;
    };
    if (!place(IT_COIN, q.rewardCoins)) return false;
    if (!place(static_cast<ItemType>(q.rewardItem), q.rewardItemCount)) return false;
    std::copy(after.begin(), after.end(), bag.bag);
    return true;
}

void unlock(int index) {
    if (!unlockAchievement(index)) return;
    notifyFront(std::string("Achievement: ") + g_achievements[index].name, 4.0f, 1.0f, 0.85f, 0.1f);
}

void countSideQuest(const NPC* giver, const QuestDef& q) {
    ++g_sideQuestsCompleted;
    if (giver) {
        const std::string name = questGiverName(*giver);
        if (!name.empty()) {
            ++g_questNPCSet[name];
            g_uniqueQuestNPCs = static_cast<int>(g_questNPCSet.size());
        }
    }
    // Each count threshold is tried only once the one before it held.
    const int thresholds[4][2] = {{1, 34}, {5, 35}, {20, 36}, {50, 43}};
    for (const auto& t : thresholds) {
        if (g_sideQuestsCompleted < t[0]) break;
        unlock(t[1]);
    }
    if (hasKind(q, QuestStepKind::Collect, QuestStepKind::Deliver)) unlock(37);
    if (hasKind(q, QuestStepKind::Kill, QuestStepKind::Kill)) unlock(38);
    if (g_uniqueQuestNPCs >= 3) unlock(39);
    if (giver && (giver->role == 9 || giver->role == 10)) unlock(40);
    if (q.steps.size() >= 5) unlock(41);
    if (g_uniqueQuestNPCs >= 10) unlock(42);
    tellNarratorAchievements();
}

}  // namespace

void acceptQuest(NPC& giver, QuestDef& q) {
    const std::string name = questGiverName(giver);
    q.status = static_cast<uint8_t>(QuestStatus::Active);
    syncQuestState(name);
    NarratorAI::get().pushQuestAccepted(q.title, q.steps.empty() ? std::string() : q.steps.front().description, name);
    // The items a deliver step asks for are marked in every bag slot that
    // holds them, so the player does not sell or use them by mistake.
    if (g_playerInv) {
        for (const QuestStep& s : q.steps) {
            if (s.kind != static_cast<uint8_t>(QuestStepKind::Deliver) || s.item == 0) continue;
            for (BagSlot& b : g_playerInv->bag)
                if (!b.empty() && b.block == B_AIR && b.item == s.item) b.badge |= 8;
        }
    }
    if (q.currentStep >= 0 && q.currentStep < static_cast<int>(q.steps.size()) && !q.steps[q.currentStep].markerPlaced)
        addStepWaypoint(q, q.steps[q.currentStep]);
    closeQuestPanel();
}

bool turnInQuest(NPC* giver, QuestDef& q) {
    if (g_playerInv && !payRewards(*g_playerInv, q)) {
        notifyFront("Make room in your bag", 3.0f, 1.0f, 0.4f, 0.3f);
        return false;
    }
    if (g_player && q.rewardXp > 0) g_player->addXP(COMBAT, static_cast<float>(q.rewardXp));
    q.status = static_cast<uint8_t>(QuestStatus::Complete);
    const std::string name = giver ? questGiverName(*giver) : std::string();
    if (giver) syncQuestState(name);
    if (g_player) g_player->shiftAlignment(2.0f, 3.0f);
    NarratorAI::get().pushQuestCompleted(q.title, name);
    if (q.title == SKY_CITADEL_QUEST) {
        // The story's end: the giver says so, and says it first.
        if (giver) {
            pushSpeechLine(*giver,
                           "You freed Ashvael from the Dragon Citadel! The Wings of Ascension are yours \xe2\x80\x94 "
                           "and you have an ancient dragon as an ally. This is a true legend.");
        }
    } else {
        countSideQuest(giver, q);
    }
    // An empty title is in every name: it would take every marker away.
    if (!q.title.empty())
        std::erase_if(g_waypoints, [&](const Waypoint& w) { return w.name.find(q.title) != std::string::npos; });
    closeQuestPanel();
    return true;
}
