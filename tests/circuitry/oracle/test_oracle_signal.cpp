// The oracle's signal, its scrambling and its answers.
#include <cstdlib>

#include "circuitry/oracle/oracle_fixture.h"

namespace {

using Answer = FakeModelServer::Answer;
// Far enough from the bottom and top of the world that the scan's 6 layers either way are not cut.
const glm::ivec3 T{0, 60, 0};

float signalAt(glm::ivec3 p) { return computeOracleSignal(p.x, p.y, p.z); }

TEST_F(OracleTest, SignalTable) {
    struct Row {
        const char* what;
        std::vector<std::pair<glm::ivec3, BlockType>> blocks;
        glm::ivec3 terminal;
        float expected;
    };
    auto racks = [](int n) {
        std::vector<std::pair<glm::ivec3, BlockType>> v;
        for (int i = 0; i < n; ++i) v.push_back({T + glm::ivec3(i + 1, 0, 0), B_SERVER_RACK});
        return v;
    };
    // The base is 0.4, each rack adds 0.1 and each uplink 0.3: five racks give 0.9, two uplinks
    // 1.0. Blocks count up to 12 away in x and z and up to 6 in y, limits included. Near the
    // world's floor or top the scan still counts the layers that exist.
    const Row rows[] = {
        {"nothing around", {}, T, 0.4f},
        {"one rack", racks(1), T, 0.5f},
        {"five racks", racks(5), T, 0.9f},
        {"six racks", racks(6), T, 1.0f},
        {"two uplinks",
         {{T + glm::ivec3(0, 0, 2), B_SATELLITE_UPLINK}, {T + glm::ivec3(0, 0, -2), B_SATELLITE_UPLINK}},
         T,
         1.0f},
        {"one uplink and the terminal itself", {{T + glm::ivec3(1, 0, 1), B_SATELLITE_UPLINK}, {T, B_ORACLE_TERMINAL}}, T, 0.7f},
        {"a rack 12 away in x", {{T + glm::ivec3(12, 0, 0), B_SERVER_RACK}}, T, 0.5f},
        {"a rack 12 away in -z", {{T + glm::ivec3(0, 0, -12), B_SERVER_RACK}}, T, 0.5f},
        {"a rack 6 above", {{T + glm::ivec3(0, 6, 0), B_SERVER_RACK}}, T, 0.5f},
        {"a rack 6 below", {{T + glm::ivec3(0, -6, 0), B_SERVER_RACK}}, T, 0.5f},
        {"a rack 13 away in -x", {{T + glm::ivec3(-13, 0, 0), B_SERVER_RACK}}, T, 0.4f},
        {"a rack 13 away in z", {{T + glm::ivec3(0, 0, 13), B_SERVER_RACK}}, T, 0.4f},
        {"a rack 7 above", {{T + glm::ivec3(0, 7, 0), B_SERVER_RACK}}, T, 0.4f},
        {"a rack 7 below", {{T + glm::ivec3(0, -7, 0), B_SERVER_RACK}}, T, 0.4f},
        {"terminal at y 2, rack on layer 0", {{{0, 0, 0}, B_SERVER_RACK}}, {0, 2, 0}, 0.5f},
        {"terminal at y 2, rack on layer 8", {{{0, 8, 0}, B_SERVER_RACK}}, {0, 2, 0}, 0.5f},
        {"terminal at y 2, rack on layer 9", {{{0, 9, 0}, B_SERVER_RACK}}, {0, 2, 0}, 0.4f},
        {"terminal at y 253, rack on layer 255", {{{0, 255, 0}, B_SERVER_RACK}}, {0, 253, 0}, 0.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const auto& [p, b] : r.blocks) poke(world, p.x, p.y, p.z, b);
        EXPECT_FLOAT_EQ(signalAt(r.terminal), r.expected);
        // Taken away again, or the next row would count these blocks as well.
        for (const auto& [p, b] : r.blocks) poke(world, p.x, p.y, p.z, B_AIR);
    }
    // The value without a world is 0.5, not the 0.4 of an empty one.
    g_world = nullptr;
    EXPECT_FLOAT_EQ(signalAt(T), 0.5f) << "no world";
}

TEST_F(OracleTest, GarbleKeepsFullSignalTextsAndCutsVeryWeakOnes) {
    const std::string text = "The stars align for one who seeks.\nYour path leads through shadow and flame.";
    for (float s : {0.9f, 1.0f}) EXPECT_EQ(garbleText(text, s), text);
    EXPECT_EQ(draws.drawn, 0) << "a full signal draws nothing";
    EXPECT_EQ(garbleText("", 0.2f), "");
    EXPECT_EQ(garbleText("", 0.4f), "");

    // 0.2 on 100 bytes: half of them, then "..." (draws of 999 replace nothing).
    draws.queued.assign(200, 999);
    const std::string hundred(100, 'a');
    EXPECT_EQ(garbleText(hundred, 0.2f), std::string(50, 'a') + "...");
}

TEST_F(OracleTest, GarbleReplacesOnlyWhatTheDrawsSayAndNeverBlanks) {
    // p at 0.4 is 0.21: a first draw of r with r mod 1000 below 210 replaces,
    // and the second draw picks the noise character.
    draws.queued = {205, 3, 215, 1999};
    EXPECT_EQ(garbleText("ab \n c", 0.4f), "!b \n c");
    EXPECT_EQ(draws.drawn, 4) << "spaces and newlines draw nothing";

    // Under the real generator about 21 % of the other bytes change.
    setOracleRandom(oracleStdRand);
    // A fixed seed makes the share below repeatable with a given C library.
    std::srand(1234);
    std::string text;
    // Eight of ten bytes are 'x', which is not a noise character, so each replacement shows up as
    // a change.
    for (int i = 0; i < 20000; ++i) text += (i % 10 == 9) ? ' ' : (i % 10 == 4 ? '\n' : 'x');
    const std::string out = garbleText(text, 0.4f);
    ASSERT_EQ(out.size(), text.size());
    int changed = 0, others = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' || text[i] == '\n') {
            EXPECT_EQ(out[i], text[i]);
            continue;
        }
        ++others;
        if (out[i] != text[i]) {
            ++changed;
            EXPECT_NE(std::string(ORACLE_NOISE).find(out[i]), std::string::npos);
        }
    }
    const double share = static_cast<double>(changed) / others;
    // Of 16000 bytes about 3360 should change. Chance moves the share by roughly 0.003, so these
    // bounds leave ample room.
    EXPECT_GT(share, 0.19);
    EXPECT_LT(share, 0.23);
}

TEST_F(OracleTest, FixedTextsHaveTheirLengths) {
    EXPECT_EQ(std::string(ORACLE_PROMPT_HEAD).size(), 133u);
    EXPECT_EQ(std::string(ORACLE_NOISE), "#@%!~*?");
}

TEST_F(OracleTest, OfflineAnswersAreProphecies) {
    start(deadPort());
    ASSERT_FALSE(ai->available.load());
    for (int pick = 0; pick < 5; ++pick) {
        // The draw is reduced modulo the five prophecies: 37 picks number 2.
        draws.queued = {pick + 5 * 7};
        std::string got = "-";
        ai->oracleQueryAsync("Will it rain?", 1.0f, [&](const std::string& r) { got = r; });
        EXPECT_EQ(got, "-") << "delivered at the next drain, not inside the call";
        drainPendingCallbacks();
        EXPECT_EQ(got, ORACLE_FALLBACKS[static_cast<size_t>(pick)]);
    }
    // At 0.4 the prophecy is scrambled: every draw of 0 replaces with '#'.
    std::string got;
    // The one queued draw picks the prophecy. The queue is then empty, so each further pair of
    // draws is 0 and 0: replace, with '#'.
    draws.queued = {2};
    ai->oracleQueryAsync("?", 0.4f, [&](const std::string& r) { got = r; });
    drainPendingCallbacks();
    std::string expected = ORACLE_FALLBACKS[2];
    for (char& c : expected)
        if (c != ' ') c = '#';
    EXPECT_EQ(got, expected);
    EXPECT_EQ(server->generateCount(), 0);
}

TEST_F(OracleTest, OnlineQuestionIsFramedAndFailuresSayTheSignalFaded) {
    startOnline();
    // The last two show that, once online, an empty reply and a lost connection give the failure
    // text and not a prophecy.
    server->script({Answer::reply("Beware the tide."), Answer::reply(""), Answer::drop()});
    std::vector<std::string> got;
    const std::thread::id main = std::this_thread::get_id();
    for (int i = 0; i < 3; ++i)
        ai->oracleQueryAsync("Where is the key?", 1.0f, [&](const std::string& r) {
            EXPECT_EQ(std::this_thread::get_id(), main) << "answers reach the main thread";
            got.push_back(r);
        });
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(drainUntil([&] { return got.size() == 3; }));
    // The signal of 1.0 lets the first reply through unscrambled.
    EXPECT_EQ(got, (std::vector<std::string>{"Beware the tide.", ORACLE_FAILURE_TEXT, ORACLE_FAILURE_TEXT}));
    const auto bodies = server->generateBodies();
    ASSERT_GE(bodies.size(), 1u);
    EXPECT_EQ(promptOf(bodies[0]), PERSONA + "\n\nNPC: Oracle (Ancient Oracle)\nContext: " +
                                       std::string(ORACLE_PROMPT_HEAD) + "Where is the key?\"\nOracle:");
}

TEST_F(OracleTest, OnlineAnswersAreScrambledOnTheWorker) {
    startOnline();
    server->script({Answer::reply("abc")});
    // The first two draws turn 'a' into '#', and 999 keeps 'b' and 'c'. No draw goes to picking a
    // prophecy when the model answers.
    draws.queued = {0, 0, 999, 999};
    std::string got;
    ai->oracleQueryAsync("q", 0.4f, [&](const std::string& r) { got = r; });
    ASSERT_TRUE(drainUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, "#bc");
}

}  // namespace
