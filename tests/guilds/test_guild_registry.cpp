// Founding, invitations, the colony summary and the colony step.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "guilds/guild_registry.h"
#include "guilds/reputation.h"

namespace {
// Drives the GuildManager singleton directly through founding, invitations and the colony step,
// and checks the fields each call leaves on the guilds. The manager's random source and level-up
// handler are replaced by hooks on the fixture, so every draw is scripted and every level-up
// recorded. A test founds its guilds, overwrites the fields it cares about, queues the draws it
// expects, and advances the clock by one full step. The manager and the reputation table are
// shared by the whole process, so they are reset before and after each test.
const glm::vec3 GOLD{1.0f, 0.8f, 0.0f};

struct Registry : ::testing::Test {
    GuildManager& gm = GuildManager::get();
    std::deque<int> draws;  // the colony step's random draws, in order
    std::vector<std::tuple<std::string, int, glm::vec3>> levelUps;

    void SetUp() override {
        reset();
        // A draw that no test queued fails the test but still returns 1, a value that neither
        // grows a guild nor starts a meddling event, so the step can finish.
        gm.random = [this] {
            if (draws.empty()) {
                ADD_FAILURE() << "an unexpected random draw";
                return 1;
            }
            const int d = draws.front();
            draws.pop_front();
            return d;
        };
        gm.onGuildLevelUp = [this](const std::string& id, int level, glm::vec3 at) {
            levelUps.emplace_back(id, level, at);
        };
    }
    void TearDown() override {
        // Leftover draws mean the step drew fewer times than the test planned, so draws are
        // checked in both directions.
        EXPECT_TRUE(draws.empty()) << draws.size() << " draws left over";
        reset();
    }
    void reset() {
        gm.guilds.clear();
        gm.playerSide.clear();
        gm.random = guildRand;
        // A fresh manager supplies the default handler. Without this the singleton would keep a
        // lambda holding a pointer to a destroyed fixture.
        gm.onGuildLevelUp = GuildManager{}.onGuildLevelUp;
        Reputation::get().entries.clear();
    }
    Guild& found(const std::string& leader, const std::string& name) {
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_EQ(gm.createGuild(leader, name, GOLD), "");
        return *gm.findById(name);
    }
    // One colony step of every guild whose clock is at 0.
    void step() { gm.tickColony(COLONY_STEP_SECONDS); }
};
}  // namespace

// The rows share one registry and run in order: later rows are refused because of the guilds that
// earlier rows founded.
TEST_F(Registry, FoundingTable) {
    const std::string tooLong = "Name must be 1-24 chars";
    const std::string badChars = "Name cannot hold \" \\ { } [ ] | or control characters";
    std::string twoByte13, twoByte12;
    // The limit counts bytes, not letters: 13 two-byte letters make 26 bytes and are refused,
    // while 12 make exactly 24 and pass.
    for (int i = 0; i < 13; ++i) twoByte13 += "é";
    for (int i = 0; i < 12; ++i) twoByte12 += "é";
    struct Case {
        std::string leader, name, answer;
    } cases[] = {
        {"p1", "ABCDEFGHIJKLMNOPQRSTUVWX", ""},  // 24 bytes
        {"p2", "ABCDEFGHIJKLMNOPQRSTUVWXY", tooLong},
        {"p2", "", tooLong},
        {"p2", twoByte13, tooLong},
        {"p2", twoByte12, ""},
        // Length, then membership, then the name: p1 is in a guild already.
        {"p1", "ABCDEFGHIJKLMNOPQRSTUVWX", "Already in a guild"},
        {"p3", "ABCDEFGHIJKLMNOPQRSTUVWX", "Name taken"},
        {"p3", "Oak", ""},
        {"p4", "oak", ""},
        {"p5", "Oak", "Name taken"},
        {"p5", "The Grey Pact", ""},
        {"p6", "Bad\"Name", badChars},
        {"p6", "Bad\\Name", badChars},
        {"p6", "Bad{Name", badChars},
        {"p6", "Bad}Name", badChars},
        {"p6", "Bad[Name", badChars},
        {"p6", "Bad]Name", badChars},
        {"p6", "Bad|Name", badChars},
        {"p6", "Bad\nName", badChars},
        {"p6", std::string("Bad\x01Name"), badChars},
        {"p6", "Bad\x7fName", badChars},
        {"p6", "x\"xxxxxxxxxxxxxxxxxxxxxxxx", tooLong},  // 26 bytes: the length first
    };
    for (const Case& c : cases) EXPECT_EQ(gm.createGuild(c.leader, c.name, GOLD), c.answer) << c.name;
    // Only the five rows with an empty answer founded a guild. "Oak" and "oak" are two of them,
    // since names compare exactly.
    ASSERT_EQ(gm.guilds.size(), 5u);
    const Guild& oak = *gm.findById("Oak");
    EXPECT_EQ(oak.name, "Oak");
    EXPECT_EQ(oak.leader, "p3");
    ASSERT_EQ(oak.members.size(), 1u);
    EXPECT_EQ(oak.members[0].name, "p3");
    EXPECT_FALSE(oak.members[0].npc);
    EXPECT_EQ(oak.members[0].rank, 3);
    EXPECT_EQ(oak.level, 1);
    EXPECT_EQ(oak.population, 5);
    EXPECT_EQ(gm.findById("oak")->leader, "p4");

    // An NPC member's name blocks a founder of that name.
    ASSERT_EQ(gm.invite("Oak", "p3", "Ned"), "");
    EXPECT_EQ(gm.createGuild("Ned", "Neds", GOLD), "Already in a guild");
    EXPECT_EQ(gm.guilds.size(), 5u);
}

TEST_F(Registry, InvitationTable) {
    found("Ann", "Oak");
    found("Eve", "Elm");
    // n1 starts with a score, so the test can tell adding 20 from setting 20.
    Reputation::get().entries["n1"].score = 10;
    struct Case {
        const char* guild;
        const char* inviter;
        const char* invitee;
        int rank;
        const char* answer;
    } cases[] = {
        {"Pine", "Ann", "x", 0, "Guild not found"},
        {"Oak", "stranger", "x", 0, "Need officer rank to invite"},
        {"Oak", "Ann", "n1", 0, ""},
        {"Oak", "n1", "x", 0, "Need officer rank to invite"},  // rank 0
        {"Oak", "Ann", "r1", 1, ""},
        {"Oak", "r1", "x", 0, "Need officer rank to invite"},  // rank 1
        {"Oak", "Ann", "r2", 2, ""},
        {"Oak", "r2", "n3", 0, ""},                            // rank 2 may invite
        {"Oak", "Ann", "n1", 0, "Already a member"},
        {"Elm", "Eve", "n1", 0, ""},                           // another guild's member
        {"Elm", "Ann", "x", 0, "Need officer rank to invite"}, // the founder of another guild
    };
    // Order matters here too: n1, r1 and r2 must have joined Oak before their own attempts to
    // invite are tried.
    for (const Case& c : cases)
        EXPECT_EQ(gm.invite(c.guild, c.inviter, c.invitee, true, c.rank), c.answer)
            << c.guild << " " << c.inviter << " " << c.invitee;
    const Guild& oak = *gm.findById("Oak");
    // Ann, n1, r1, r2 and n3; the refused rows added nobody.
    ASSERT_EQ(oak.members.size(), 5u);
    EXPECT_EQ(oak.members[1].name, "n1");
    EXPECT_TRUE(oak.members[1].npc);
    EXPECT_EQ(oak.members[1].rank, 0);
    EXPECT_EQ(gm.findById("Elm")->members.size(), 2u);
    EXPECT_EQ(gm.findByMember("n1"), gm.findById("Oak"));  // the first in registry order
    // Each invitation raised the invitee by 20; refused ones did nothing.
    const auto& rep = Reputation::get().entries;
    EXPECT_EQ(rep.at("n1").score, 10 + 20 + 20);
    EXPECT_EQ(rep.at("n3").score, 20);
    EXPECT_EQ(rep.count("x"), 0u);
}

TEST_F(Registry, FamineAndTheColonyClock) {
    Guild& g = found("Ann", "Oak");
    // Five people need 5 food and only 3 is there: the store stops at 0 and one person is lost.
    g.food = 3;
    g.population = 5;
    gm.tickColony(119.0f);  // not yet
    EXPECT_EQ(g.food, 3);
    // 119 + 1 reaches the 120 seconds of a step, and the timer goes back to 0.
    gm.tickColony(1.0f);
    EXPECT_EQ(g.food, 0);
    EXPECT_EQ(g.population, 4);
    EXPECT_FLOAT_EQ(g.colonyTimer, 0.0f);
    // Hunger does not take the last inhabitant.
    g.population = 1;
    gm.tickColony(1000.0f);  // a long frame: one step, the rest kept
    EXPECT_EQ(g.population, 1);
    EXPECT_EQ(g.food, 0);
    // 1000 - 120 = 880: a single call runs at most one step and carries the remainder over.
    EXPECT_FLOAT_EQ(g.colonyTimer, 880.0f);
}

TEST_F(Registry, LevelsRiseByInfluenceAndStopAtTen) {
    Guild& g = found("Ann", "Oak");
    ASSERT_EQ(gm.invite("Oak", "Ann", "b"), "");
    ASSERT_EQ(gm.invite("Oak", "Ann", "c"), "");
    g.villageCenter = {12.0f, 70.0f, -4.0f};
    g.food = 0;  // no growth, so no draws
    // Each of the three members brings 1 influence a step, so 33 steps give 99, just too little
    // for level 2.
    for (int i = 1; i <= 33; ++i) step();
    EXPECT_FLOAT_EQ(g.influence, 99.0f);
    EXPECT_EQ(g.level, 1);
    EXPECT_TRUE(levelUps.empty());
    // A nonzero xp shows that rising a level clears it. The next step brings the influence to 102.
    g.xp = 40;
    step();
    EXPECT_EQ(g.level, 2);
    EXPECT_EQ(g.xp, 0);
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_EQ(std::get<0>(levelUps[0]), "Oak");
    EXPECT_EQ(std::get<1>(levelUps[0]), 2);
    EXPECT_EQ(std::get<2>(levelUps[0]), glm::vec3(12.0f, 70.0f, -4.0f));

    // One level a step, however far the influence runs ahead, and none past 10.
    g.level = 8;
    g.influence = 5000.0f;
    step();
    EXPECT_EQ(g.level, 9);
    step();
    EXPECT_EQ(g.level, 10);
    step();
    EXPECT_EQ(g.level, 10);
    // The rises to 2, 9 and 10; the step taken at level 10 calls no handler.
    EXPECT_EQ(levelUps.size(), 3u);
}

TEST_F(Registry, WealthBuysHousingUpToFifty) {
    Guild& g = found("Ann", "Oak");
    // With no food there is no income either, so the wealth checked below changes only by what
    // housing costs.
    g.food = 0;
    g.wealth = 201;
    g.populationCap = 45;
    step();
    // 100 wealth buys 5 places: 201 becomes 101 and the cap goes from 45 to 50.
    EXPECT_EQ(g.wealth, 101);
    EXPECT_EQ(g.populationCap, 50);
    EXPECT_EQ(g.housing, 50);
    g.wealth = 301;
    g.influence = 0.0f;
    step();
    // At 50 nothing is bought, so the wealth stays whole.
    EXPECT_EQ(g.wealth, 301);
    EXPECT_EQ(g.populationCap, 50);
}

TEST_F(Registry, WarPressureStopsIncomeAndGrowthButNotEatingOrMembers) {
    for (bool pressed : {false, true}) {
        // Ann would otherwise still be in the first pass's guild and could not found again.
        gm.guilds.clear();
        Guild& g = found("Ann", "Oak");
        g.warPressure = pressed;
        g.influence = 50.0f;
        g.food = 100;
        // A draw of 0 grows the guild. Under pressure the queue stays empty, so any draw would
        // fail the test.
        if (!pressed) draws = {0};  // growth is drawn only without pressure
        step();
        EXPECT_EQ(g.food, 95) << pressed;
        EXPECT_EQ(g.wealth, pressed ? 100 : 105) << pressed;
        EXPECT_EQ(g.population, pressed ? 5 : 6) << pressed;
        // The influence falls by 4 net under pressure and rises by 1 without it.
        EXPECT_FLOAT_EQ(g.influence, pressed ? 46.0f : 51.0f) << pressed;
    }
}

TEST_F(Registry, GrowthIsOneDrawInThree) {
    Guild& g = found("Ann", "Oak");
    g.food = 1000;
    // Only a multiple of 3 grows the guild: 1 and 2 leave it at 5, and 3 makes it 6.
    draws = {1, 2, 3};
    step();
    step();
    EXPECT_EQ(g.population, 5);
    step();
    EXPECT_EQ(g.population, 6);
    g.population = g.populationCap;  // full: nothing drawn
    step();
    EXPECT_EQ(g.population, 10);
}

TEST_F(Registry, FoodOwedIsTakenOnce) {
    Guild& g = found("Ann", "Oak");
    g.food = 20;
    g.foodOwed = 7;
    step();
    // 20 - 5 eaten - 7 owed = 8. The debt is then cleared, so the next step takes only the 5
    // eaten.
    EXPECT_EQ(g.food, 8);
    EXPECT_EQ(g.foodOwed, 0);
    step();
    EXPECT_EQ(g.food, 3);
    g.foodOwed = 50;  // never below 0
    step();
    EXPECT_EQ(g.food, 0);
}

TEST_F(Registry, EmpireBonusAndSummarySuffix) {
    Guild& g = found("Ann", "Oak");
    g.food = 0;
    g.empire = true;
    // One draw for each step: 0 brings the bonus, 1 + 20 = 21, and 7 brings none, leaving the
    // usual 1.
    draws = {0, 7};
    step();
    EXPECT_FLOAT_EQ(g.influence, 21.0f);
    step();
    EXPECT_FLOAT_EQ(g.influence, 22.0f);
    g.population = 3;
    g.populationCap = 15;
    g.wealth = -4;
    g.food = 9;
    EXPECT_EQ(gm.colonySummary("Oak"), "Oak: pop=3/15 wealth=-4 food=9 influence=22 [BAGUETTE EMPIRE]");
    g.empire = false;
    EXPECT_EQ(gm.colonySummary("Oak"), "Oak: pop=3/15 wealth=-4 food=9 influence=22");
    EXPECT_EQ(gm.colonySummary("oak"), "Guild not found.");
    // A name from elsewhere (the guild file) may be long: the line stops at 255.
    g.name = std::string(300, 'n');
    // The lookup goes by id, so "Oak" still finds the guild after its name was changed.
    EXPECT_EQ(gm.colonySummary("Oak"), std::string(255, 'n'));
}

// The first draw decides whether anything happens: 0, 20 and 40 start an event, 1 does not. The
// second, modulo 4, picks the outcome. The target is an index into gm.guilds, so 1 is Elm and 5 is
// nobody.
TEST_F(Registry, MeddlingOutcomes) {
    struct Case {
        const char* what;
        int target;
        std::deque<int> draws;
    } cases[] = {
        {"no event", 1, {1}},
        {"food smuggled", 1, {0, 4}},
        {"stores raided", 1, {20, 5}},
        {"found out", 1, {40, 6}},
        {"an empire", 1, {0, 7}},
        {"food, no target", 5, {0, 0}},
        {"raid, no target", 5, {0, 1}},
        {"found out, no target", 5, {0, 2}},
        {"empire, no target", 5, {0, 3}},
    };
    for (const Case& c : cases) {
        gm.guilds.clear();
        Guild& a = found("Ann", "Oak");
        Guild& b = found("Bo", "Elm");
        // Fetched by index after both foundings, so nothing relies on a reference taken before the
        // second one.
        Guild* pa = &gm.guilds[0];
        (void)a;
        (void)b;
        pa->meddling = true;
        pa->meddleTarget = c.target;
        pa->food = 12;  // eats 5, too little to grow: no growth draw
        pa->influence = 30.0f;
        gm.guilds[1].colonyTimer = -1.0e6f;  // the target takes no step of its own
        gm.guilds[1].wealth = 20;
        draws = c.draws;
        step();
        const Guild& A = gm.guilds[0];
        const Guild& B = gm.guilds[1];
        // The outcome expected from the script, for example 6 % 4 = 2 for being found out; -1
        // stands for no event.
        const int outcome = c.draws.size() == 2 ? c.draws[1] % 4 : -1;
        const bool hit = c.target == 1;
        EXPECT_EQ(B.food, outcome == 0 && hit ? 55 : 50) << c.what;
        // 12 - 5 eaten = 7, and smuggling moves 5 of that to the target.
        EXPECT_EQ(A.food, outcome == 0 && hit ? 2 : 7) << c.what;
        // A raid takes up to 30, so a rival with 20 is left with 0.
        EXPECT_EQ(B.wealth, outcome == 1 && hit ? 0 : 20) << c.what;
        EXPECT_EQ(B.empire, outcome == 3 && hit) << c.what;
        // Being found out costs 10 with or without a target: 30 + 1 - 10 = 21.
        EXPECT_FLOAT_EQ(A.influence, outcome == 2 ? 21.0f : 31.0f) << c.what;
        EXPECT_EQ(A.meddling, outcome != 2) << c.what;
        // Being found out also ends the meddling and forgets the target.
        EXPECT_EQ(A.meddleTarget, outcome == 2 ? -1 : c.target) << c.what;
        EXPECT_TRUE(draws.empty()) << c.what;
    }
    // A raid takes 30 from a richer rival.
    gm.guilds.clear();
    found("Ann", "Oak");
    found("Bo", "Elm");
    gm.guilds[0].meddling = true;
    gm.guilds[0].meddleTarget = 1;
    // An empty store rules out a growth draw, so both queued draws go to the meddling.
    gm.guilds[0].food = 0;
    gm.guilds[1].colonyTimer = -1.0e6f;
    draws = {0, 1};
    step();
    EXPECT_EQ(gm.guilds[1].wealth, 70);
}
