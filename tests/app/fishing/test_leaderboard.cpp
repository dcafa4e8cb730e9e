// The species pick, the tournament's submit rule and the fishing packets.
#include <cstring>
#include <map>

#include <gtest/gtest.h>

#include "items/fish_species.h"
#include "net/fishing_packets.h"
#include "net/leaderboard.h"
#include "net/leaderboard_steps.h"
#include "net/network.h"

namespace {

// Draws spread evenly over rand()'s range.
std::map<int, int> sweep(const char* word, int n) {
    std::map<int, int> counts;
    for (int i = 0; i < n; ++i) {
        // The half step puts each draw in the middle of its slice. With n = 20000 the first is
        // 53687 and the last about 2147429960, so the product stays below 2^31 and the cast to int
        // cannot overflow.
        const int r = static_cast<int>((static_cast<double>(i) + 0.5) / n * 2147483648.0);
        ++counts[pickFishSpecies(word, r)];
    }
    return counts;
}

TEST(PickFishSpecies, DrawsByWeightWithinTheWaterKind) {
    struct Case {
        const char* word;
        std::map<int, float> weights;
    } cases[] = {
        {"fresh", {{0, 0.7f}, {1, 0.5f}, {2, 0.55f}, {3, 0.6f}, {4, 0.45f}, {10, 0.05f}}},
        {"ocean", {{6, 0.4f}, {7, 0.2f}}},
        {"deep", {{8, 0.15f}, {11, 0.03f}}},
        {"tropical", {{5, 0.65f}, {9, 0.3f}}},
        {"", {{0, 0.7f}, {1, 0.5f}, {2, 0.55f}, {3, 0.6f}, {4, 0.45f}, {5, 0.65f}, {6, 0.4f}, {7, 0.2f},
              {8, 0.15f}, {9, 0.3f}, {10, 0.05f}, {11, 0.03f}}},
    };
    // One draw is 0.00005 of the sweep, so the 0.002 tolerance allows about 40 draws either way.
    // For "ocean" the weights sum to 0.6, and species 6 should take 0.4 / 0.6, about 13333 of the
    // 20000.
    const int n = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        float total = 0.0f;
        for (const auto& [i, w] : c.weights) total += w;
        const auto counts = sweep(c.word, n);
        for (const auto& [i, count] : counts) {
            // This has to stop the test, because at() below throws for a species that is not in
            // the expected map.
            ASSERT_TRUE(c.weights.count(i)) << "species " << i;
            EXPECT_NEAR(static_cast<double>(count) / n, c.weights.at(i) / total, 0.002) << "species " << i;
        }
        // A species that was never drawn has no entry in counts, so the loop above cannot miss it;
        // comparing the sizes does.
        EXPECT_EQ(counts.size(), c.weights.size());
    }
}

TEST(PickFishSpecies, EdgesOfTheDraw) {
    EXPECT_EQ(pickFishSpecies("lava", 0), -1);
    EXPECT_EQ(pickFishSpecies("fresh", 0), 0);
    // The top of rand()'s range stays within the kind, never the table's last row.
    EXPECT_EQ(pickFishSpecies("fresh", 0x7FFFFFFF), 10);
    // The highest draw lands on the last species of the kind, as draw 0 lands on the first.
    EXPECT_EQ(pickFishSpecies("ocean", 0x7FFFFFFF), 7);
    EXPECT_EQ(pickFishSpecies("deep", 0x7FFFFFFF), 11);
    EXPECT_EQ(pickFishSpecies("ee", 0), 8);  // "deep" contains it
}

TEST(FishingTournament, KeepsTheLargestCatchPerPlayer) {
    FishingTournament t;
    t.submit("Amy", {"Amy", "Bass", 40.0f});
    t.submit("Amy", {"Amy", "Perch", 40.0f});  // equal: the first stays
    EXPECT_EQ(t.catches["Amy"].species, "Bass");
    t.submit("Amy", {"Amy", "Salmon", 41.0f});
    EXPECT_EQ(t.catches["Amy"].species, "Salmon");
    t.submit("Amy", {"Amy", "Perch", 20.0f});
    EXPECT_EQ(t.catches["Amy"].size, 41.0f);
    // Four submissions under one key leave one entry, since a larger catch replaces the old one
    // instead of being added.
    EXPECT_EQ(t.catches.size(), 1u);
}

TEST(FishingPackets, Layouts) {
    const auto ev = encodeFishingEvent(0x01020304, FISH_CAUGHT, 1.0f, -2.0f, 3.5f);
    // The type byte 24, then the id with its low byte first (0x01020304 becomes 4, 3, 2, 1), then
    // the event kind.
    const uint8_t head[6] = {24, 4, 3, 2, 1, 2};
    EXPECT_EQ(std::vector<uint8_t>(ev.begin(), ev.begin() + 6), std::vector<uint8_t>(head, head + 6));
    float f[3];
    // The floats start at offset 6, which is not aligned for a float, so they are copied out and
    // not read through a cast pointer.
    std::memcpy(f, &ev[6], 12);
    EXPECT_EQ(f[0], 1.0f);
    EXPECT_EQ(f[1], -2.0f);
    EXPECT_EQ(f[2], 3.5f);

    const auto lb = encodeLeaderboardSubmit(0, 42.0f, "Amy", "Tuna");
    // Type, category and a four-byte float make 6 bytes; "Amy" and "Tuna" take 4 and 5 with their
    // terminators. The second string therefore starts at 6 + 4 = 10.
    ASSERT_EQ(lb.size(), 6u + 4u + 5u);
    EXPECT_EQ(lb[0], 36);
    EXPECT_EQ(lb[1], 0);
    float v;
    std::memcpy(&v, &lb[2], 4);
    EXPECT_EQ(v, 42.0f);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&lb[6])), "Amy");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&lb[10])), "Tuna");
    EXPECT_EQ(lb.back(), 0);
}

TEST(FishingPackets, HostRunsItsOwnHandlersOfflineSendsNothing) {
    std::vector<std::vector<uint8_t>> sent;
    Network net;
    net.sendSeam = [&](ENetPeer*, const uint8_t* d, size_t n, bool) { sent.emplace_back(d, d + n); };
    std::vector<std::string> submitted;
    std::vector<int> handled;
    // This global step holds references to locals of the test, so it is put back to its default
    // before they go out of scope.
    g_leaderboardSteps.submission = [&](Network&, uint32_t id, uint8_t cat, float v, const std::string& p,
                                        const std::string& d) {
        submitted.push_back(std::to_string(id) + " " + std::to_string(cat) + " " + std::to_string(int(v)) + " " + p +
                            " " + d);
    };
    net.hooks.fishingHandler = [&](const uint8_t* d, size_t n) {
        handled.push_back(d[5]);
        EXPECT_EQ(n, PKT_FISHING_EVENT_BYTES);
        EXPECT_EQ(sent.size(), 1u);  // broadcast first, then the host's own copy
    };
    net.sendLeaderboardSubmit(0, 30.0f, "Amy", "Bass");
    net.sendFishingEvent(FISH_BITE, 0, 0, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(submitted.empty());

    net.serverHost = reinterpret_cast<ENetHost*>(&net);  // only tested for null
    net.localId = 3;
    // A host hands its own submission straight to the step under its local id, and no packet goes
    // out.
    net.sendLeaderboardSubmit(0, 30.0f, "Amy", "Bass");
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(submitted, (std::vector<std::string>{"3 0 30 Amy Bass"}));
    net.sendFishingEvent(FISH_BITE, 0, 0, 0);
    EXPECT_EQ(handled, (std::vector<int>{FISH_BITE}));
    // The pointer never named a real ENet host, so it is cleared before net is destroyed.
    net.serverHost = nullptr;
    g_leaderboardSteps = LeaderboardSteps{};
}

}  // namespace
