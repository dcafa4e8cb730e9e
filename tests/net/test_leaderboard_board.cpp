// The host's board: its update rules, the body that copies it, the join
// wrapper and the submissions of other players over loopback. The data
// handler reads bytes from the host: the address build runs it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "loopback.h"
#include "items/fish_species.h"
#include "net/leaderboard_board.h"
#include "net/leaderboard_steps.h"
#include "net/wire_bytes.h"

namespace {

Leaderboard fullBoard() {
    Leaderboard b;
    for (int i = 0; i < 10; ++i) submitFish(b, "P" + std::to_string(i), 20.0f + 2.0f * i, "Perch");
    return b;
}

Bytes body(const Bytes& pkt) { return Bytes(pkt.begin() + 1, pkt.end()); }

}  // namespace

TEST(LeaderboardBoard, FishAndExplorerRules) {
    Leaderboard b = fullBoard();
    ASSERT_EQ(b.fish.size(), 10u);
    EXPECT_EQ(b.fish.front().size, 38.0f);
    // The eleventh drops the smallest.
    EXPECT_EQ(submitFish(b, "Ann", 30.0f, "Bass"), "");
    EXPECT_EQ(b.fish.size(), 10u);
    EXPECT_EQ(b.fish.back().size, 22.0f);
    // Smaller than all ten: appended and gone, no announcement.
    EXPECT_EQ(submitFish(b, "Bob", 1.0f, "Perch"), "");
    EXPECT_EQ(b.fish.back().size, 22.0f);
    for (const FishCatch& c : b.fish) EXPECT_NE(c.player, "Bob");
    // Only a catch that sorts first is a record.
    EXPECT_EQ(submitFish(b, "Cid", 80.5f, "Golden Carp"), "NEW RECORD: Cid caught a 80.5 cm Golden Carp!");
    EXPECT_EQ(b.fish.front().player, "Cid");
    for (size_t i = 1; i < b.fish.size(); ++i) EXPECT_GE(b.fish[i - 1].size, b.fish[i].size);

    EXPECT_EQ(submitExplorer(b, "Ann", 120.4f), "EXPLORATION RECORD: Ann ventured 120 blocks from spawn!");
    EXPECT_EQ(submitExplorer(b, "Bob", 300.0f), "EXPLORATION RECORD: Bob ventured 300 blocks from spawn!");
    EXPECT_EQ(submitExplorer(b, "Ann", 200.0f), "");
    // A second distance keeps one record; the top holder is announced again.
    EXPECT_EQ(submitExplorer(b, "Bob", 310.0f), "EXPLORATION RECORD: Bob ventured 310 blocks from spawn!");
    ASSERT_EQ(b.explorers.size(), 2u);
    EXPECT_EQ(b.explorers[0].player, "Bob");
    EXPECT_EQ(b.explorers[1].distance, 200.0f);
}

TEST(LeaderboardBoard, ImpossibleValuesAreRefused) {
    const float big = maxFishSize();
    EXPECT_GE(big, 20.0f);
    for (float v : {NAN, INFINITY, -INFINITY, -0.5f, big + 1.0f, 1e30f}) {
        EXPECT_FALSE(validFishSize(v)) << v;
        EXPECT_FALSE(validExplorerDistance(v == big + 1.0f ? MAX_EXPLORER_DISTANCE * 2.0f : v)) << v;
    }
    for (float v : {0.0f, 20.0f, big}) EXPECT_TRUE(validFishSize(v)) << v;
    for (float v : {0.0f, 51.0f, MAX_EXPLORER_DISTANCE}) EXPECT_TRUE(validExplorerDistance(v)) << v;
}

TEST(LeaderboardBoard, TheBodyReadsBackAndCutBodiesKeepWhatWasRead) {
    Leaderboard b;
    submitFish(b, "Ann", 61.5f, "Salmon");
    submitFish(b, "Bob", 20.0f, "Perch");
    submitExplorer(b, "Cid", 1234.0f);
    const std::vector<uint8_t> whole = encodeLeaderboardBody(b);
    Leaderboard r;
    readLeaderboardBody(r, whole.data(), whole.size());
    ASSERT_EQ(r.fish.size(), 2u);
    EXPECT_EQ(r.fish[1].player, "Bob");
    EXPECT_EQ(r.fish[1].species, "Perch");
    EXPECT_EQ(r.fish[0].size, 61.5f);
    ASSERT_EQ(r.explorers.size(), 1u);
    EXPECT_EQ(r.explorers[0].player, "Cid");

    // Ann's record: count, size at 1..4, "Ann\0" at 5..8, "Salmon\0" at 9..15.
    struct Cut {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t fish, explorers;
        std::string lastPlayer;
        float lastSize;
    };
    auto prefix = [&](size_t n) { return std::vector<uint8_t>(whole.begin(), whole.begin() + n); };
    std::vector<uint8_t> bloated = whole;
    bloated[0] = 200;  // more fish announced than there are records
    std::vector<uint8_t> manyExplorers = whole;
    manyExplorers[whole.size() - 9] = 250;
    const std::vector<Cut> cuts = {
        {"empty", {}, 0, 0, "", 0.0f},
        {"count only", prefix(1), 0, 0, "", 0.0f},
        {"inside a size", prefix(3), 1, 0, "", 0.0f},
        {"inside a name", prefix(7), 1, 0, "An", 61.5f},
        {"inside the second record", prefix(17), 2, 0, "", 0.0f},
        {"before the explorer count", prefix(whole.size() - 9), 2, 0, "Bob", 20.0f},
        {"fish counted above the records", bloated, 3, 0, "", 0.0f},
        {"explorers counted above the records", manyExplorers, 2, 1, "Bob", 20.0f},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.name);
        Leaderboard t = b;  // replaced whole, whatever it held
        // A private copy, so the address build sees any read past the end.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[c.bytes.size() + 1]);
        if (!c.bytes.empty()) std::memcpy(copy.get(), c.bytes.data(), c.bytes.size());
        readLeaderboardBody(t, c.bytes.empty() ? nullptr : copy.get(), c.bytes.size());
        EXPECT_EQ(t.fish.size(), c.fish);
        EXPECT_EQ(t.explorers.size(), c.explorers);
        if (!c.lastPlayer.empty()) {
            EXPECT_EQ(t.fish.back().player, c.lastPlayer);
            EXPECT_EQ(t.fish.back().size, c.lastSize);
        }
    }
}

TEST(LeaderboardBoard, TheHostFilesUnderTheSendersNameAndEveryoneGetsTheBoard) {
    Loopback net;
    Leaderboard& hostBoard = g_leaderboard;  // the host's, empty as the loopback starts
    std::vector<std::string> joinOrder;
    net.host.hooks.playerJoinHandler = [&](uint32_t, const std::string& n) { joinOrder.push_back("join " + n); };
    uint32_t annId = 0;
    RawPlayer& ann = net.rawJoined("Ann", &annId);
    // A newcomer receives the board once, after its join handling, an empty one too.
    ASSERT_TRUE(net.pumpUntil([&] { return ann.ofType(PKT_LEADERBOARD_DATA).size() == 1; }));
    EXPECT_EQ(joinOrder, (std::vector<std::string>{"join Ann"}));
    EXPECT_EQ(body(ann.ofType(PKT_LEADERBOARD_DATA)[0]), (Bytes{0, 0}));

    Network& bob = net.join("Bob");
    // Bob's copy, kept apart from the host's: only a client reads a board
    // that arrives, so every arrival here is Bob's.
    Leaderboard bobBoard;
    g_leaderboardSteps.arrived = [&](const Bytes& b) { readLeaderboardBody(bobBoard, b.data(), b.size()); };
    std::vector<std::string> events;
    bob.hooks.gameEventHandler = [&](const std::string& t) { events.push_back(t); };
    ASSERT_TRUE(net.pumpUntil([&] { return bob.localId != 0; }));

    // Ann names Bob: the catch is hers.
    ann.send(encodeLeaderboardSubmitPkt({0, 41.5f, "Bob", "Trout"}));
    ASSERT_TRUE(net.pumpUntil([&] { return bobBoard.fish.size() == 1 && !events.empty(); }));
    EXPECT_EQ(bobBoard.fish[0].player, "Ann");
    EXPECT_EQ(hostBoard.fish[0].player, "Ann");
    EXPECT_EQ(events[0], "NEW RECORD: Ann caught a 41.5 cm Trout!");
    // Impossible values change nothing and send nothing.
    const size_t before = ann.ofType(PKT_LEADERBOARD_DATA).size();
    for (float v : {NAN, INFINITY, -1.0f, 1e9f}) {
        ann.send(encodeLeaderboardSubmitPkt({0, v, "Ann", "Trout"}));
        ann.send(encodeLeaderboardSubmitPkt({1, v == 1e9f ? 1e30f : v, "Ann", ""}));
    }
    // Bob's exploration, through his endpoint's sender, is the fence.
    bob.sendLeaderboardSubmit(1, 75.0f, "Mallory", "");
    ASSERT_TRUE(net.pumpUntil([&] { return bobBoard.explorers.size() == 1; }));
    EXPECT_EQ(bobBoard.explorers[0].player, "Bob");
    EXPECT_EQ(hostBoard.fish.size(), 1u);
    EXPECT_EQ(ann.ofType(PKT_LEADERBOARD_DATA).size(), before + 1);
    // The host's lists are what it sent.
    const Bytes sent = body(ann.ofType(PKT_LEADERBOARD_DATA).back());
    EXPECT_EQ(sent, encodeLeaderboardBody(hostBoard));
    hostBoard.fish[0].species = "changed by hand";
    readArrivedLeaderboard(sent);
    EXPECT_EQ(hostBoard.fish[0].species, "Trout");
    // The host's own submission goes under the name it gives (its own).
    net.host.sendLeaderboardSubmit(0, 50.0f, "Host", "Salmon");
    EXPECT_EQ(hostBoard.fish[0].player, "Host");
    ASSERT_TRUE(net.pumpUntil([&] { return bobBoard.fish.size() == 2; }));
}

TEST(LeaderboardBoard, OnlyCatchesTheFishingRulesGiveAreTaken) {
    struct Row {
        std::string species;
        float size;
        bool possible;
    };
    std::vector<Row> rows = {
        {"Raw Fish", 20.0f, true},  {"Raw Fish", 21.0f, false}, {"Leviathan", 50.0f, false},
        {"", 20.0f, false},         {"trout", 30.0f, false},    {"Trout", NAN, false},
        {std::string(1 << 20, 'x'), 59.0f, false},
    };
    // Every species at both ends of its range, and just outside them.
    for (const FishSpecies& s : FISH_SPECIES) {
        rows.push_back({s.name, s.minSize, true});
        rows.push_back({s.name, s.maxSize, true});
        rows.push_back({s.name, std::nextafter(s.minSize, 0.0f), false});
        rows.push_back({s.name, std::nextafter(s.maxSize, 1000.0f), false});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.species.substr(0, 20) + " " + std::to_string(r.size));
        EXPECT_EQ(possibleCatch(r.species, r.size), r.possible);
    }
}

TEST(LeaderboardBoard, APlayerIsHeardOnceAGapForEachKind) {
    SubmitGate gate;
    struct Step {
        uint32_t player;
        uint8_t category;
        double at;
        bool taken;
    };
    const double gap = LEADERBOARD_SUBMIT_GAP;
    const std::vector<Step> steps = {
        {1, 0, 10.0, true},        {1, 0, 10.0 + gap / 2, false}, {1, 1, 10.5, true},  // the other kind has its own
        {2, 0, 11.0, true},        {1, 0, 10.0 + gap, true},      {1, 0, 10.0 + gap + 0.1, false},
        {2, 0, 11.0 + gap - 0.01, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.player) + " at " + std::to_string(s.at));
        EXPECT_EQ(gate.allow(s.player, s.category, s.at), s.taken);
    }
    // Thousands of players over time keep no more than those of the last gap.
    for (uint32_t p = 100; p < 5100; ++p) gate.allow(p, 0, 100.0 + p);
    EXPECT_LE(gate.size(), 64 + static_cast<size_t>(gap) + 1);
}

TEST(LeaderboardBoard, AFloodOfSubmissionsIsTakenOnceAGap) {
    Loopback net;
    const Leaderboard& hostBoard = g_leaderboard;  // the host's, empty as the loopback starts
    double now = 100.0;
    g_leaderboardSteps.clock = [&] { return now; };
    RawPlayer& ann = net.rawJoined("Ann");
    ASSERT_TRUE(net.pumpUntil([&] { return ann.ofType(PKT_LEADERBOARD_DATA).size() == 1; }));
    // A 1 MiB species first: no species at all, nothing changes.
    ann.send(encodeLeaderboardSubmitPkt({0, 59.0f, "Ann", std::string(1 << 20, 'x')}));
    for (int i = 0; i < 200; ++i) ann.send(encodeLeaderboardSubmitPkt({0, 30.0f + i % 20, "Ann", "Trout"}));
    ann.send(encodeAchievement({0, 250}));
    ASSERT_TRUE(net.pumpUntil([&] { return !ann.ofType(PKT_ACHIEVEMENT).empty(); }, 10.0));
    ASSERT_EQ(hostBoard.fish.size(), 1u);
    EXPECT_EQ(hostBoard.fish[0].size, 30.0f);
    EXPECT_EQ(ann.ofType(PKT_LEADERBOARD_DATA).size(), 2u);
    // A gap later the next one is taken; the host's own never wait.
    now += LEADERBOARD_SUBMIT_GAP;
    ann.send(encodeLeaderboardSubmitPkt({0, 44.0f, "Ann", "Trout"}));
    ASSERT_TRUE(net.pumpUntil([&] { return hostBoard.fish.size() == 2; }));
    net.host.sendLeaderboardSubmit(0, 50.0f, "Host", "Salmon");
    net.host.sendLeaderboardSubmit(0, 51.0f, "Host", "Salmon");
    EXPECT_EQ(hostBoard.fish.size(), 4u);
    EXPECT_EQ(hostBoard.fish[0].player, "Host");
}
