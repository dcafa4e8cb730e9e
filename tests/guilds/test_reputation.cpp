// Reputation scores and the reputation file in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "guilds/reputation.h"
#include "support/server_files_fixture.h"

namespace {
// Exercises one shared reputation table from score changes through to its saved file. Every test
// works on the same Reputation::get() object, so the fixture empties its entries before and after
// each one. Tests mostly fill the entries directly, turn them into text with text() and hand text
// back to read(), which merges into the entries already there instead of replacing them. That is
// why round trips clear the table between writing and reading. load() and save() do the same
// through reputation.json in a folder.
struct Rep : ::testing::Test {
    Reputation& rep = Reputation::get();
    void SetUp() override { rep.entries.clear(); }
    void TearDown() override { rep.entries.clear(); }
};

// The temporary stream is destroyed at the end of the statement, so the text is on disk before the
// caller goes on. It creates no folder: the parent must exist.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST_F(Rep, AddScoreCreatesAndStaysInRange) {
    EXPECT_EQ(g_rep, &rep);
    // Scores are held to -1000..1000. A new name starts at 0, so 1500 stops at 1000; below, -800 -
    // 400 = -1200 stops at -1000.
    rep.addScore("new", 1500);
    EXPECT_EQ(rep.entries.at("new").score, 1000);
    rep.entries["low"].score = -800;
    rep.addScore("low", -400);
    EXPECT_EQ(rep.entries.at("low").score, -1000);
    rep.addScore("mid", 20);
    rep.addScore("mid", -5);
    EXPECT_EQ(rep.entries.at("mid").score, 15);
    EXPECT_FALSE(rep.entries.at("mid").thief);
}

TEST_F(Rep, WriterLayout) {
    EXPECT_EQ(rep.text(), "{\n\n}\n");
    rep.entries["Ann"] = ReputationEntry{-25, true, false, 40};
    EXPECT_EQ(rep.text(), "{\n  \"Ann\":{\"score\":-25,\"thief\":true,\"bounty\":false,\"bountyCoins\":40}\n}\n");
    // More entries: name order, a separator line between them.
    rep.entries["Zed"] = ReputationEntry{3, false, true, 0};
    // Added last but expected between Ann and Zed, so insertion order plays no part.
    rep.entries["Bob"] = ReputationEntry{};
    EXPECT_EQ(rep.text(),
              "{\n"
              "  \"Ann\":{\"score\":-25,\"thief\":true,\"bounty\":false,\"bountyCoins\":40},\n"
              "  \"Bob\":{\"score\":0,\"thief\":false,\"bounty\":false,\"bountyCoins\":0},\n"
              "  \"Zed\":{\"score\":3,\"thief\":false,\"bounty\":true,\"bountyCoins\":0}\n"
              "}\n");
}

TEST_F(Rep, EmptyFileLoadsNothing) {
    // An entry present before the read shows that a document without entries succeeds and still
    // clears nothing.
    rep.entries["kept"].score = 7;
    EXPECT_TRUE(rep.read("{\n\n}\n"));
    ASSERT_EQ(rep.entries.size(), 1u);
    EXPECT_EQ(rep.entries.at("kept").score, 7);
}

// A value of the wrong type, such as "12" or 1 for a flag, leaves the default. Fractions are cut
// (12.9 gives 12) and scores are clamped however long the number is, but coins too big for an int
// become 0. A repeated name takes its last object whole: the first one's thief flag is not carried
// over.
TEST_F(Rep, ReaderTable) {
    struct Case {
        const char* text;
        int score;
        bool thief, bounty;
        int coins;
    } cases[] = {
        {R"({"x":{"score":12,"thief":true,"bounty":true,"bountyCoins":9}})", 12, true, true, 9},
        {R"({"x":{"score":12, "thief": true}})", 12, true, false, 0},
        {R"({"x":{"thief":"true","bounty":1}})", 0, false, false, 0},
        {R"({"x":{"score":-3}})", -3, false, false, 0},
        {R"({"x":{"score":5000}})", 1000, false, false, 0},
        {R"({"x":{"score":-99999999999999999999}})", -1000, false, false, 0},
        {R"({"x":{"score":"12"}})", 0, false, false, 0},
        {R"({"x":{"score":12.9}})", 12, false, false, 0},
        {R"({"x":{"score":null,"bountyCoins":-7}})", 0, false, false, -7},
        {R"({"x":{"bountyCoins":3000000000}})", 0, false, false, 0},
        {R"({"x":{"score":1,"thief":true},"x":{"score":2,"bounty":true}})", 2, false, true, 0},
    };
    for (const Case& c : cases) {
        rep.entries.clear();
        rep.entries["other"].score = 99;  // not in the file: it stays
        ASSERT_TRUE(rep.read(c.text)) << c.text;
        ASSERT_EQ(rep.entries.size(), 2u) << c.text;
        const ReputationEntry& e = rep.entries.at("x");
        EXPECT_EQ(e.score, c.score) << c.text;
        EXPECT_EQ(e.thief, c.thief) << c.text;
        EXPECT_EQ(e.bounty, c.bounty) << c.text;
        EXPECT_EQ(e.bountyCoins, c.coins) << c.text;
        EXPECT_EQ(rep.entries.at("other").score, 99) << c.text;
    }
}

TEST_F(Rep, ADocumentThatIsNotJsonLoadsNothingAndSaysSo) {
    TempHome home("dm_rep_");
    std::filesystem::create_directories("saves");
    // The first text lacks only its final brace, so x is already complete when the error appears,
    // yet it must not be kept. An array is valid JSON but holds no named entries.
    for (const char* text : {R"({"x":{"score":1})", R"({"x":{"thief":TRUE}})", R"(["x"])", "", "x"}) {
        rep.entries.clear();
        rep.entries["kept"].score = 5;
        writeFile("saves/reputation.json", text);
        // Capturing starts just before load() and must be ended before the next round, since gtest
        // allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        rep.load("saves");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("reputation.json"), std::string::npos) << text;
        ASSERT_EQ(rep.entries.size(), 1u) << text;
        EXPECT_EQ(rep.entries.at("kept").score, 5);
    }
    // No file at all: nothing read, nothing said.
    std::filesystem::remove("saves/reputation.json");
    testing::internal::CaptureStderr();
    rep.load("saves");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(rep.entries.size(), 1u);
}

TEST_F(Rep, ANameCannotForgeEntries) {
    // Written without escaping, this name would close its own string, add an x with score 1000 and
    // give victim a second object with score -500.
    const std::string forger = R"(x":{"score":1000,"thief":false,"bounty":false,"bountyCoins":0},"victim)";
    rep.entries[forger] = ReputationEntry{-500, true, false, 0};
    rep.entries["victim"] = ReputationEntry{-900, false, false, 0};
    rep.entries[std::string("ctl\n\t\x01\\end")] = ReputationEntry{4, false, false, 0};
    rep.entries["Ünïcode名"] = ReputationEntry{6, false, true, 12};
    // The expected count is one newline after each brace plus one for each of the four entries, so
    // a raw newline from a name would raise it.
    const std::string text = rep.text();
    // Still one entry a line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 4);
    // The copy is the reference for the comparison; without the clear, leftover entries could hide
    // ones the reader lost.
    const auto saved = rep.entries;
    rep.entries.clear();
    ASSERT_TRUE(rep.read(text));
    ASSERT_EQ(rep.entries.size(), 4u);
    for (const auto& [name, e] : saved) {
        ASSERT_EQ(rep.entries.count(name), 1u) << name;
        const ReputationEntry& back = rep.entries.at(name);
        EXPECT_EQ(back.score, e.score) << name;
        EXPECT_EQ(back.thief, e.thief) << name;
        EXPECT_EQ(back.bounty, e.bounty) << name;
        EXPECT_EQ(back.bountyCoins, e.bountyCoins) << name;
    }
    EXPECT_EQ(rep.entries.at("victim").score, -900);
}

TEST_F(Rep, SavedAndLoadedThroughTheHeldFolder) {
    HeldServerFolder held("dm_rep_held_");
    // Saving depends on the folder being held, as the last check shows, so the test stops here if
    // it is not.
    ASSERT_TRUE(held.held);
    rep.entries["Ann"] = ReputationEntry{250, true, true, 75};
    ASSERT_TRUE(rep.save("saves"));
    // A successful save leaves no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists("saves/reputation.json.tmp"));
    rep.entries.clear();
    rep.load("saves");
    ASSERT_EQ(rep.entries.size(), 1u);
    const ReputationEntry& e = rep.entries.at("Ann");
    EXPECT_EQ(e.score, 250);
    EXPECT_TRUE(e.thief && e.bounty);
    EXPECT_EQ(e.bountyCoins, 75);
    releaseServerFiles();
    EXPECT_FALSE(rep.save("saves"));  // not held any more: the file is left alone
}
