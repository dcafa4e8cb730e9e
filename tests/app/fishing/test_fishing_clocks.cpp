// The frame's fishing and exploration clocks.
#include "app/exploration/fishing_clocks.h"
#include "app/creatures/creatures_pass_views.h"
#include "npc/combat/combat_state.h"
#include "app/fishing/fishing_fixture.h"

namespace {

// The tests push the fishing, contest, tournament and exploration clocks forward by chosen amounts
// of time and check the state, the notices and the packets at each limit. The game is joined
// before each test, since the senders need a server to send to. Most tests set the global fishing
// state directly and call one clock function, often through run(), which repeats it in equal
// steps. The last test calls the step that drives several of them together, where the order of the
// clocks decides the order of the notices.
struct FishingClocks : FishingGame {
    void SetUp() override {
        FishingGame::SetUp();
        resetExplorationClock();
        join();
    }
    void run(void (*step)(float), float seconds, float dt) {
        // The small margin stops rounding in the sum from adding a step: 3.5 seconds in steps of
        // 0.5 makes exactly seven calls.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) step(dt);
    }
};

TEST_F(FishingClocks, BiteAtWaitTimeEscapesAfterEightMoreSecondsEachSentOnce) {
    g_fishState = 2;
    g_fishWaitTime = 4.0f;
    g_bobberPos = glm::vec3(1.5f, 64.08f, 2.5f);
    run(updateFishBite, 3.5f, 0.5f);
    EXPECT_FALSE(g_fishBite);
    updateFishBite(0.5f);  // 4.0
    EXPECT_TRUE(g_fishBite);
    EXPECT_EQ(firstNotice(), "Fish on the line! Right-click to reel in!");
    // Halves add up without rounding, so the timer stands at exactly 12.0, the wait of 4 plus 8.
    // The fish escapes only beyond that, which the next quarter second brings.
    run(updateFishBite, 8.0f, 0.5f);  // 12.0: not past it yet
    EXPECT_EQ(g_fishState, 2);
    EXPECT_TRUE(g_fishBite);
    updateFishBite(0.25f);
    EXPECT_EQ(g_fishState, 0);
    EXPECT_FALSE(g_fishBite);
    EXPECT_EQ(g_fishTimer, 0.0f);
    EXPECT_EQ(firstNotice(), "The fish got away...");
    // Twenty idle seconds would be long enough for another bite and escape if the clock still ran
    // with the line in.
    run(updateFishBite, 20.0f, 0.5f);  // idle: nothing more
    EXPECT_EQ(fishingEvents(), (std::vector<int>{FISH_BITE, FISH_ESCAPED}));
    const auto events = sentOfType(PKT_FISHING_EVENT);
    EXPECT_EQ(events[0].bytes, bytes(encodeFishingEvent(7, FISH_BITE, 1.5f, 64.08f, 2.5f)));
    EXPECT_EQ(splashes.size(), 1u);
}

TEST_F(FishingClocks, ContestWarnsOnceAndKeepsTheBest) {
    g_fishContest.active = true;
    // The step of 0.03 takes the clock from 10.02 to 9.99, just across the ten-second mark.
    g_fishContest.secondsLeft = 10.02f;
    g_fishContest.caught = 3;
    g_fishContest.best = 5;
    updateFishContest(0.03f);
    EXPECT_EQ(notices(), (std::vector<std::string>{"10 seconds left in contest!"}));
    run(updateFishContest, 9.0f, 0.5f);
    EXPECT_EQ(g_questNotifs.size(), 1u);
    // About 0.99 seconds are left, so this overshoots the end; the remainder must read zero and
    // not a negative time.
    run(updateFishContest, 2.0f, 0.5f);
    EXPECT_FALSE(g_fishContest.active);
    EXPECT_EQ(g_fishContest.secondsLeft, 0.0f);
    // Three fish do not beat the earlier best of five, so the best stays.
    EXPECT_EQ(g_fishContest.best, 5);
    EXPECT_EQ(notices(), (std::vector<std::string>{"Contest over! You caught 3 fish! (Best: 5)",
                                                   "10 seconds left in contest!"}));
    // A better run raises the best.
    g_fishContest = FishContest{true, 1.0f, 7, 5, {}};
    // The step uses up exactly the second that is left, so reaching zero already ends the contest.
    updateFishContest(1.0f);
    EXPECT_EQ(g_fishContest.best, 7);
}

TEST_F(FishingClocks, TournamentEndNamesTheWinnerTiesToTheFirstName) {
    g_tournament.active = true;
    g_tournament.secondsLeft = 1.0f;
    g_tournament.submit("Zed", {"Zed", "Tuna", 90.0f});
    g_tournament.submit("Bob", {"Bob", "Bass", 120.5f});
    // Bob sent the same size first, so a win for Amy shows that the tie goes by name and not by
    // time of entry.
    g_tournament.submit("Amy", {"Amy", "Swordfish", 120.5f});
    updateTournament(0.5f);
    EXPECT_TRUE(g_tournament.active);
    updateTournament(0.5f);
    EXPECT_FALSE(g_tournament.active);
    EXPECT_EQ(g_tournament.winnerName, "Amy");
    EXPECT_EQ(g_tournament.winnerSpecies, "Swordfish");
    EXPECT_EQ(firstNotice(), "Tournament over! Winner: Amy caught 120.5 cm Swordfish!");
    updateTournament(1.0f);  // announced once
    EXPECT_EQ(g_questNotifs.size(), 1u);
    // Even in a joined game, ending the tournament sends no packet from here.
    EXPECT_TRUE(sent.empty());

    g_questNotifs.clear();
    g_tournament = FishingTournament{};
    g_tournament.active = true;
    g_tournament.secondsLeft = 0.1f;
    updateTournament(0.2f);
    EXPECT_EQ(notices(), (std::vector<std::string>{"Tournament ended — no catches!"}));
}

TEST_F(FishingClocks, ExplorationSubmitsEveryFiveSecondsUntilListed) {
    struct Case {
        float x, z;
        float listed;  // -1: no record
        int submits;   // over 16 s in 0.5 s frames
    } cases[] = {
        {40.0f, 0.0f, -1.0f, 0},
        {36.0f, 48.0f, -1.0f, 4},  // 60 blocks: at 0, 5, 10 and 15 s
        {60.0f, 0.0f, 59.0f, 4},
        {60.0f, 0.0f, 60.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        sent.clear();
        resetExplorationClock();
        g_leaderboard = Leaderboard{};
        // A longer record held by someone else must not stop the submissions; only the player's
        // own entry counts.
        g_leaderboard.explorers.push_back({"Someone", 500.0f});
        if (c.listed >= 0.0f) g_leaderboard.explorers.push_back({"Player", c.listed});
        camera.position = glm::vec3(c.x, 61.0f, c.z);
        // The first step submits at once and the next ones follow five seconds apart. A listed 59
        // is still beaten by 60, while an equal 60 is not.
        run(checkExplorationRecord, 16.0f, 0.5f);
        const auto submits = sentOfType(PKT_LEADERBOARD_SUBMIT);
        ASSERT_EQ(static_cast<int>(submits.size()), c.submits);
        // The distance is measured on the ground plane: 36 and 48 give 60, and the height of 61
        // plays no part.
        for (const Sent& s : submits) EXPECT_EQ(s.bytes, encodeLeaderboardSubmit(1, 60.0f, "Player", ""));
    }
    // Once the host's answer lists the player, the submissions stop.
    sent.clear();
    resetExplorationClock();
    g_leaderboard = Leaderboard{};
    // The camera is still 60 blocks out from the last case, so this first step sends the one
    // submission counted below.
    checkExplorationRecord(0.5f);
    g_leaderboard.explorers.push_back({"Player", 60.0f});
    run(checkExplorationRecord, 16.0f, 0.5f);
    EXPECT_EQ(sentOfType(PKT_LEADERBOARD_SUBMIT).size(), 1u);
}

TEST_F(FishingClocks, InstalledStepRunsTheClocks) {
    g_fishState = 2;
    g_fishWaitTime = 3.0f;
    // One step of 3 seconds takes this from 10.5 to 7.5, past the warning, and also completes the
    // wait for the bite.
    g_fishContest = FishContest{true, 10.5f, 0, 0, {}};
    // The territory rules run in the same step.
    World::ObeliskData owned;
    owned.ownerGuildId = "g2";
    world.setObelisk(glm::ivec3(glm::floor(camera.position)) + glm::ivec3(10, 0, 0), owned);
    // Cleared first, so that a true value afterwards can only come from the step finding the
    // foreign guild's obelisk ten blocks away.
    g_pvpTerritory = false;
    stepExplorationAndTerritoryRules(3.0f);
    EXPECT_TRUE(g_pvpTerritory);
    EXPECT_TRUE(g_fishBite);
    // The bite is shown after the contest's warning, so it is the newest.
    EXPECT_EQ(notices(), (std::vector<std::string>{"Fish on the line! Right-click to reel in!",
                                                   "10 seconds left in contest!"}));
    // The bobber is drawn while it waits, and not once the line is in.
    FishingLineView line;
    ASSERT_TRUE(fishingLineView(line));
    EXPECT_TRUE(line.bite);
    g_fishState = 0;
    EXPECT_FALSE(fishingLineView(line));
}

}  // namespace
