/*
 * Checks what villagers do because of their role, how guild members and herds gather, and what
 * each role says. The Society tests place creatures on the fixture's field, then run one step
 * directly through actOutRole or gatherAndHerd, or the whole brain through updateNPC, and read
 * back state, target, timers and emote. Guilds, notoriety and the player position for guards are
 * globals, so the fixture resets them around every test. The two RoleSpeech tests need no field
 * and look at the lines and the table of steps.
 */
#include <algorithm>
#include <set>

#include "brain_fixture.h"
#include "guilds/guild_registry.h"
#include "guilds/notoriety.h"
#include "npc/jobs/villager_life.h"
#include "npc/society/society.h"

// Roles, guild gathering and herds on the stone field, both sides of zero.
struct Society : BrainWorld {
    // The globals outlive a test, so they are put into a known state here and again in TearDown. A
    // guild or a notoriety left behind would change what tourists, guards and pursuers do in the
    // next test.
    void SetUp() override {
        BrainWorld::SetUp();
        GuildManager::get().guilds.clear();
        NotorietyManager::get() = NotorietyManager{};
        g_guardPlayerPos = eye(0, 0);
    }
    void TearDown() override {
        GuildManager::get().guilds.clear();
        NotorietyManager::get() = NotorietyManager{};
        g_guardPlayerPos = glm::vec3(0.0f);
        BrainWorld::TearDown();
    }
    // Tests that add more creatures afterwards keep the id and look the villager up again with
    // find, so they do not depend on this reference staying valid.
    NPC& villager(float x, float z, NPCRole role, int32_t state = Idle) {
        NPC& n = put(MobKind::Human, x, z);
        n.role = role;
        n.state = state;
        return n;
    }
    // The position passed in is not the one that guards, pursuers and rivals react to: their tests
    // move the player through g_guardPlayerPos and leave this argument at its default.
    void role(NPC& n, glm::vec3 playerPos) { actOutRole(m, n, DT, world, playerPos); }
    void role(NPC& n) { role(n, eye(0, 0)); }
    // The whole brain with every villager and society step on, role speech too.
    void installAll() {
        // Needed where a test goes through updateNPC. Tests that call actOutRole or gatherAndHerd
        // directly reach the step without it.
        societyStepsOn();
        villagerWorkStepsOn();
    }
    // The one member is also the leader. The guild is copied into the manager and the reference is
    // to that stored copy, so later changes of its wealth are seen there.
    Guild& guild(const std::string& id, const std::string& member) {
        Guild g;
        g.id = id;
        g.leader = member;
        g.members.push_back({member, true, 3});
        GuildManager::get().guilds.push_back(g);
        return GuildManager::get().guilds.back();
    }
};

TEST_P(Society, HerderReaimsAtTheNearestLivestockEveryFrameWhileWandering) {
    // From here the wolf is 2 away and the dead horse 1, both nearer than the pig at 4, so
    // choosing the pig shows that kind and death are checked before distance.
    NPC& h = villager(10, 10, 1, Wander);
    const NpcId hid = h.id;
    put(MobKind::Sheep, 20, 10);                     // 10 away
    put(MobKind::Wolf, 12, 10);                      // no livestock
    put(MobKind::Pig, 10, 29).hp = 5.0f;             // 19 away: too far
    NPC& dead = put(MobKind::Horse, 11, 10);
    dead.dead = true;
    NPC& pig = put(MobKind::Pig, 10, 14);            // 4 away: the nearest
    const NpcId pigId = pig.id;
    role(*m.find(hid));
    EXPECT_EQ(m.find(hid)->target, m.find(pigId)->pos);
    // The pig is now 15 away and the sheep still 10, so the target must switch on the very next
    // step, without waiting for a timer.
    m.find(pigId)->pos = s.pt(10, FEET, 25);         // walks off: the sheep is nearer now
    role(*m.find(hid));
    EXPECT_EQ(s.local(m.find(hid)->target), glm::vec3(20, FEET, 10));
    // Not wandering: the target stays.
    m.find(hid)->state = Idle;
    m.find(hid)->target = s.pt(1, FEET, 1);
    role(*m.find(hid));
    EXPECT_EQ(s.local(m.find(hid)->target), glm::vec3(1, FEET, 1));
}

TEST_P(Society, RaptorHunterChasesItsRaptorNotThePlayer) {
    installAll();
    NPC& h = villager(10, 10, 2, Wander);
    // The long timer keeps the wander from running out, so a change of state comes from the role
    // step.
    h.stateTimer = 100.0f;
    const NpcId hid = h.id;
    put(MobKind::Velociraptor, 10, 36);  // 26 away: out of reach
    NPC& near = put(MobKind::Velociraptor, 10, 30);  // 20 away: beyond a villager's usual chase
    near.state = Idle;
    near.stateTimer = 1000.0f;
    near.disposition = Neutral;  // it stays where it is
    const NpcId raptor = near.id;
    // One role step alone must pick the raptor 20 away. Checking this before the whole brain runs
    // tells a wrong choice apart from a target lost later.
    role(*m.find(hid));
    ASSERT_EQ(m.find(hid)->state, Chase);
    EXPECT_EQ(m.find(hid)->chaseTarget, raptor);
    // The player stands right beside the hunter; it keeps after the raptor.
    for (int i = 0; i < 30; ++i) m.updateNPC(*m.find(hid), DT, world, eye(11, 10));
    // After 30 frames of the whole brain with the player one block away, both the state and the
    // chased id must have held.
    EXPECT_EQ(m.find(hid)->state, Chase);
    EXPECT_EQ(m.find(hid)->chaseTarget, raptor);
    EXPECT_EQ(m.find(hid)->target, m.find(raptor)->pos);
}

TEST_P(Society, GuardFightsANotoriousPlayerAndLandsBlows) {
    installAll();
    g_player = &player;
    NPC& g = villager(10, 10, 3);
    g.stateTimer = 100.0f;
    const NpcId gid = g.id;
    g_guardPlayerPos = eye(11, 10);
    // Each attempt changes one condition. Notoriety 9 at one block is too little, 10 at 19 blocks
    // is too far, and 10 at one block starts the fight.
    NotorietyManager::get().notoriety = 9.0f;
    role(*m.find(gid));
    EXPECT_EQ(m.find(gid)->state, Idle);
    // Far away: nothing either.
    NotorietyManager::get().notoriety = 10.0f;
    g_guardPlayerPos = eye(10, 29);
    role(*m.find(gid));
    EXPECT_EQ(m.find(gid)->state, Idle);
    g_guardPlayerPos = eye(11, 10);
    role(*m.find(gid));
    EXPECT_EQ(m.find(gid)->state, Fight);
    EXPECT_EQ(m.find(gid)->emote, 4);
    // The disposition stays Neutral while the guard fights as a hostile. Hostility follows from
    // the state, so nothing has to be undone when the state changes back.
    EXPECT_TRUE(NPCManager::fightsAsHostile(*m.find(gid)));
    EXPECT_EQ(m.find(gid)->disposition, Neutral);

    const float before = player.hp;
    // The loop ends at the first loss of health and allows at most 120 frames, so the exact frame
    // of the blow does not matter.
    for (int i = 0; i < 15 * 8 && player.hp >= before; ++i) m.updateNPC(*m.find(gid), DT, world, eye(11, 10));
    EXPECT_LT(player.hp, before);

    // Once it stops fighting it is its peaceful self again.
    m.find(gid)->state = Wander;
    EXPECT_FALSE(NPCManager::fightsAsHostile(*m.find(gid)));
    // An outlaw by alignment alone is fought too.
    NotorietyManager::get().notoriety = 0.0f;
    // Notoriety is back at 0, so only the two alignment values can start this fight. The state is
    // set to Idle first so that Fight must come from the new step.
    player.lightAxis = -80.0f;
    player.orderAxis = -60.0f;
    m.find(gid)->state = Idle;
    role(*m.find(gid));
    EXPECT_EQ(m.find(gid)->state, Fight);
}

// The limit is inclusive: 24.9 does nothing and 25.0 starts the chase. The player is 20 blocks
// off, farther than the 19 at which a guard stayed idle.
TEST_P(Society, PursuerChasesAtNotorietyTwentyFive) {
    NPC& p = villager(10, 10, 4);
    const NpcId pid = p.id;
    g_guardPlayerPos = eye(10, 30);  // 20 away
    NotorietyManager::get().notoriety = 24.9f;
    role(*m.find(pid));
    EXPECT_EQ(m.find(pid)->state, Idle);
    NotorietyManager::get().notoriety = 25.0f;
    role(*m.find(pid));
    EXPECT_EQ(m.find(pid)->state, Chase);
    // NO_NPC marks a chase after the player, and the target then carries the player's position
    // instead of a creature's.
    EXPECT_EQ(m.find(pid)->chaseTarget, NO_NPC);
    EXPECT_EQ(m.find(pid)->target, g_guardPlayerPos);
    EXPECT_EQ(m.find(pid)->emote, 6);
}

TEST_P(Society, SpyFillsOnlyAnEmptyList) {
    NPC& spy = villager(5, 5, 7);
    role(spy);
    ASSERT_EQ(spy.dialogueLines.size(), 10u);
    EXPECT_EQ(spy.dialogueLines.front(), "I'm not a spy. I'm just... aggressively curious about your guild.");
    // The role step runs again and again, so it may fill in lines only where there are none;
    // otherwise it would overwrite a spy's own words.
    spy.dialogueLines = {"my own words"};
    role(spy);
    EXPECT_EQ(spy.dialogueLines, std::vector<std::string>{"my own words"});
}

TEST_P(Society, TouristVisitsScreensAndPaysTheDioramaOwnersGuild) {
    Guild& g = guild("Makers", "Alice");
    const int32_t wealth = g.wealth;
    // Both the block and its data are set. The owner's name leads to the guild that has Alice as a
    // member, and that guild is paid.
    s.set(13, FEET, 10, B_EXHIBIT_DIORAMA);
    World::DioramaData d;
    d.owner = "Alice";
    world.setDiorama(s.at(13, FEET, 10), d);
    NPC& t = villager(10, 10, 8);
    t.stateTimer = 0.0f;
    role(t);
    EXPECT_EQ(t.state, Wander);
    // The wealth is read from the manager again, after the same role call that sent the tourist
    // off. The payment is random, hence a range of 1 to 3.
    const int32_t gain = GuildManager::get().guilds[0].wealth - wealth;
    EXPECT_GE(gain, 1);
    EXPECT_LE(gain, 3);
    // Not idle, or its timer running: nothing.
    t.state = Idle;
    t.stateTimer = 1.0f;
    role(t);
    EXPECT_EQ(GuildManager::get().guilds[0].wealth - wealth, gain);

    // A television within 20: about three visits in ten go to it.
    s.set(25, FEET, 10, B_TELEVISION);
    const glm::ivec3 tv = s.at(25, FEET, 10);
    int toScreen = 0;
    for (int i = 0; i < 200; ++i) {
        // Position, state and timer are reset so that each of the 200 rounds is a fresh visit from
        // the same spot.
        t.pos = s.pt(10.5f, FEET, 10.5f);
        t.state = Idle;
        t.stateTimer = 0.0f;
        role(t);
        toScreen += t.target == glm::vec3(tv.x, tv.y, tv.z + 2);
    }
    // At three in ten, 200 rounds give about 60 visits with a standard deviation of about 6.5. The
    // bounds of 30 and 90 lie more than four deviations away, so chance alone hardly ever fails
    // this.
    EXPECT_GT(toScreen, 30);
    EXPECT_LT(toScreen, 90);
}

TEST_P(Society, MentorKeepsNearThePlayerAndNeverFallsSilent) {
    installAll();
    NPC& mentor = villager(5, 5, 10, Wander);
    const NpcId id = mentor.id;
    // Fifteen tips are more than the 12 lines allowed after advice, so the trimming is exercised
    // as well.
    for (int i = 0; i < 15; ++i) mentor.dialogueLines.push_back("tip " + std::to_string(i));
    // Walks up to the player standing 20 blocks off.
    const glm::vec3 feet = s.pt(25, FEET, 5);
    for (int i = 0; i < 15 * 10; ++i) m.updateNPC(*m.find(id), DT, world, feet);
    const glm::vec3 at = m.find(id)->pos;
    const float d = std::hypot(at.x - feet.x, at.z - feet.z);
    // The mentor must come close but not walk into the player: after 150 frames it stands between
    // 4.5 and 7 blocks away.
    EXPECT_LT(d, 7.0f);
    EXPECT_GT(d, 4.5f);

    // A hundred rounds of advice within 8 blocks.
    NPC& n = *m.find(id);
    n.pos = s.pt(22, FEET, 5);
    std::string last;
    for (int round = 0; round < 100; ++round) {
        // An expired timer forces advice in every round. Each piece must differ from the one
        // before, and the timer must be wound up again to more than 27.
        n.adviceTimer = 0.0f;
        role(n, feet);
        ASSERT_NE(n.lastAdvice, last) << round;
        ASSERT_GT(n.adviceTimer, 27.0f);
        ASSERT_LE(n.dialogueLines.size(), 12u);
        EXPECT_EQ(n.dialogueLines.front(), n.lastAdvice);
        EXPECT_EQ(n.emote, 2);
        last = n.lastAdvice;
    }
    // A set drops duplicates, so equal sizes mean that moving a line to the front never left a
    // second copy behind.
    const std::set<std::string> kept(n.dialogueLines.begin(), n.dialogueLines.end());
    EXPECT_EQ(kept.size(), n.dialogueLines.size());  // no copies
    // A single line, already given: nothing, and the timer stays expired.
    n.dialogueLines = {"only"};
    n.lastAdvice = "only";
    n.adviceTimer = 0.0f;
    // The emote still holds 2 from the last advice, so it is cleared to show that none is given
    // now.
    n.emote = 0;
    role(n, feet);
    EXPECT_EQ(n.emote, 0);
    EXPECT_LE(n.adviceTimer, 0.0f);
    // Beyond 8 blocks: no advice.
    n.dialogueLines = {"a", "b"};
    n.pos = s.pt(15, FEET, 5);
    n.adviceTimer = 0.0f;
    role(n, feet);
    EXPECT_EQ(n.emote, 0);
}

TEST_P(Society, RivalFightsBelowTwentyOneAndRoamsAbove) {
    NPC& r = villager(10, 10, 23);
    r.stateTimer = 0.0f;
    const NpcId id = r.id;
    g_guardPlayerPos = eye(10, 30);  // 20 away
    // Both cases stand 20 blocks from the player and differ only in affinity, on either side of
    // the limit.
    for (auto [affinity, fights] : {std::pair{20, true}, {21, false}}) {
        NPC& n = *m.find(id);
        n.affinity = affinity;
        n.state = Idle;
        n.stateTimer = 0.0f;
        // Without clearing, the memory written in the first case would still be there when the
        // second expects none.
        n.memories.clear();
        role(n);
        if (fights) {
            EXPECT_EQ(n.state, Fight);
            EXPECT_TRUE(NPCManager::fightsAsHostile(n));
            ASSERT_FALSE(n.memories.empty());
            EXPECT_EQ(n.memories.back(), "Became hostile toward player");
        } else {
            EXPECT_EQ(n.state, Chase);  // a roam the chase rule turns toward the player
            EXPECT_EQ(n.stateTimer, 8.0f);
            EXPECT_TRUE(n.memories.empty());
        }
    }
    // At 20 but 26 blocks off: nothing.
    NPC& n = *m.find(id);
    // The affinity is low enough to fight, so the 26 blocks alone must hold the rival back.
    n.affinity = 20;
    n.state = Idle;
    g_guardPlayerPos = eye(10, 36);
    role(n);
    EXPECT_EQ(n.state, Idle);
}

TEST_P(Society, GuildMembersGatherAtTheirGuildBlock) {
    guild("Makers", "Bob");
    World::GuildBlockData gb;
    gb.guildId = "Makers";
    world.setGuildBlock(s.at(10, FEET, 10), gb);
    // The distances are measured from the position the world returns for the block, not from the
    // cell it was set in.
    const glm::vec3 block = world.findNearestGuildBlock("Makers", s.pt(10, FEET, 10));
    NPC& n = villager(10, 30, 0);
    n.customName = "Bob";
    n.stateTimer = 100.0f;
    gatherAndHerd(m, n, DT, world, eye(0, 0));
    // The member is 20 blocks away and is sent off at once, although its timer still has 100 to
    // run.
    EXPECT_EQ(n.state, Wander);
    const float r = std::hypot(n.target.x - block.x, n.target.z - block.z);
    EXPECT_GE(r, 3.0f);
    EXPECT_LE(r, 7.0f);
    // The target must be farther from the member along z than the block is, so the walk leads past
    // it. Absolute differences keep the check valid on both sides of zero.
    EXPECT_GT(std::abs(n.target.z - s.pt(0, 0, 30).z), std::abs(block.z - s.pt(0, 0, 30).z));  // beyond it
    // Within 14, wandering with its timer run out: around the block.
    n.pos = s.pt(10, FEET, 20);
    n.stateTimer = 0.0f;
    gatherAndHerd(m, n, DT, world, eye(0, 0));
    const float r2 = std::hypot(n.target.x - block.x, n.target.z - block.z);
    EXPECT_GE(r2, 2.0f);
    EXPECT_LE(r2, 7.0f);
    EXPECT_GE(n.stateTimer, 3.0f);
    // In Chase the guild block is ignored.
    n.pos = s.pt(10, FEET, 30);
    // A chase takes precedence, so neither the state nor the target may change even at 20 blocks
    // from the block.
    n.state = Chase;
    n.target = s.pt(1, FEET, 1);
    gatherAndHerd(m, n, DT, world, eye(0, 0));
    EXPECT_EQ(n.state, Chase);
    EXPECT_EQ(s.local(n.target), glm::vec3(1, FEET, 1));
}

TEST_P(Society, HerdMembersKeepTogether) {
    NPC& a = put(MobKind::Sheep, 5, 5);
    // The herd is named after the id of its first sheep, and the others carry the same number.
    a.herdId = a.id;
    const NpcId herd = a.id;
    for (float z : {6.0f, 7.0f}) put(MobKind::Sheep, 5, z).herdId = herd;
    NPC& stray = put(MobKind::Sheep, 5, 25);
    stray.herdId = herd;
    stray.state = Idle;
    const NpcId strayId = stray.id;
    // If this sheep were counted, the centroid would shift from 43 / 4 = 10.75 to 72 / 5 = 14.4.
    put(MobKind::Sheep, 5, 29).herdId = 9999;  // another herd
    // The centroid of the four: z = 10.75; the stray is 14.25 off.
    gatherAndHerd(m, *m.find(strayId), DT, world, eye(0, 0));
    const NPC& s1 = *m.find(strayId);
    EXPECT_EQ(s1.state, Wander);
    const glm::vec3 c = s.pt(5, FEET, 10.75f);
    const float r = std::hypot(s1.target.x - c.x, s1.target.z - c.z);
    EXPECT_GE(r, 2.0f);
    EXPECT_LE(r, 6.0f);
    // Within 10 of the centroid: left alone.
    NPC& a2 = *m.find(herd);
    // This sheep is at z = 5, only 5.75 from the centroid, so it must stay idle.
    a2.state = Idle;
    a2.target = a2.pos;
    gatherAndHerd(m, a2, DT, world, eye(0, 0));
    EXPECT_EQ(a2.state, Idle);
    // A herd of one stays where it is.
    NPC& lone = put(MobKind::Sheep, 25, 25);
    lone.herdId = 4242;
    lone.state = Idle;
    gatherAndHerd(m, lone, DT, world, eye(0, 0));
    EXPECT_EQ(lone.state, Idle);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Society, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Negative" : "Positive"; });

TEST(RoleSpeech, LinesOfEachRole) {
    const std::vector<std::string> plain = {"Just going about my business.", "Fine day for a walk.",
                                            "Heading to the market."};
    // Roles without lines of their own fall back to the plain ones, and so does 200, a number that
    // stands for no special role here.
    for (int role : {0, 10, 16, 23, 200}) EXPECT_EQ(roleDialogue(static_cast<NPCRole>(role)), plain) << role;
    const auto bard = roleDialogue(28);
    ASSERT_EQ(bard.size(), 7u);
    // rfind with position 0 can match only at the very start, so this tests that the line begins
    // with the note.
    EXPECT_EQ(bard.front().rfind("♪", 0), 0u);
    EXPECT_EQ(roleDialogue(3).front(), "I keep watch so others can sleep.");
    EXPECT_EQ(roleDialogue(24).size(), 5u);
}

TEST(RoleSpeech, TheGamesStepsAndSpeechKeepTheGuildBuilderFirst) {
    // The step table and the hooks are global, so both are reset before the test and again at its
    // end.
    restoreNpcSteps();
    g_npcHooks = NpcHooks{};
    EXPECT_TRUE(g_npcTickSteps.roles && g_npcTickSteps.gatheringAndHerds && g_npcTickSteps.npcVsNpcCombat &&
                g_npcTickSteps.births);
    World world{WorldThreads::None};
    NPCManager m;
    NPC spy;
    spy.role = 7;
    // Called through the table and not through actOutRole, so this also proves which function is
    // installed there.
    g_npcTickSteps.roles(m, spy, 0.1f, world, glm::vec3(0.0f));
    EXPECT_EQ(spy.dialogueLines.size(), 10u);  // the role step reaches the other roles
    NPC builder;
    builder.role = 9;
    // The pending role is taken over in one step: the builder becomes role 3 and gets that role's
    // lines.
    builder.pendingRoleSet = true;
    builder.pendingRole = 3;
    g_npcTickSteps.roles(m, builder, 0.1f, world, glm::vec3(0.0f));
    EXPECT_EQ(builder.role, 3);
    EXPECT_EQ(builder.dialogueLines, roleDialogue(3));  // the real role lines
    restoreNpcSteps();
    g_npcHooks = NpcHooks{};
}
