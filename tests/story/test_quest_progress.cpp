/*
 * Puts quests into the player's log, runs advancePlayerQuests for a few frames and checks what
 * moved. The giver helper sets up an NPC with its steps, advancePlayerQuests judges the current
 * step against the player's place, bags and gear, the world and the NPCs, and logOf reads the
 * result back. Log, waypoints and notices are globals, so a test with several scenes has to clear
 * what the one before left. Arrival triggers move log entries too, and playerQuest makes the first
 * copy of a quest.
 */
#include <gtest/gtest.h>

#include <functional>

#include "quest_fixture.h"

namespace {

struct QuestSteps : QuestGame {
    // One frame of the quest step for a one-step quest of this giver; true
    // when the step was judged done.
    bool doneInOneFrame(QuestStep s, glm::vec3 giverAt = glm::vec3(3.5f, Y, 3.5f)) {
        // playerQuest hands back an entry that is already there, so a leftover Tamsin from the
        // case before would be judged in place of s.
        g_playerQuestLog.clear();
        giver("Tamsin", giverAt, {s});
        advancePlayerQuests(0.1f);
        return logOf("Tamsin").status == static_cast<uint8_t>(QuestStatus::ReadyToTurn);
    }
    void wear(int slot, ItemType item) {
        equipment.slots[slot].item = item;
        equipment.slots[slot].count = 1;
    }
};

TEST_F(QuestSteps, EachKindIsJudgedByItsOwnRule) {
    const glm::vec3 eye(0.5f, Y, 0.5f);
    struct Case {
        const char* name;
        QuestStep step;
        std::function<void(QuestSteps&)> setUp;
        bool done;
    };
    QuestStep timed = stepOf(QuestStepKind::TimedCollect);
    timed.item = IT_ARROW, timed.requiredCount = 10;
    QuestStep find = stepOf(QuestStepKind::Find);
    find.findName = "Old Brannoc";
    // The player's eye is the centre, so 13.9 and 14.1 lie on either side of the 14-block reach;
    // the pairs use different axes on purpose.
    QuestStep goTo = stepOf(QuestStepKind::GoTo, eye + glm::vec3(13.9f, 0, 0));
    QuestStep goFar = stepOf(QuestStepKind::GoTo, eye + glm::vec3(0, 0, 14.1f));
    QuestStep deliver = stepOf(QuestStepKind::Deliver, eye + glm::vec3(0, 0, 13.9f));
    deliver.item = IT_ARROW, deliver.requiredCount = 3;
    QuestStep deliverFar = deliver;
    deliverFar.target = eye + glm::vec3(-14.1f, 0, 0);
    QuestStep bareCollect = stepOf(QuestStepKind::Collect, eye);
    // A helmet step asks for the worn iron set: a helmet in the bag fails its row, four filled
    // armour slots pass it.
    QuestStep helmet = stepOf(QuestStepKind::Collect, eye);
    helmet.item = IT_IRON_HELMET;
    QuestStep sword = stepOf(QuestStepKind::Collect, eye);
    // The count of 5 does not matter: one mithril sword in the bag is enough, as is a wielded
    // runite sword, but not a gold one.
    sword.item = IT_MITHRIL_SWORD, sword.requiredCount = 5;
    QuestStep block = stepOf(QuestStepKind::Collect, eye);
    block.block = B_GOLD_ORE;
    // Kill and level steps stand 500 blocks away to show that place plays no part in them; the
    // kills are already at 2 of 2.
    QuestStep kill = stepOf(QuestStepKind::Kill, eye + glm::vec3(500.0f, 0, 0));
    kill.killCount = 2, kill.killsDone = 2;
    QuestStep level = stepOf(QuestStepKind::ReachLevel, eye + glm::vec3(500.0f, 0, 0));
    level.skill = 3, level.targetLevel = 7;
    auto none = [](QuestSteps&) {};
    // Puts the sought villager d blocks from the eye along x, so 9.9 and 10.1 bracket the 10-block
    // limit.
    auto npcAt = [](float d) {
        return [d](QuestSteps& t) { t.add(MobKind::Human, glm::vec3(0.5f + d, Y, 0.5f)).name = "Old Brannoc"; };
    };
    const Case cases[] = {
        {"timed collect held at the start", timed, [](QuestSteps& t) { t.bag.addItem(IT_ARROW, 10); }, true},
        {"timed collect short of items", timed, [](QuestSteps& t) { t.bag.addItem(IT_ARROW, 9); }, false},
        {"find at 9.9", find, npcAt(9.9f), true},
        {"find at 10.1", find, npcAt(10.1f), false},
        {"find with no such name", find, none, false},
        {"go to within 14", goTo, none, true},
        {"go to beyond 14", goFar, none, false},
        {"deliver held within 14", deliver, [](QuestSteps& t) { t.holdItem(IT_ARROW, 3); }, true},
        {"deliver held beyond 14", deliverFar, [](QuestSteps& t) { t.holdItem(IT_ARROW, 3); }, false},
        {"deliver bag and hotbar together", deliver,
         [](QuestSteps& t) {
             t.bag.addItem(IT_ARROW, 2);
             t.holdItem(IT_ARROW, 1);
         },
         true},
        {"collect without item or block", bareCollect, none, false},
        {"iron helmet held without the set", helmet, [](QuestSteps& t) { t.bag.addItem(IT_IRON_HELMET, 1); }, false},
        {"iron set worn", helmet,
         [](QuestSteps& t) {
             t.wear(SLOT_HEAD, IT_IRON_HELMET), t.wear(SLOT_CHEST, IT_IRON_CHESTPLATE);
             t.wear(SLOT_LEGS, static_cast<ItemType>(39)), t.wear(SLOT_FEET, static_cast<ItemType>(44));
         },
         true},
        {"mithril sword: one held", sword, [](QuestSteps& t) { t.bag.addItem(IT_MITHRIL_SWORD, 1); }, true},
        {"mithril sword: runite wielded", sword, [](QuestSteps& t) { t.wear(SLOT_WEAPON, IT_RUNITE_SWORD); }, true},
        {"mithril sword: gold wielded", sword, [](QuestSteps& t) { t.wear(SLOT_WEAPON, IT_GOLD_SWORD); }, false},
        {"block in the box", block, [](QuestSteps& t) { poke(t.world, 16, FLOOR_Y + 9, -15, B_GOLD_ORE); }, true},
        {"block below the box", block, [](QuestSteps& t) { poke(t.world, 16, FLOOR_Y - 8, -15, B_GOLD_ORE); }, false},
        {"kill counted, anywhere", kill, none, true},
        {"level reached, anywhere", level, [](QuestSteps& t) { t.player.level[3] = 7; }, true},
        {"level short", level, [](QuestSteps& t) { t.player.level[3] = 6; }, false},
    };
    for (const Case& c : cases) {
        for (int s = 0; s < EQUIP_SLOT_COUNT; ++s) equipment.slots[s] = ItemInstance{};
        bag = PlayerInventory{};
        hotbar = Inventory{};
        // The ore from the row inside the box has to go, or the row that puts ore below the box
        // would still find it and count as done.
        poke(world, 16, FLOOR_Y + 9, -15, B_AIR);
        poke(world, 16, FLOOR_Y - 8, -15, B_AIR);
        eyeAt(eye);
        // Drops the previous giver and any Old Brannoc: the one at 9.9 would otherwise meet the
        // step of the 10.1 row.
        npcs.removeIf([](const NPC&) { return true; });
        c.setUp(*this);
        EXPECT_EQ(doneInOneFrame(c.step), c.done) << c.name;
    }
}

// The two x values tell truncation from floor: a floored centre of -4 would give x -20 to 12,
// taking in the first glass and missing the second.
TEST_F(QuestSteps, ABlockStepSearchesBelowZeroToo) {
    // The eye at x -3.5 is cell -3 truncated (-4 by floor): the box runs from
    // x -19 to 13, so -20 lies outside and 13 inside.
    const glm::vec3 eye(-3.5f, Y, -3.5f);
    QuestStep s = stepOf(QuestStepKind::Collect, eye);  // a collect step completes near its place
    s.block = B_GLASS;
    eyeAt(eye);
    poke(world, -20, FLOOR_Y + 2, -3, B_GLASS);
    EXPECT_FALSE(doneInOneFrame(s));
    npcs.removeIf([](const NPC&) { return true; });
    poke(world, 13, FLOOR_Y + 2, -19, B_GLASS);
    EXPECT_TRUE(doneInOneFrame(s));
}

// The first two steps share one place and the player is already there, so what holds the second
// back is the limit of one step a frame.
TEST_F(QuestSteps, AdvanceOneStepAFrameAndMarkOnlyPlaces) {
    const glm::vec3 here(2.5f, Y, 2.5f);
    QuestStep second = stepOf(QuestStepKind::GoTo, here);
    second.targetName = "the well";
    second.markerColor = glm::vec3(1.0f, 0.9f, 0.3f);
    QuestStep third = stepOf(QuestStepKind::Kill);  // no place: no marker
    third.killCount = 1;
    giver("Tamsin", glm::vec3(6.5f, Y, 6.5f), {stepOf(QuestStepKind::GoTo, here), second, third});
    advancePlayerQuests(0.1f);
    QuestDef& q = logOf("Tamsin");
    EXPECT_EQ(q.currentStep, 1) << "one step a frame, though the next is met as well";
    ASSERT_EQ(g_waypoints.size(), 1u);
    EXPECT_EQ(g_waypoints[0].name, "the well");
    EXPECT_FLOAT_EQ(g_waypoints[0].x, here.x);
    EXPECT_FLOAT_EQ(g_waypoints[0].b, 0.3f);
    EXPECT_EQ(q.steps[1].markerPlaced, 1);
    EXPECT_TRUE(noticeShown("Quest step complete: Tamsin's errand"));
    advancePlayerQuests(0.1f);
    EXPECT_EQ(q.currentStep, 2);
    EXPECT_EQ(g_waypoints.size(), 1u) << "a step without a place gets no marker";
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Active));
}

// The second frame matters: the step is still met, yet no second message may go out for a quest
// that is already ready.
TEST_F(QuestSteps, TheLastStepMakesTheQuestReadyAndTellsTheOthersOnce) {
    hosting();
    giver("Tamsin", glm::vec3(6.5f, Y, 6.5f), {stepOf(QuestStepKind::GoTo, glm::vec3(1.5f, Y, 1.5f))});
    advancePlayerQuests(0.1f);
    advancePlayerQuests(0.1f);
    EXPECT_EQ(logOf("Tamsin").status, static_cast<uint8_t>(QuestStatus::ReadyToTurn));
    const auto syncs = questSyncs();
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0].status, 3);
    EXPECT_EQ(syncs[0].id, 0u) << "the host announces its own quests as player 0";
    ASSERT_GE(g_questNotifs.size(), 2u);
    // Notices are kept newest first: the step notice was raised before the ready notice and so
    // sits behind it.
    EXPECT_EQ(g_questNotifs[0].text, "QUEST READY TO TURN IN: Tamsin's errand");
    EXPECT_EQ(g_questNotifs[1].text, "Quest step complete: Tamsin's errand");
}

// Two frames of 0.6 s make 1.2 s against a limit of 1 s, so the trial runs out in the second frame
// with 2 of 4 arrows.
TEST_F(QuestSteps, AFailedTrialResetsWithItsNoticeAndStartsAgain) {
    QuestStep s = stepOf(QuestStepKind::TimedCollect);
    s.item = IT_ARROW, s.requiredCount = 4, s.timeLimit = 1.0f;
    giver("Tamsin", glm::vec3(6.5f, Y, 6.5f), {s});
    QuestStep& st = logOf("Tamsin").steps[0];
    bag.addItem(IT_ARROW, 1);
    advancePlayerQuests(0.6f);
    EXPECT_EQ(g_questNotifs.at(0).text, "TIME TRIAL: Collect 4x ARROW in 1s!");
    EXPECT_EQ(st.countDone, 1);
    bag.addItem(IT_ARROW, 1);
    advancePlayerQuests(0.6f);
    EXPECT_EQ(g_questNotifs.at(0).text, "TIME TRIAL FAILED: ARROW - try again!");
    EXPECT_EQ(g_questNotifs.at(1).text, "[Quest] ARROW: 2/4 collected");
    EXPECT_EQ(st.timerRunning, 0);
    EXPECT_EQ(st.countDone, 0);
    EXPECT_EQ(st.timeUsed, 0.0f);
    g_questNotifs.clear();
    advancePlayerQuests(0.1f);
    EXPECT_EQ(g_questNotifs.at(0).text, "TIME TRIAL: Collect 4x ARROW in 1s!");
    // Failing resets the count but takes no arrows, so the new trial finds both at once.
    EXPECT_EQ(st.countDone, 2);
    EXPECT_EQ(logOf("Tamsin").status, static_cast<uint8_t>(QuestStatus::Active));
}

// Nothing changes between the two frames but the dead flag, so it alone holds the quest back.
TEST_F(QuestSteps, ADeadGiverHoldsItsQuestAndAStayPutGiverStays) {
    NPC& g = giver("Tamsin", glm::vec3(6.5f, Y, 6.5f), {stepOf(QuestStepKind::GoTo, glm::vec3(1.5f, Y, 1.5f))});
    g.statue = true;
    g.state = 3;
    g.dead = true;
    advancePlayerQuests(0.1f);
    EXPECT_EQ(logOf("Tamsin").status, static_cast<uint8_t>(QuestStatus::Active));
    g.dead = false;
    advancePlayerQuests(0.1f);
    EXPECT_EQ(logOf("Tamsin").status, static_cast<uint8_t>(QuestStatus::ReadyToTurn));
    // The statue started in state 3; the frame that sees it alive puts it back to 0.
    EXPECT_EQ(g.state, 0);
    EXPECT_FLOAT_EQ(g.stateTimer, 9999.0f);
}

TEST_F(QuestSteps, AnArrivalTriggerForAVillagerFiresOnce) {
    NPC& g = add(MobKind::Human, glm::vec3(20.5f, Y, 20.5f));
    g.name = "Gatekeeper";
    g.triggerRadius = 5.0f;
    // Lets someone other than the player set the trigger off; the player stays outside the 5-block
    // radius throughout.
    g.triggerAnyEntity = true;
    g.triggerDialogue = "Halt! Who goes there?";
    const NpcId id = g.id;
    advancePlayerQuests(0.1f);
    EXPECT_FALSE(byId(id).triggerFired) << "nobody near it yet";
    add(MobKind::Human, glm::vec3(23.5f, Y, 20.5f));  // a villager 3 blocks away; the player is ~28 away
    advancePlayerQuests(0.1f);
    advancePlayerQuests(0.1f);
    EXPECT_TRUE(byId(id).triggerFired);
    EXPECT_EQ(byId(id).dialogueLines, std::vector<std::string>{"Halt! Who goes there?"});
}

// Four log entries meet one trigger: A and D move, B is too far from the gatekeeper and C's step
// wants an item.
TEST_F(QuestSteps, ATriggerAdvancesNearbyPlaceStepsAndFinishesTheLast) {
    hosting();
    const glm::vec3 at(20.5f, Y, 20.5f);
    NPC& g = add(MobKind::Human, at);
    g.name = "Gatekeeper";
    // The player is about 28 blocks off, so a radius of 30 takes the player in.
    g.triggerRadius = 30.0f;
    g.triggerQuest = "advance";
    // 9.9 and 10.1 bracket a 10-block reach measured from the gatekeeper, not from the player.
    QuestStep near = stepOf(QuestStepKind::GoTo, at + glm::vec3(0, 0, 9.9f));
    QuestStep far = stepOf(QuestStepKind::GoTo, at + glm::vec3(0, 0, 10.1f));
    QuestStep held = near;
    held.item = IT_ARROW;
    QuestStep zeroPlace = stepOf(QuestStepKind::Kill);
    // Writes the entry straight into the log with no giver set up behind it, so what moves it is
    // the gatekeeper's trigger.
    auto active = [](const char* key, std::vector<QuestStep> steps) {
        QuestDef q;
        q.title = std::string(key) + " quest";
        q.steps = std::move(steps);
        q.status = static_cast<uint8_t>(QuestStatus::Active);
        g_playerQuestLog[key] = q;
    };
    active("A", {near, zeroPlace});
    active("B", {far, zeroPlace});
    active("C", {held, zeroPlace});
    active("D", {zeroPlace, near});
    // D begins on its last step, so the same trigger has to finish it.
    logOf("D").currentStep = 1;
    advancePlayerQuests(0.1f);
    EXPECT_EQ(logOf("A").currentStep, 1);
    EXPECT_EQ(logOf("B").currentStep, 0);
    EXPECT_EQ(logOf("C").currentStep, 0);
    EXPECT_EQ(logOf("A").steps[1].markerPlaced, 1) << "a trigger marks the next step whatever its place";
    // D has no step left to mark, and A's marker falls back on the quest's title because zeroPlace
    // was given no target name.
    ASSERT_EQ(g_waypoints.size(), 1u);
    EXPECT_EQ(g_waypoints[0].name, "A quest");
    // After this finish currentStep equals steps.size(), so it no longer indexes a step.
    EXPECT_EQ(logOf("D").currentStep, 2);
    EXPECT_EQ(logOf("D").status, static_cast<uint8_t>(QuestStatus::ReadyToTurn));
    EXPECT_TRUE(noticeShown("QUEST READY TO TURN IN: D quest"));
    const auto syncs = questSyncs();
    ASSERT_EQ(syncs.size(), 2u) << "one for A's advance, one for D";
    int readyD = 0;
    for (const PktQuestSync& s : syncs) readyD += s.giver == "D" && s.status == 3;
    EXPECT_EQ(readyD, 1);
}

// The log entry is a snapshot taken at the first call; from then on the giver's own quest can
// change without touching the player's.
TEST_F(QuestSteps, PlayerQuestCopiesOnceAndKeysByDisplayName) {
    NPC& n = add(MobKind::Human, glm::vec3(4.5f, Y, 4.5f));
    n.name = "Tamsin";
    n.quest.title = "Wolves";
    n.quest.rewardCoins = 70;
    n.quest.status = 0;
    n.quest.currentStep = 1;
    QuestStep s = stepOf(QuestStepKind::Kill);
    // Nonzero values show which of them survive the copy: the kills are cleared, countDone and
    // markerPlaced come through.
    s.killsDone = 3, s.countDone = 2, s.markerPlaced = 1;
    n.quest.steps = {s, s};
    QuestDef& q = playerQuest(n);
    EXPECT_EQ(q.status, static_cast<uint8_t>(QuestStatus::Offered));
    EXPECT_EQ(q.currentStep, 0);
    EXPECT_EQ(q.rewardCoins, 70);
    for (const QuestStep& c : q.steps) {
        EXPECT_EQ(c.killsDone, 0);
        EXPECT_EQ(c.countDone, 2);
        EXPECT_EQ(c.markerPlaced, 1);
    }
    q.status = static_cast<uint8_t>(QuestStatus::Complete);
    n.quest.title = "Changed";
    EXPECT_EQ(&playerQuest(n), &q);
    EXPECT_EQ(playerQuest(n).title, "Wolves") << "an existing entry comes back unchanged";
    // Untitled givers go by their kind's name and share that one entry.
    NPC& a = add(MobKind::Goblin, glm::vec3(1, Y, 1));
    NPC& b = add(MobKind::Goblin, glm::vec3(2, Y, 2));
    EXPECT_EQ(&playerQuest(a), &playerQuest(b));
    EXPECT_EQ(g_playerQuestLog.count(mobDesc(MobKind::Goblin).name), 1u);
}

}  // namespace
