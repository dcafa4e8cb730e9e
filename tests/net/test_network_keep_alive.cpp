// The endpoint's keep-alive on loopback: a game whose frame is held up (a
// world generated, saved or entered on a slow machine) keeps its connection,
// and what arrived meanwhile reaches the handlers at the next poll, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "loopback.h"

namespace {

// A peer the host gives up on after 1.2 s without answers, so a held-up
// frame of three and a half seconds is far past its patience.
void impatient(ENetPeer* peer) { enet_peer_timeout(peer, 32, 600, 1200); }

ENetPeer* hostPeerOf(Network& host, uint32_t id) {
    for (size_t i = 0; i < host.serverHost->peerCount; ++i) {
        ENetPeer* p = &host.serverHost->peers[i];
        if (p->state == ENET_PEER_STATE_CONNECTED && Network::peerPlayerId(p) == id) return p;
    }
    return nullptr;
}

struct StallCase {
    const char* name;
    bool keepAlive;
    bool staysConnected;
};

}  // namespace

class HeldUpClient : public ::testing::TestWithParam<StallCase> {};

TEST_P(HeldUpClient, KeepsItsConnectionOnlyWithTheKeepAlive) {
    const StallCase& c = GetParam();
    Loopback net;
    std::vector<std::string> left;
    net.host.hooks.playerLeaveHandler = [&](uint32_t, const std::string& name) { left.push_back(name); };
    Network& ann = net.join("Ann");
    std::vector<std::string> events;
    ann.hooks.gameEventHandler = [&](const std::string& text) { events.push_back(text); };
    bool synced = false;
    ann.hooks.worldSyncHandler = [&](const PktWorldSync&) { synced = true; };
    ASSERT_TRUE(net.pumpUntil([&] { return synced && net.host.isRegistered(ann.localId); }));
    ENetPeer* annAtHost = hostPeerOf(net.host, ann.localId);
    ASSERT_NE(annAtHost, nullptr);
    impatient(annAtHost);
    if (c.keepAlive) ann.startKeepAlive();
    EXPECT_EQ(ann.keepAliveRunning(), c.keepAlive);

    // Ann's frame is held up for 3.5 s; the host plays on and sends her
    // one reliable line every 50 ms.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
    double longestGap = 0.0;
    int sent = 0;
    while (std::chrono::steady_clock::now() < end) {
        net.host.poll();
        if (net.host.isRegistered(ann.localId)) {
            const Bytes line = encodeGameEvent("line " + std::to_string(sent));
            if (net.host.sendToPeer(ann.localId, line.data(), line.size(), true)) ++sent;
        }
        longestGap = std::max(longestGap, networkSteadyNow() - ann.lastServiceSeconds());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    net.host.poll();
    EXPECT_EQ(left.empty(), c.staysConnected);
    EXPECT_EQ(net.host.isRegistered(ann.localId), c.staysConnected);
    if (!c.staysConnected) return;

    EXPECT_LT(longestGap, 1.0) << "the keep-alive let the endpoint go unserviced";
    // The first poll after the stall hands over everything, in order.
    ann.poll();
    ASSERT_EQ(events.size(), static_cast<size_t>(sent));
    for (int i = 0; i < sent; ++i) EXPECT_EQ(events[i], "line " + std::to_string(i));
    EXPECT_TRUE(ann.isJoined());
}

INSTANTIATE_TEST_SUITE_P(Stalls, HeldUpClient,
                         ::testing::Values(StallCase{"withKeepAlive", true, true},
                                           StallCase{"pollAlone", false, false}),
                         [](const ::testing::TestParamInfo<StallCase>& i) { return std::string(i.param.name); });

TEST(KeepAlive, AHeldUpHostKeepsItsPlayersAndMeetsNewcomersInOrder) {
    Loopback net;
    Network& ann = net.join("Ann");
    ASSERT_TRUE(net.pumpUntil([&] { return net.host.isRegistered(ann.localId); }));
    impatient(hostPeerOf(net.host, ann.localId));
    std::vector<std::string> order;
    net.host.hooks.playerJoinHandler = [&](uint32_t, const std::string& name) { order.push_back("join " + name); };
    net.host.hooks.achievementHandler = [&](uint32_t, uint8_t a) { order.push_back("achievement " + std::to_string(a)); };
    net.host.startKeepAlive();

    // The host's frame is held up while Ann talks and Bob connects.
    RawPlayer& bob = *net.raws.emplace_back(std::make_unique<RawPlayer>());
    bob.host = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = net.port();
    bob.peer = enet_host_connect(bob.host, &a, 2, 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    bool saidHello = false;
    int said = 0;
    while (std::chrono::steady_clock::now() < end) {
        ann.poll();
        bob.service();
        if (bob.connected && !saidHello) {
            bob.send(encodeHello({"Bob", loopbackProof("Bob")}));
            saidHello = true;
        }
        if (said < 3) {
            const Bytes won = encodeAchievement({0, static_cast<uint8_t>(said++)});
            ann.sendToOthers(won.data(), won.size(), true);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(bob.connected) << "the held-up host did not take the connection";
    EXPECT_TRUE(order.empty()) << "a handler ran outside poll";
    ASSERT_TRUE(net.pumpUntil([&] { return net.host.isRegistered(ann.localId) && order.size() >= 4; }));
    EXPECT_EQ(order[0], "achievement 0");
    EXPECT_EQ(order[1], "achievement 1");
    EXPECT_EQ(order[2], "achievement 2");
    EXPECT_EQ(order[3], "join Bob");
    net.host.close();
    EXPECT_FALSE(net.host.keepAliveRunning());
}

TEST(KeepAlive, CloseEndsTheThreadAndWhatItHeld) {
    Loopback net;
    Network& ann = net.join("Ann");
    ASSERT_TRUE(net.pumpUntil([&] { return net.host.isRegistered(ann.localId); }));
    ann.startKeepAlive();
    for (int i = 0; i < 5; ++i) {
        const Bytes line = encodeGameEvent("held");
        net.host.sendToPeer(ann.localId, line.data(), line.size(), true);
    }
    // Long enough for the keep-alive to take the lines off ENet.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < end) {
        net.host.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int heard = 0;
    ann.hooks.gameEventHandler = [&](const std::string&) { ++heard; };
    ann.close();
    EXPECT_FALSE(ann.keepAliveRunning());
    ann.poll();
    EXPECT_EQ(heard, 0) << "a closed endpoint handed over what its keep-alive held";
    EXPECT_FALSE(ann.isJoined());
}
