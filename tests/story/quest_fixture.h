#pragma once
#include <string>
#include <vector>

#include "npc/combat/combat_fixture.h"
#include "core/notices.h"
#include "core/waypoints.h"
#include "items/item_defs.h"
#include "net/packets.h"
#include "story/narrator_ai.h"
#include "story/quest_log.h"
#include "story/quest_progress.h"
#include "story/quest_sync.h"

// The fighting fixture with the player's quests: an empty log, no markers, no
// party, a narrator with nothing told, and the player's eye placed freely.
struct QuestGame : CombatGame {
    static constexpr float Y = FLOOR_Y + 1.5f;

    void SetUp() override {
        CombatGame::SetUp();
        g_playerQuestLog.clear();
        g_waypoints.clear();
        g_partyPeerIDs.clear();
        resetNarrator();
        camera.walking = false;  // the position is the eye
        eyeAt(glm::vec3(0.5f, Y, 0.5f));
    }
    void TearDown() override {
        g_playerQuestLog.clear();
        g_partyPeerIDs.clear();
        Network::get().serverPeer = nullptr;
        Network::get().localId = 0;
        resetNarrator();
        CombatGame::TearDown();
    }
    static void resetNarrator() {
        NarratorAI& n = NarratorAI::get();
        n.timeline.clear();
        n.story.clear();
        n.lastNarration.clear();
        n.pendingNarration.clear();
        n.requestInFlight = false;
        n.promptCountdown = NarratorAI::PROMPT_PERIOD;
        n.waitForCountdown = false;
        n.logLoaded = false;
        n.logDirectory.clear();
        n.client = nullptr;
    }

    void eyeAt(glm::vec3 p) { camera.position = p; }

    // A joined client whose packets land in `packets`.
    void joined(uint32_t id) {
        static int fakePeer;
        Network::get().serverPeer = reinterpret_cast<ENetPeer*>(&fakePeer);
        Network::get().localId = id;
        Network::get().sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool) { packets.emplace_back(d, d + n); };
    }
    std::vector<PktQuestSync> questSyncs() const {
        std::vector<PktQuestSync> out;
        for (const auto& p : packets) {
            PktQuestSync q;
            if (!p.empty() && p[0] == PKT_QUEST_SYNC && decodeQuestSync(ByteSpan(p.data(), p.size()), q)) out.push_back(q);
        }
        return out;
    }

    // A titled giver standing at pos, with an active quest of these steps
    // (progress included) in the log.
    NPC& giver(const std::string& title, glm::vec3 pos, std::vector<QuestStep> steps) {
        NPC& n = add(MobKind::Human, pos);
        n.name = title;
        n.quest.title = title + "'s errand";
        n.quest.steps = steps;
        QuestDef& q = playerQuest(n);
        q.steps = steps;  // the player's copy with the progress given
        q.status = static_cast<uint8_t>(QuestStatus::Active);
        return n;
    }
    QuestDef& logOf(const std::string& key) { return g_playerQuestLog.at(key); }

    bool noticeShown(const std::string& text) const {
        for (const QuestNotif& n : g_questNotifs)
            if (n.text == text) return true;
        return false;
    }
};

inline QuestStep stepOf(QuestStepKind kind, glm::vec3 target = glm::vec3(0.0f)) {
    QuestStep s;
    s.kind = static_cast<uint8_t>(kind);
    s.target = target;
    return s;
}
