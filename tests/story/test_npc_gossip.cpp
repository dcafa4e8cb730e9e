// NPC gossip against a loopback model server: the timer, the pair, the
// prompt, the speech lines and the guild and reputation effects of a reply.
#include <deque>

#include "core/mob_kind.h"
#include "guilds/guild_registry.h"
#include "guilds/reputation.h"
#include "npc/npc_manager.h"
#include "story/npc_gossip.h"
#include "story/story_client_fixture.h"

namespace {

// Touches all three keyword lists at once, "infamous" counting as famous too, so one reply reaches
// the faction roll and both reputation changes.
const std::string HERO_REPLY = "The hero and the infamous thief formed a guild";

// The random source, the guilds, the reputations and the gossip timer are global, so they are
// reset on both sides of a test. Through the scripted draws a test decides how long the timer runs
// and whether a guild roll succeeds.
struct Gossip : ClientTest {
    NPCManager npcs;
    std::deque<int> draws;  // scripted rand() values; 1 when used up
    int drawn = 0;

    void SetUp() override {
        ClientTest::SetUp();
        resetGossip();
        g_gossipRandom = [this] {
            ++drawn;
            // The value 1 is a losing roll for both guild events, as 1 % 5 and 1 % 3 are not 0. As
            // a timer draw it gives 12 + 1 = 13 s. The draw was already counted in drawn, so a
            // test can still notice it.
            if (draws.empty()) return 1;
            const int v = draws.front();
            draws.pop_front();
            return v;
        };
        clearStores();
    }
    void TearDown() override {
        ClientTest::TearDown();
        // The scripted source holds a pointer to this fixture, so the real one must be back before
        // the fixture is destroyed.
        g_gossipRandom = gossipRand;
        resetGossip();
        clearStores();
    }
    static void clearStores() {
        GuildManager::get().guilds.clear();
        Reputation::get().entries.clear();
    }
    // The optional old lines run from "old 0" at the front to "old 6" for seven, so a test can
    // tell which end lost a line when a new one came in.
    NpcId add(MobKind kind, glm::vec3 pos, const std::string& name, int lines = 0) {
        NPC n;
        n.kind = kind;
        n.pos = pos;
        n.name = name;
        for (int i = 0; i < lines; ++i) n.dialogueLines.push_back("old " + std::to_string(i));
        const NpcId id = npcs.admit(std::move(n));
        EXPECT_NE(id, NO_NPC);
        return id;
    }
    // Looks the NPC up by id on each use, since the list may move its elements when NPCs are added
    // or removed. Do not keep the reference across such a change.
    NPC& npc(NpcId id) { return *npcs.find(id); }
    void tick(float dt) { tickNPCGossip(*ai, dt, npcs, "Zed"); }
    std::string prompt(const std::string& a, const std::string& b, bool sameKind) const {
        // The expected text before framing. Only the middle sentence depends on the pair: guild
        // talk for two of one kind, thieves and heroes for a mixed pair. Zed is the player name
        // that tick passes in.
        return "You are " + a + " chatting with " + b + " in a voxel world. " +
               (sameKind ? "They might discuss forming a guild or faction together. "
                         : "They might gossip about a thief, hero, or notable event. ") +
               "Generate one short piece of gossip (1 sentence) mentioning the player 'Zed' if relevant. "
               "Include faction/guild/thief/hero topics sometimes. Be creative.";
    }
    // Runs frames until A's front line is `line`.
    bool until(NpcId a, const std::string& line) {
        return drainUntil([&] { return !npc(a).dialogueLines.empty() && npc(a).dialogueLines.front() == line; });
    }
    // Uses find so that asking for a score creates no entry. An unknown name reads as 0, the same
    // as a known one whose changes cancel out.
    int score(const std::string& name) {
        auto it = Reputation::get().entries.find(name);
        return it == Reputation::get().entries.end() ? 0 : it->second.score;
    }
};

TEST_F(Gossip, KeywordsMatchAnyCaseAsSubstrings) {
    struct Row {
        const char* text;
        bool faction, famous, infamous;
    };
    const Row rows[] = {
        {"The GUILD met", true, false, false},
        {"a Thief!", true, false, false},
        {"Infamous", false, true, true},  // "famous" is inside it
        {"a RENOWNED smith", false, true, false},
        {"outlaws", false, false, true},
        {"nothing here", false, false, false},
        {"", false, false, false},
        {"\xc3\x89lite LEAGUE", true, false, false},  // bytes beyond ASCII pass as they are
    };
    // Each text is tried against all three lists, because one word may belong to two of them and a
    // match in the wrong list must show as well.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(hasKeyword(r.text, FACTION_KW), r.faction);
        EXPECT_EQ(hasKeyword(r.text, FAMOUS_KW), r.famous);
        EXPECT_EQ(hasKeyword(r.text, INFAMOUS_KW), r.infamous);
    }
}

TEST_F(Gossip, FirstAttemptInTheFirstAvailableFrameTheNextTwelveToNineteenSecondsLater) {
    startOnline();
    add(MobKind::Human, {0, 60, 0}, "Ann");
    add(MobKind::Human, {3, 60, 0}, "Bob");
    draws = {5, 7};  // 12 + 5 % 8 = 17 s, then 12 + 7 = 19 s
    tick(0.016f);
    EXPECT_FLOAT_EQ(g_gossipTimer, 17.0f);
    ASSERT_TRUE(server->waitForGenerates(1, std::chrono::seconds(10)));
    // Counts 17 s down in steps a float holds exactly: 17 - 16.5 = 0.5, then 0.25, then 0. The
    // value must stand at 0.25 before the last step, so the second attempt cannot have come early.
    tick(16.5f);
    tick(0.25f);
    EXPECT_FLOAT_EQ(g_gossipTimer, 0.25f);
    tick(0.25f);  // reaches 0: the next attempt
    EXPECT_FLOAT_EQ(g_gossipTimer, 19.0f);
    ASSERT_TRUE(server->waitForGenerates(2, std::chrono::seconds(10)));
    // Two attempts, two draws: the server's default reply leads to no guild roll.
    EXPECT_EQ(drawn, 2);
    drainUntil([&] { return ai->available.load() && server->inFlight() == 0; });
    for (const std::string& body : server->generateBodies())
        EXPECT_EQ(promptOf(body), ai->framePrompt("AI", "Assistant", prompt("Ann", "Bob", true), ""));
}

TEST_F(Gossip, ThePairIsTheFirstHumanOrGoblinWithAPartnerWithinEightBlocks) {
    startOnline();
    struct Row {
        const char* what;
        std::vector<std::pair<MobKind, glm::vec3>> npcs;
        const char* a;  // "" when nobody gossips
        const char* b;
        bool sameKind;
    };
    // The limit is inclusive at 8 and measured in three dimensions: 4 across and 7 up is about
    // 8.06, so that pair is refused. In the last row N0 has nobody near, the wolf and the sheep do
    // not talk, and N2 gets N4, which stands before N5 in the list and is nearer as well.
    const Row rows[] = {
        {"8.0 apart", {{MobKind::Human, {0, 60, 0}}, {MobKind::Human, {8, 60, 0}}}, "N0", "N1", true},
        {"8.1 apart", {{MobKind::Human, {0, 60, 0}}, {MobKind::Human, {8.1f, 60, 0}}}, "", "", true},
        {"3D distance", {{MobKind::Human, {0, 60, 0}}, {MobKind::Human, {4, 67, 0}}}, "", "", true},
        {"human and goblin", {{MobKind::Goblin, {0, 60, 0}}, {MobKind::Human, {0, 60, 2}}}, "N0", "N1", false},
        {"a sheep does not talk", {{MobKind::Human, {0, 60, 0}}, {MobKind::Sheep, {1, 60, 0}}}, "", "", true},
        {"the first with a partner",
         {{MobKind::Human, {50, 60, 0}}, {MobKind::Wolf, {0, 60, 0}}, {MobKind::Human, {0, 60, 0}},
          {MobKind::Sheep, {0, 60, 1}}, {MobKind::Goblin, {0, 60, 5}}, {MobKind::Human, {0, 60, 6}}},
         "N2", "N4", false},
    };
    // The server's counter runs on through all the rows, so the expected number adds up as well.
    // Three of the six rows find a pair.
    int expected = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        npcs.removeIf([](const NPC&) { return true; });
        for (size_t i = 0; i < r.npcs.size(); ++i) add(r.npcs[i].first, r.npcs[i].second, "N" + std::to_string(i));
        // Sets the timer back to 0, or the next row's tick would only count down the time the last
        // attempt set.
        resetGossip();
        tick(0.016f);
        if (*r.a) {
            ++expected;
            ASSERT_TRUE(server->waitForGenerates(expected, std::chrono::seconds(10)));
            EXPECT_EQ(promptOf(server->generateBodies().back()),
                      ai->framePrompt("AI", "Assistant", prompt(r.a, r.b, r.sameKind), ""));
        }
        // The timer is set whether or not a pair stood together.
        EXPECT_GE(g_gossipTimer, 12.0f);
    }
    // A row without a pair cannot wait for a request that should not come. Letting everything
    // finish and counting once at the end catches one sent by mistake.
    drainUntil([&] { return server->inFlight() == 0; });
    for (int k = 0; k < 3; ++k) drainPendingCallbacks();
    EXPECT_EQ(server->generateCount(), expected);
}

TEST_F(Gossip, ANamelessVillagerIsCalledVillager) {
    startOnline();
    add(MobKind::Human, {0, 60, 0}, "");
    add(MobKind::Goblin, {1, 60, 0}, "Grub");
    tick(0.016f);
    ASSERT_TRUE(server->waitForGenerates(1, std::chrono::seconds(10)));
    EXPECT_EQ(promptOf(server->generateBodies()[0]),
              ai->framePrompt("AI", "Assistant", prompt("Villager", "Grub", false), ""));
}

TEST_F(Gossip, TheReplyGoesToBothSpeakersOneFrameAfterItArrives) {
    startOnline();
    server->setDefault(FakeModelServer::Answer::reply(HERO_REPLY));
    const NpcId a = add(MobKind::Human, {0, 60, 0}, "Ann", 7);
    const NpcId b = add(MobKind::Human, {2, 60, 0}, "Bob", 2);
    draws = {0, 1};  // the timer, then a founding roll that fails
    tick(0.016f);
    ASSERT_TRUE(until(a, HERO_REPLY));
    const std::vector<std::string>& la = npc(a).dialogueLines;
    ASSERT_EQ(la.size(), 7u);  // seven stay seven: the oldest went
    // The new line went in at the front, so "old 0" moved to second place and "old 6" fell off the
    // end.
    EXPECT_EQ(la[1], "old 0");
    EXPECT_EQ(la.back(), "old 5");
    const std::vector<std::string>& lb = npc(b).dialogueLines;
    ASSERT_EQ(lb.size(), 3u);
    // The reply is 46 bytes long, below the 60 that B's quote may hold, so it appears whole.
    EXPECT_EQ(lb.front(), "Ann said: \"" + HERO_REPLY + "\"");
    // "infamous" holds "famous": +10 and -5.
    EXPECT_EQ(score("Ann"), 5);
    // Only the one who said the line is scored. B merely hears it.
    EXPECT_EQ(score("Bob"), 0);
    EXPECT_EQ(drawn, 2);
    EXPECT_TRUE(GuildManager::get().guilds.empty());
}

TEST_F(Gossip, BsQuoteHoldsTheFirstSixtyBytes) {
    startOnline();
    const std::string longReply(40, 'a');
    const std::string reply = longReply + std::string(60, 'b');  // 100 bytes
    server->setDefault(FakeModelServer::Answer::reply(reply));
    const NpcId a = add(MobKind::Human, {0, 60, 0}, "Ann");
    const NpcId b = add(MobKind::Human, {2, 60, 0}, "Bob");
    tick(0.016f);
    ASSERT_TRUE(until(a, reply));
    // The cut falls inside the run of b: forty a and twenty b remain. A's own line keeps all 100
    // bytes, as the wait above has shown.
    EXPECT_EQ(npc(b).dialogueLines.front(), "Ann said: \"" + reply.substr(0, 60) + "\"");
}

TEST_F(Gossip, AWinningRollFoundsThePactWithBAsMember) {
    startOnline();
    server->setDefault(FakeModelServer::Answer::reply(HERO_REPLY));
    const NpcId a = add(MobKind::Human, {0, 60, 0}, "Ann", 7);
    add(MobKind::Human, {2, 60, 0}, "Bob");
    draws = {0, 5};  // 5 % 5 == 0: the founding roll succeeds
    tick(0.016f);
    // Waits for the announcement and not for the reply, because the announcement is put in front
    // of the reply and so is the line that ends up first.
    ASSERT_TRUE(until(a, "[A new guild forms: 'The Ann Pact'!]"));
    const std::vector<std::string>& la = npc(a).dialogueLines;
    // Seven old lines and the reply are cut back to seven, then the announcement goes on top
    // without another cut, which makes eight.
    ASSERT_EQ(la.size(), 8u);
    EXPECT_EQ(la[1], HERO_REPLY);
    Guild* g = GuildManager::get().findById("The Ann Pact");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->members.size(), 2u);
    EXPECT_EQ(g->members[0].name, "Ann");
    EXPECT_EQ(g->members[1].name, "Bob");
    EXPECT_TRUE(g->members[1].npc);
    // The founding is worth 30 to A, and the reply's own +10 and -5 count as well, 35 in all.
    EXPECT_EQ(score("Ann"), 30 + 10 - 5);
    EXPECT_EQ(score("Bob"), 20 + 20);  // the invite's own 20, then the founding's
}

TEST_F(Gossip, ARefusedFoundingAnnouncesNothing) {
    startOnline();
    server->setDefault(FakeModelServer::Answer::reply(HERO_REPLY));
    const std::string name = "Bartholomew the Long";  // "The ... Pact" is 29 bytes
    const NpcId a = add(MobKind::Human, {0, 60, 0}, name, 7);
    add(MobKind::Human, {2, 60, 0}, "Bob");
    // The roll itself wins, as 0 % 5 is 0. It is the guild registry that turns the name down, and
    // then there is no guild, no announcement and no founding score. Only the 5 for the reply's
    // words remains.
    draws = {0, 0};
    tick(0.016f);
    ASSERT_TRUE(until(a, HERO_REPLY));
    for (int k = 0; k < 3; ++k) drainPendingCallbacks();
    EXPECT_EQ(npc(a).dialogueLines.size(), 7u);
    EXPECT_TRUE(GuildManager::get().guilds.empty());
    EXPECT_EQ(score(name), 5);
    EXPECT_EQ(score("Bob"), 0);
}

TEST_F(Gossip, AGuildMemberMayPullBIntoItsGuild) {
    startOnline();
    server->setDefault(FakeModelServer::Answer::reply("Join our league, friend"));
    // createGuild answers with an error text, and an empty one means success. Ann has to be in a
    // guild beforehand, since that turns the faction roll from founding into inviting.
    ASSERT_EQ(GuildManager::get().createGuild("Ann", "Smiths", glm::vec3(1.0f, 0.8f, 0.0f)), "");
    const NpcId a = add(MobKind::Human, {0, 60, 0}, "Ann");
    const NpcId b = add(MobKind::Human, {2, 60, 0}, "Bob");
    draws = {0, 3};  // 3 % 3 == 0: the invitation roll succeeds
    tick(0.016f);
    ASSERT_TRUE(until(a, "Join our league, friend"));
    EXPECT_TRUE(GuildManager::get().findById("Smiths")->hasMember("Bob"));
    // The invitation brings 20 by itself and the gossip adds 15. The reply holds no word of fame,
    // so nothing else is mixed in.
    EXPECT_EQ(score("Bob"), 20 + 15);
    EXPECT_EQ(npc(a).dialogueLines.size(), 1u);  // no announcement for an invitation
    EXPECT_EQ(npc(b).dialogueLines.size(), 1u);
    // B is in a guild now: the next faction talk draws no roll.
    const int before = drawn;
    // Puts the timer at 0 so the next tick starts an exchange at once instead of counting down the
    // last one's time.
    resetGossip();
    draws = {0};
    tick(0.016f);
    ASSERT_TRUE(drainUntil([&] { return npc(a).dialogueLines.size() == 2; }));
    // A second draw would return 1 and lose the roll without a trace in the guild, so the number
    // of draws is what shows that no roll was made.
    EXPECT_EQ(drawn, before + 1);  // the timer's draw only
}

TEST_F(Gossip, AFailedExchangeIsStoredAsAStockLineAndEndsGossip) {
    startOnline();
    server->setDefault(FakeModelServer::Answer::drop());
    const NpcId a = add(MobKind::Human, {0, 60, 0}, "Ann");
    const NpcId b = add(MobKind::Human, {2, 60, 0}, "Bob");
    tick(0.016f);
    ASSERT_TRUE(drainUntil([&] { return !npc(a).dialogueLines.empty(); }));
    // The stock line is treated like a real reply: A says it and B quotes it.
    EXPECT_TRUE(among(GREETINGS, npc(a).dialogueLines.front())) << npc(a).dialogueLines.front();
    EXPECT_EQ(npc(b).dialogueLines.front(), "Ann said: \"" + npc(a).dialogueLines.front() + "\"");
    // The client gave the server up: the timer stands from now on.
    resetGossip();
    // With the timer at 0 the next tick would normally try again. It neither asks nor draws a new
    // time while the client is unavailable, so the timer stays at 0.
    for (int i = 0; i < 5; ++i) tick(1.0f);
    EXPECT_FLOAT_EQ(g_gossipTimer, 0.0f);
    EXPECT_EQ(server->generateCount(), 1);
}

TEST_F(Gossip, OfflineThereIsNoGossipAndTheTimerStands) {
    start(deadPort());
    const NpcId a = add(MobKind::Human, {0, 60, 0}, "Ann");
    add(MobKind::Human, {2, 60, 0}, "Bob");
    // Twenty seconds is longer than the longest wait of 19 s, so a timer that still ran would have
    // started an exchange by now.
    for (int i = 0; i < 20; ++i) {
        tick(1.0f);
        drainPendingCallbacks();
    }
    EXPECT_FLOAT_EQ(g_gossipTimer, 0.0f);
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(npc(a).dialogueLines.empty());
}

TEST_F(Gossip, ASpeakerRemovedBeforeTheReplyIsNotWritten) {
    startOnline();
    server->setDefault(FakeModelServer::Answer::reply(HERO_REPLY));
    for (int gone = 0; gone < 2; ++gone) {
        SCOPED_TRACE(gone == 0 ? "A gone" : "B gone");
        npcs.removeIf([](const NPC&) { return true; });
        // The rounds share their names, so the guilds and scores of the first must not reach the
        // second.
        clearStores();
        resetGossip();
        const NpcId a = add(MobKind::Human, {0, 60, 0}, "Ann");
        const NpcId b = add(MobKind::Human, {2, 60, 0}, "Bob");
        // A third NPC, so the list is reallocated and moved by the removal.
        const NpcId c = add(MobKind::Sheep, {40, 60, 0}, "Woolly");
        // The 5 would win the founding roll, so the empty guild list at the end shows that no
        // founding happens without both speakers, not that the roll was lost.
        draws = {0, 5};
        tick(0.016f);
        // The reply is handed over only while callbacks are drained, so a removal here comes
        // before it however fast the server answers.
        ASSERT_TRUE(npcs.remove(gone == 0 ? a : b));
        // Sixty new NPCs fill the list again. A speaker remembered by position or by address would
        // now lead to somebody else, while an id that is gone finds nobody.
        for (int i = 0; i < 60; ++i) add(MobKind::Bunny, {90, 60, float(i)}, "");
        const NpcId left = gone == 0 ? b : a;
        ASSERT_TRUE(drainUntil([&] { return !npc(left).dialogueLines.empty(); }));
        for (int k = 0; k < 3; ++k) drainPendingCallbacks();
        EXPECT_TRUE(npc(c).dialogueLines.empty());
        if (gone == 0) {
            // B still quotes Ann by name, so the name must have been kept from the moment of
            // asking and not looked up when the reply came.
            EXPECT_EQ(npc(b).dialogueLines.front(), "Ann said: \"" + HERO_REPLY + "\"");
            EXPECT_EQ(score("Ann"), 0);  // nothing of what A said counts without A
        } else {
            EXPECT_EQ(npc(a).dialogueLines.front(), HERO_REPLY);
            // The other way round, A's line and its +10 and -5 count in full although the listener
            // is gone.
            EXPECT_EQ(score("Ann"), 5);
        }
        EXPECT_TRUE(GuildManager::get().guilds.empty());  // no founding with a speaker gone
    }
}

}  // namespace
