#include <algorithm>
#include <string>

#include "quest_panel_fixture.h"
#include "story/quest_progress.h"

namespace {

struct QuestTurnIn : QuestPanelGame {
    bool unlocked(int i) const { return g_achievements[i].unlocked; }
    int notices(const std::string& prefix) const {
        int k = 0;
        for (const QuestNotif& n : g_questNotifs) k += n.text.rfind(prefix, 0) == 0;
        return k;
    }
    void fillBag() {
        for (BagSlot& s : bag.bag) {
            s = BagSlot{};
            s.item = IT_IRON_SWORD;  // one to a slot
            s.count = 1;
        }
    }
    // A ready quest of this giver in the log, turned in through the panel.
    void turnInThroughPanel(NpcId id) {
        runNpcMenuAction("QUEST", id);
        ASSERT_TRUE(g_questPanelOpen);
        pressIn(layout().turnIn());
    }
};

TEST_F(QuestTurnIn, AcceptThenReadyThenTurnIn) {
    const glm::vec3 eye = camera.eye();
    QuestStep deliver = questStep(QuestStepKind::Deliver);
    deliver.description = "Bring three arrows to the mill.";
    deliver.item = IT_ARROW;
    deliver.requiredCount = 5;
    deliver.target = eye + glm::vec3(2.0f, 0.0f, 1.0f);
    const NpcId id = giver("Tamsin", "Lost Arrows", {deliver});
    npc(id).quest.rewardCoins = 80;
    npc(id).quest.rewardXp = 120;
    bag.bag[3].item = IT_ARROW, bag.bag[3].count = 2;
    bag.bag[9].item = IT_ARROW, bag.bag[9].count = 1;
    bag.bag[5].item = IT_COAL_LUMP, bag.bag[5].count = 4;
    g_waypoints.push_back({5.0f, 5.0f, "Home"});

    runNpcMenuAction("QUEST", id);
    ASSERT_TRUE(g_questPanelOpen);
    EXPECT_EQ(g_questPanelNPC, id);
    pressIn(layout().accept());
    const QuestDef& q = g_playerQuestLog.at("Tamsin");
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Active));
    EXPECT_FALSE(g_questPanelOpen);
    EXPECT_EQ(questSyncs(), 1);
    ASSERT_EQ(narratorEvents(NarratorEventType::QuestAccepted), 1);
    const NarratorEvent& told = NarratorAI::get().timeline.back();
    EXPECT_EQ(told.title, "Lost Arrows");
    EXPECT_EQ(told.detail, "Bring three arrows to the mill.");
    EXPECT_EQ(told.npcNames, "Tamsin");
    EXPECT_EQ(bag.bag[3].badge & 8, 8);
    EXPECT_EQ(bag.bag[9].badge & 8, 8);
    EXPECT_EQ(bag.bag[5].badge & 8, 0);
    ASSERT_EQ(g_waypoints.size(), 2u);
    EXPECT_EQ(g_waypoints[1].name, "Lost Arrows");  // the step names no place: the quest's title
    EXPECT_FLOAT_EQ(g_waypoints[1].x, deliver.target.x);
    EXPECT_FLOAT_EQ(g_waypoints[1].z, deliver.target.z);
    EXPECT_TRUE(q.steps[0].markerPlaced);

    // The frame's quest step: the third arrow makes it ready.
    advancePlayerQuests(0.1f);
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Active));
    bag.bag[9].count = 3;
    advancePlayerQuests(0.1f);
    ASSERT_EQ(q.status, static_cast<uint8_t>(QuestStatus::ReadyToTurn));

    const int coins = static_cast<int>(bag.countItem(IT_COIN));
    const float xp = player.xp[COMBAT], bonus = player.stats.xpBonus;
    const float order = player.orderAxis, light = player.lightAxis;
    packets.clear();
    turnInThroughPanel(id);
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Complete));
    EXPECT_FALSE(g_questPanelOpen);
    EXPECT_EQ(bag.countItem(IT_COIN), coins + 80);
    EXPECT_FLOAT_EQ(player.xp[COMBAT], xp + 120.0f * bonus);
    EXPECT_FLOAT_EQ(player.orderAxis, order + 2.0f);
    EXPECT_FLOAT_EQ(player.lightAxis, light + 3.0f);
    EXPECT_EQ(questSyncs(), 1);
    EXPECT_EQ(narratorEvents(NarratorEventType::QuestCompleted), 1);
    // A first quest with a deliver step: Good Samaritan and Courier, each
    // shown once and told to the narrator once.
    EXPECT_TRUE(unlocked(34));
    EXPECT_TRUE(unlocked(37));
    for (int i : {35, 36, 38, 39, 40, 41, 42, 43}) EXPECT_FALSE(unlocked(i)) << i;
    EXPECT_EQ(notices("Achievement: "), 2);
    EXPECT_TRUE(noticed("Achievement: Good Samaritan"));
    EXPECT_TRUE(noticed("Achievement: Courier"));
    EXPECT_EQ(narratorEvents(NarratorEventType::Achievement), 2);
    tellNarratorAchievements();
    EXPECT_EQ(narratorEvents(NarratorEventType::Achievement), 2);
    EXPECT_EQ(g_sideQuestsCompleted, 1);
    EXPECT_EQ(g_questNPCSet.at("Tamsin"), 1);
    EXPECT_EQ(g_uniqueQuestNPCs, 1);
    // Markers of the quest go; the others stay. The arrows stay in the bag.
    ASSERT_EQ(g_waypoints.size(), 1u);
    EXPECT_EQ(g_waypoints[0].name, "Home");
    EXPECT_EQ(bag.countItem(IT_ARROW), 5);
    EXPECT_EQ(bag.bag[3].badge & 8, 8);

    // Reopened, the quest shows COMPLETE and offers no button.
    runNpcMenuAction("QUEST", id);
    const Frame f = frameOf(q);
    EXPECT_TRUE(findText(f.texts, "COMPLETE"));
    EXPECT_FALSE(findText(f.texts, "TURN IN"));
}

TEST_F(QuestTurnIn, AFullBagKeepsTheQuestReadyAndPaysNothing) {
    const NpcId id = giver("Tamsin", "Lost Arrows", {questStep(QuestStepKind::GoTo)});
    npc(id).quest.rewardItem = IT_DIAMOND;
    QuestDef& q = playerQuest(npc(id));
    q.status = static_cast<uint8_t>(QuestStatus::ReadyToTurn);
    fillBag();
    const float xp = player.xp[COMBAT];
    turnInThroughPanel(id);
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::ReadyToTurn));
    EXPECT_EQ(bag.countItem(IT_COIN), 0);
    EXPECT_FLOAT_EQ(player.xp[COMBAT], xp);
    EXPECT_EQ(firstNotice(), "Make room in your bag");
    EXPECT_EQ(g_sideQuestsCompleted, 0);
    EXPECT_FALSE(unlocked(34));
    EXPECT_EQ(narratorEvents(NarratorEventType::QuestCompleted), 0);
    EXPECT_EQ(questSyncs(), 0);

    // Room for the coins but not for the reward item: still nothing.
    bag.bag[0] = BagSlot{};
    turnInThroughPanel(id);
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::ReadyToTurn));
    EXPECT_EQ(bag.countItem(IT_COIN), 0);
    // Room for both: paid in full.
    bag.bag[1] = BagSlot{};
    turnInThroughPanel(id);
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Complete));
    EXPECT_EQ(bag.countItem(IT_COIN), 50);
    EXPECT_EQ(bag.countItem(IT_DIAMOND), 1);
}

TEST_F(QuestTurnIn, TheSkyCitadelEndsInTheGiversDialogue) {
    const NpcId id = giver("The High Sage", "The Sky Citadel", {questStep(QuestStepKind::Kill)});
    npc(id).dialogueLines = {"Welcome back."};
    QuestDef& q = playerQuest(npc(id));
    q.status = static_cast<uint8_t>(QuestStatus::ReadyToTurn);
    g_dialogueLine = 3;
    g_dialogueScroll = 0.5f;
    turnInThroughPanel(id);
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Complete));
    EXPECT_FALSE(g_questPanelOpen);
    EXPECT_TRUE(g_dialogueOpen);
    EXPECT_EQ(g_dialogueNPC, id);
    EXPECT_EQ(g_dialogueLine, 0);
    EXPECT_FLOAT_EQ(g_dialogueScroll, 0.0f);
    ASSERT_EQ(npc(id).dialogueLines.size(), 2u);
    EXPECT_EQ(npc(id).dialogueLines.front().rfind("You freed Ashvael from the Dragon Citadel!", 0), 0u);
    EXPECT_EQ(g_sideQuestsCompleted, 0);
    EXPECT_TRUE(g_questNPCSet.empty());
    for (int i = 34; i <= 43; ++i) EXPECT_FALSE(unlocked(i)) << i;
}

TEST_F(QuestTurnIn, AchievementsOfTheCounts) {
    struct Case {
        int doneBefore, giversBefore;
        std::vector<int> want;
    };
    // Every quest here is one go-to step from a new giver.
    const Case cases[] = {
        {0, 0, {34}},
        {3, 0, {34}},
        {4, 0, {34, 35}},
        {19, 0, {34, 35, 36}},
        {49, 0, {34, 35, 36, 43}},
        {0, 1, {34}},
        {0, 2, {34, 39}},
        {0, 8, {34, 39}},
        {0, 9, {34, 39, 42}},
    };
    int n = 0;
    for (const Case& c : cases) {
        reset();
        g_sideQuestsCompleted = c.doneBefore;
        for (int k = 0; k < c.giversBefore; ++k) g_questNPCSet["earlier " + std::to_string(k)] = 1;
        const NpcId id = giver("Giver " + std::to_string(n++), "Errand", {questStep(QuestStepKind::GoTo)});
        playerQuest(npc(id)).status = static_cast<uint8_t>(QuestStatus::ReadyToTurn);
        turnInThroughPanel(id);
        for (int i = 34; i <= 43; ++i) {
            const bool want = std::find(c.want.begin(), c.want.end(), i) != c.want.end();
            EXPECT_EQ(unlocked(i), want) << "done " << c.doneBefore << " givers " << c.giversBefore << " #" << i;
        }
    }
    // Kill, five steps and a Mentor giver.
    reset();
    const NpcId mentor = giver("Mentor Ilse", "Hunt", std::vector<QuestStep>(5, questStep(QuestStepKind::Kill)));
    npc(mentor).role = 10;
    playerQuest(npc(mentor)).status = static_cast<uint8_t>(QuestStatus::ReadyToTurn);
    turnInThroughPanel(mentor);
    for (int i : {34, 38, 40, 41}) EXPECT_TRUE(unlocked(i)) << i;
    EXPECT_FALSE(unlocked(37));
}

TEST_F(QuestTurnIn, ButtonsAndPressesOfThePanel) {
    const NpcId id = giver("Tamsin", "Lost Arrows", {questStep(QuestStepKind::GoTo)});
    // CLOSE keeps the generating flag; the close box clears it.
    runNpcMenuAction("QUEST", id);
    g_questAIGenerating = true;
    pressIn(layout().close());
    EXPECT_FALSE(g_questPanelOpen);
    EXPECT_TRUE(g_questAIGenerating);
    runNpcMenuAction("QUEST", id);
    pressIn(layout().closeBox());
    EXPECT_FALSE(g_questPanelOpen);
    EXPECT_FALSE(g_questAIGenerating);
    // TURN IN's place does nothing while the quest is only offered; a press
    // anywhere is taken by the open panel.
    runNpcMenuAction("QUEST", id);
    press(418 + 105, 210);  // inside TURN IN, outside ACCEPT
    EXPECT_TRUE(g_questPanelOpen);
    EXPECT_EQ(playerQuest(npc(id)).status, static_cast<uint8_t>(QuestStatus::Offered));
    // A step whose marker is placed gets no second one.
    QuestStep placed = questStep(QuestStepKind::GoTo);
    placed.markerPlaced = 1;
    const NpcId other = giver("Brannoc", "Ford", {placed});
    runNpcMenuAction("QUEST", other);
    pressIn(layout().accept());
    EXPECT_TRUE(g_waypoints.empty());
    // A quest without steps is accepted with no marker.
    const NpcId empty = giver("Odo", "Nothing much", {});
    runNpcMenuAction("QUEST", empty);
    pressIn(layout().accept());
    EXPECT_EQ(playerQuest(npc(empty)).status, static_cast<uint8_t>(QuestStatus::Active));
    EXPECT_TRUE(g_waypoints.empty());
    // A villager that holds no quest at all offers nothing and gets no entry.
    const NpcId plain = add(MobKind::Human, [](NPC& n) { n.name = "Wendel"; });
    runNpcMenuAction("QUEST", plain);
    ASSERT_TRUE(g_questPanelOpen);
    const Frame f = frameOf(questPanelQuest(npc(plain)));
    EXPECT_TRUE(findText(f.texts, "NONE"));
    EXPECT_FALSE(findText(f.texts, "ACCEPT"));
    pressIn(layout().accept());
    EXPECT_TRUE(g_questPanelOpen);
    EXPECT_FALSE(g_playerQuestLog.count("Wendel"));
}

TEST_F(QuestTurnIn, AGiverGoneClosesThePanel) {
    const NpcId id = giver("Tamsin", "Lost Arrows", {questStep(QuestStepKind::GoTo)});
    runNpcMenuAction("QUEST", id);
    ASSERT_TRUE(g_questPanelOpen);
    EXPECT_TRUE(g_interactHooks.questPanelHasNpc());
    EXPECT_EQ(closePanelsWithoutTarget(), 0);
    EXPECT_TRUE(g_questPanelOpen);
    npc(id).dead = true;
    EXPECT_FALSE(g_interactHooks.questPanelHasNpc());
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_questPanelOpen);
    // Removed from the list altogether.
    const NpcId next = giver("Brannoc", "Ford", {questStep(QuestStepKind::GoTo)});
    runNpcMenuAction("QUEST", next);
    ASSERT_TRUE(g_questPanelOpen);
    npcs.remove(next);
    EXPECT_EQ(closePanelsWithoutTarget(), 1);
    EXPECT_FALSE(g_questPanelOpen);
    // Drawn by the game's 2D pass slot, nothing without a giver.
    g_questPanelOpen = true;
    g_hudPassHooks.questPanel(1280, 720);  // no giver: draws nothing, does not crash
}

}  // namespace
