/*
 * Checks the quest state message byte by byte: a log entry goes through syncQuestState and the
 * captured packet is compared.
 */
#include <gtest/gtest.h>

#include "quest_fixture.h"

namespace {

struct QuestSync : QuestGame {
    QuestDef& entry(const std::string& key, size_t steps) {
        QuestDef q;
        q.title = "t";
        q.status = 2;
        q.currentStep = 1;
        q.steps.resize(steps);
        return g_playerQuestLog[key] = q;
    }
};

TEST_F(QuestSync, TheMessageCarriesStatusStepAndKillValues) {
    joined(42);
    syncQuestState("Nobody");
    EXPECT_TRUE(packets.empty()) << "no entry, nothing sent";

    entry("Tamsin", 0);
    syncQuestState("Tamsin");
    ASSERT_EQ(packets.size(), 1u);
    // 35 opens the message, then come the id in four bytes, low first, status, step, count, name
    // and closing zero: 8 + 6 + 1 = 15.
    const std::vector<uint8_t> want = {35, 42, 0, 0, 0, 2, 1, 0, 'T', 'a', 'm', 's', 'i', 'n', 0};
    EXPECT_EQ(packets[0], want) << "9 + len bytes, count 0";

    QuestDef& big = entry("Ulf", 300);
    big.steps[0].killsDone = 70000;
    big.steps[299].killsDone = 7;
    big.currentStep = 260;
    syncQuestState("Ulf");
    ASSERT_EQ(packets.size(), 2u);
    const std::vector<uint8_t>& p = packets[1];
    ASSERT_EQ(p.size(), 9u + 3u + 600u);
    // 260 keeps its low byte, 4.
    EXPECT_EQ(p[6], 260 & 0xFF);
    EXPECT_EQ(p[7], 255);
    EXPECT_EQ(p[12] | p[13] << 8, 4464) << "the low 16 bits of 70000";
    // Two bytes a step from offset 12 on, so step 299 lies at 12 + 598.
    EXPECT_EQ(p[12 + 598] | p[12 + 599] << 8, 7);
}

TEST_F(QuestSync, OfflineNothingAndAHostSendsAsPlayerZero) {
    entry("Tamsin", 2);
    Network::get().localId = 9;
    // Captures sends while still offline, so an empty list means that nothing was sent.
    Network::get().sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool) { packets.emplace_back(d, d + n); };
    syncQuestState("Tamsin");
    EXPECT_TRUE(packets.empty());
    hosting();
    syncQuestState("Tamsin");
    const auto syncs = questSyncs();
    ASSERT_EQ(syncs.size(), 1u);
    EXPECT_EQ(syncs[0].id, 0u);
    EXPECT_EQ(syncs[0].giver, "Tamsin");
    EXPECT_EQ(syncs[0].progress.size(), 2u);
}

}  // namespace
