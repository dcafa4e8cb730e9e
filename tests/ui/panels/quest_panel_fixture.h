/*
 * Lets quest panel tests run the quest code against a pretend server and count what it sends and
 * tells. SetUp clears the shared quest state, installs the hooks and diverts outgoing packets into
 * a list; tests then add quest givers, press buttons or build a panel frame, and read the results
 * through the counters. Much of this state is global, so TearDown detaches the client and clears
 * it again before the base fixture goes down.
 */
#pragma once
#include <string>
#include <vector>

#include <enet/enet.h>

#include "app/hud_pass.h"
#include "app/quest_wiring.h"
#include "core/waypoints.h"
#include "ui/hud/hud_probe.h"
#include "npc/combat/kills.h"
#include "items/achievements.h"
#include "net/network.h"
#include "net/packets.h"
#include "panels_fixture.h"
#include "story/narrator_ai.h"
#include "story/quest_log.h"
#include "story/quest_turn_in.h"
#include "ui/story/quest_panel.h"
#include "ui/panels/npc_menu_actions.h"

// The NPC panels' game with the quests wired as the game wires them: an empty
// quest log, no markers, the quest achievements locked, no quest counted, a
// narrator with nothing told, and a joined client whose quest-sync packets
// are kept.
struct QuestPanelGame : PanelGame {
    std::vector<std::vector<uint8_t>> packets;

    void SetUp() override {
        PanelGame::SetUp();
        reset();
        installQuests();
        g_npcMenuHooks.buildQuest = buildQuestForNpc;  // the game's quest maker
        // Looks the NPC up on each call, so an NPC that dies or is removed during a test is
        // reported as it stands at that moment.
        g_hudPassSteps.npcRecord = [this](uint32_t id) {
            const NPC* n = npcs.find(id);
            return !n ? NpcRecord::Gone : n->dead ? NpcRecord::Dead : NpcRecord::Alive;
        };
        // Only the address matters: it makes serverPeer non-null so the client counts as joined.
        // Nothing here reads through it.
        static int fakePeer;
        Network::get().serverPeer = reinterpret_cast<ENetPeer*>(&fakePeer);
        Network::get().localId = 7;
        // Copies the bytes out, so a kept packet does not depend on the sender's buffer.
        Network::get().sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool) { packets.emplace_back(d, d + n); };
    }
    void TearDown() override {
        Network::get().serverPeer = nullptr;
        Network::get().localId = 0;
        // The seam set in SetUp captures this fixture, so it must be replaced before the fixture
        // is destroyed.
        Network::get().sendSeam = Network::get().enetRoad();
        reset();
        PanelGame::TearDown();
    }
    static void reset() {
        g_playerQuestLog.clear();
        g_waypoints.clear();
        for (int i = 34; i <= 43; ++i) g_achievements[i].unlocked = false;
        markAchievementsToldToNarrator();
        g_sideQuestsCompleted = 0;
        g_questNPCSet.clear();
        g_uniqueQuestNPCs = 0;
        g_questAIGenerating = false;
        NarratorAI& n = NarratorAI::get();
        n.timeline.clear();
        n.story.clear();
        n.requestInFlight = false;
        n.client = nullptr;
    }

    int questSyncs() const {
        int k = 0;
        // The first byte is the packet type; the empty test comes first so that p[0] is not read
        // from an empty packet.
        for (const auto& p : packets) k += !p.empty() && p[0] == PKT_QUEST_SYNC;
        return k;
    }
    int narratorEvents(NarratorEventType t) const {
        int k = 0;
        for (const NarratorEvent& e : NarratorAI::get().timeline) k += e.type == static_cast<int32_t>(t);
        return k;
    }
    // A giver named `name` offering a quest of these steps.
    NpcId giver(const std::string& name, const std::string& title, std::vector<QuestStep> steps) {
        return add(MobKind::Human, [&](NPC& n) {
            n.name = name;
            n.quest.title = title;
            n.quest.steps = std::move(steps);
            n.quest.status = static_cast<uint8_t>(QuestStatus::Offered);
        });
    }
    QuestPanelLayout layout() const { return questPanelLayout(1280, 720); }
    void pressIn(const PmBtn& b) { press(b.x + b.w / 2, b.y + b.h / 2); }
    struct Frame {
        std::vector<Box> boxes;
        std::vector<Text> texts;
    };
    static Frame frameOf(const QuestDef& q, float mx = 0, float my = 0, bool generating = false) {
        std::vector<float> rects, glyphs;
        buildQuestPanel(1280, 720, q, mx, my, generating, 0.0f, rects, glyphs);
        return {boxesOf(rects), textsOf(glyphs)};
    }
    static const Box* boxAt(const Frame& f, float x, float y, float w, float h) {
        // The returned pointer points into f.boxes, so the frame must outlive it; null means no
        // box matched on all four values.
        for (const Box& b : f.boxes)
            if (near(b.x, x) && near(b.y, y) && near(b.w, w) && near(b.h, h)) return &b;
        return nullptr;
    }
};

inline QuestStep questStep(QuestStepKind kind) {
    QuestStep s;
    s.kind = static_cast<uint8_t>(kind);
    return s;
}
