#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/host_join.h"
#include "core/game_globals.h"
#include "body/camera.h"
#include "net/identity_key.h"
#include "net/network.h"
#include "support/temp_home.h"

#include <sys/stat.h>

namespace {

struct EnetTest : ::testing::Test {
    void SetUp() override { ASSERT_EQ(enet_initialize(), 0); }
    void TearDown() override { enet_deinitialize(); }
};

// A listen host on a free loopback port.
ENetHost* listenAnywhere(uint16_t& port) {
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = 0;
    ENetHost* h = enet_host_create(&a, 4, 2, 0, 0);
    if (h) port = h->address.port;
    return h;
}

TEST(JoinPort, MenuTextBecomesAPort) {
    struct Case {
        const char* text;
        uint16_t port;
    } cases[] = {{"", 25565},   {"abc", 25565}, {"0", 1},           {"-5", 1},  {"70000", 65535},
                 {"25570", 25570}, {" 42x", 42}, {"99999999999", 25565}, {"1", 1}, {"65535", 65535}};
    for (const Case& c : cases) EXPECT_EQ(parseJoinPort(c.text), c.port) << '"' << c.text << '"';
}

TEST(WorldSync, TemplateCarriesTheHostsSettingsAndSpawnLittleEndian) {
    WorldConfig cfg;
    cfg.seed = -2;
    cfg.waterLevel = 96;
    cfg.terrainScale = 0.025f;
    cfg.biomeSize = 0.75f;
    std::array<uint8_t, Network::WORLD_SYNC_BYTES> pkt{};
    fillWorldSyncTemplate(pkt, cfg, glm::vec3(0.5f, 200.0f, -7.0f));
    auto f32 = [&](int at) {
        float v;
        std::memcpy(&v, &pkt[at], 4);
        return v;
    };
    EXPECT_EQ(pkt[0], 10);
    EXPECT_EQ(pkt[1] | pkt[2] | pkt[3] | pkt[4], 0) << "the receiver's id is written per copy";
    EXPECT_EQ(pkt[5], 0xFE);
    EXPECT_EQ(pkt[8], 0xFF);
    EXPECT_EQ(pkt[17], 96);
    EXPECT_FLOAT_EQ(f32(9), 0.025f);
    EXPECT_FLOAT_EQ(f32(21), 0.5f);
    EXPECT_FLOAT_EQ(f32(25), 200.0f);
    EXPECT_FLOAT_EQ(f32(29), -7.0f);
    EXPECT_FLOAT_EQ(f32(49), 0.75f);
}

TEST(WorldSync, JoinerTakesEveryGenerationSettingOfTheHost) {
    WorldConfig host;
    host.seed = 4242;
    host.landOceanRatio = 0.8f;
    host.pirateShipRarity = 321;
    host.citadelRarity = 0;
    host.flatWorld = true;
    host.treeBias = 2;
    std::array<uint8_t, Network::WORLD_SYNC_BYTES> pkt{};
    fillWorldSyncTemplate(pkt, host, glm::vec3(4, 90, -4));
    WorldConfig joiner;
    joiner.grassRadius = 33.0f;
    glm::vec3 spawn(0);
    ASSERT_TRUE(readWorldSync(pkt.data(), pkt.size(), joiner, spawn));
    EXPECT_EQ(joiner.seed, 4242);
    EXPECT_FLOAT_EQ(joiner.landOceanRatio, 0.8f);
    EXPECT_EQ(joiner.pirateShipRarity, 321);
    // A zero rarity never arrives: it comes as the least the create-world
    // screen can give, like every setting from another machine.
    EXPECT_EQ(joiner.citadelRarity, WorldSliders::citadelRarity(0.0f));
    EXPECT_TRUE(joiner.flatWorld);
    EXPECT_EQ(joiner.treeBias, 2);
    EXPECT_FLOAT_EQ(joiner.grassRadius, 33.0f);
    EXPECT_EQ(spawn, glm::vec3(4, 90, -4));

    // A classic 53-byte packet carries only its nine settings.
    WorldConfig classic;
    ASSERT_TRUE(readWorldSync(pkt.data(), Network::WORLD_SYNC_CLASSIC_BYTES, classic, spawn));
    EXPECT_EQ(classic.seed, 4242);
    EXPECT_FLOAT_EQ(classic.landOceanRatio, 0.5f);
    EXPECT_FALSE(classic.flatWorld);
    // Anything shorter is refused and changes nothing.
    WorldConfig untouched;
    EXPECT_FALSE(readWorldSync(pkt.data(), 52, untouched, spawn));
    EXPECT_EQ(untouched.seed, 1337);
}

TEST_F(EnetTest, HostingListensAndFillsTheTemplate) {
    Network net;
    WorldConfig cfg;
    cfg.seed = 77;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(startHosting(net, "Ada", cfg, glm::vec3(1, 2, 3), {"modA", "modB"}, 0));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Network: server listening on port "), std::string::npos);
    EXPECT_TRUE(net.isHosting());
    EXPECT_FALSE(net.isJoined());
    EXPECT_EQ(net.localName, "Ada");
    EXPECT_EQ(net.requiredMods, (std::vector<std::string>{"modA", "modB"}));
    EXPECT_EQ(net.worldSyncTemplate[5], 77);

    // The port is taken now: a second host fails and the game goes on alone.
    Network second;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(startHosting(second, "Bo", cfg, glm::vec3(0), {}, net.serverHost->address.port));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Network: failed to start server on port "),
              std::string::npos);
    EXPECT_FALSE(second.inMultiplayer());
    // What the title screens then show.
    EXPECT_EQ(hostFailedReason(25565), "Could not start a server on port 25565 (is it in use?)");
}

TEST_F(EnetTest, JoiningASilentHostFailsAfterTheWaitAndPlaysAlone) {
    uint16_t port = 0;
    ENetHost* silent = listenAnywhere(port);  // never serviced: it cannot answer
    ASSERT_NE(silent, nullptr);
    Network net;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(joinServer(net, "Ada", "127.0.0.1", port, 200));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Network: connection failed\n"), std::string::npos);
    EXPECT_FALSE(net.isJoined());
    EXPECT_NE(net.clientHost, nullptr) << "the client host stays";
    EXPECT_EQ(joinFailedReason("127.0.0.1", 4000), "Could not connect to 127.0.0.1:4000");
    enet_host_destroy(silent);
}

// Services a host on a thread until told to stop, recording what arrives.
struct ServerThread {
    ENetHost* host;
    std::atomic<bool> stop{false};
    std::atomic<int> connects{0}, disconnects{0};
    std::string hello;                 // the first packet
    std::vector<std::string> packets;  // every packet, in order
    std::mutex m;
    std::thread t;
    explicit ServerThread(ENetHost* h) : host(h) {
        t = std::thread([this] {
            ENetEvent ev;
            while (!stop.load()) {
                if (enet_host_service(host, &ev, 5) <= 0) continue;
                if (ev.type == ENET_EVENT_TYPE_CONNECT) ++connects;
                if (ev.type == ENET_EVENT_TYPE_DISCONNECT) ++disconnects;
                if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                    std::lock_guard<std::mutex> lk(m);
                    packets.emplace_back(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength);
                    if (packets.size() == 1) hello = packets[0];
                    enet_packet_destroy(ev.packet);
                }
            }
        });
    }
    ~ServerThread() {
        stop = true;
        t.join();
        enet_host_destroy(host);
    }
};

template <class F> bool eventually(F f) {
    for (int i = 0; i < 400; ++i) {
        if (f()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(EnetTest, JoiningGreetsTheHostAndLeavingSaysGoodbyeAtOnce) {
    uint16_t port = 0;
    ENetHost* h = listenAnywhere(port);
    ASSERT_NE(h, nullptr);
    ServerThread server(h);
    {
        TempHome home("dm_join_key_");
        Network net;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(joinServer(net, "Ada", "127.0.0.1", port, 2000));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Network: connected to 127.0.0.1:" + std::to_string(port)),
                  std::string::npos);
        EXPECT_TRUE(net.isJoined());
        ASSERT_TRUE(eventually([&] {
            std::lock_guard<std::mutex> lk(server.m);
            return !server.hello.empty();
        }));
        {
            std::lock_guard<std::mutex> lk(server.m);
            // The name, its 0 byte, the proof made for this server, then
            // the protocol number.
            ASSERT_EQ(server.hello.size(), 5u + 32u + 2u);
            const std::string number = {char(NET_PROTOCOL_VERSION & 0xFF), char(NET_PROTOCOL_VERSION >> 8)};
            EXPECT_EQ(server.hello.substr(37), number);
            EXPECT_EQ(server.hello.substr(0, 5), std::string("\x08" "Ada", 4) + std::string(1, '\0'));
            const std::optional<IdentityKey> key = loadOrMakeIdentityKey(identityKeyPath());
            ASSERT_TRUE(key);
            ENetAddress here{};
            enet_address_set_host(&here, "127.0.0.1");
            const auto proof = identityProof(*key, here.host, port);
            EXPECT_EQ(server.hello.substr(5, 32), std::string(proof.begin(), proof.end()));
            // Another server's proof of the same key differs.
            EXPECT_NE(identityProof(*key, here.host, static_cast<uint16_t>(port + 1)), proof);
        }
        // The key: made at this first join, for its owner's eyes only.
        struct stat st {};
        ASSERT_EQ(::stat(identityKeyPath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 32);
        // Leaving: the host hears the disconnect itself, not a time-out.
        net.close();
        EXPECT_FALSE(net.inMultiplayer());
        EXPECT_TRUE(eventually([&] { return server.disconnects.load() == 1; }));
    }
}

// Services only `polled` for `seconds` while the other endpoint hears nothing:
// a game busy for that long in one frame.
void onlyOneSideFor(Network& polled, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        polled.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(EnetTest, AGameStalledForSecondsKeepsItsConnection) {
    // A game entering a world or hosting one on a slow machine has spent
    // several seconds in a frame without answering the other side; a stall
    // of seven seconds, on either side, may not end the session.
    TempHome home("dm_join_stall_");
    Network host, client;
    ASSERT_TRUE(startHosting(host, "Ann", WorldConfig{}, glm::vec3(0.5f, 80.0f, 0.5f), {}, 0));
    const uint16_t port = host.serverHost->address.port;
    {
        // joinServer waits for the handshake: the host answers from a thread meanwhile.
        std::atomic<bool> joined{false};
        std::thread hostSide([&] {
            while (!joined.load()) {
                host.poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        testing::internal::CaptureStdout();
        const bool ok = joinServer(client, "Bob", "127.0.0.1", port, 5000);
        joined = true;
        hostSide.join();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok);
    }
    auto pumpOnce = [&] {
        host.poll();
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    auto pumpUntil = [&](const std::function<bool()>& pred) {
        for (int i = 0; i < 2000 && !pred(); ++i) pumpOnce();
        return pred();
    };
    testing::internal::CaptureStdout();
    ASSERT_TRUE(pumpUntil([&] { return host.remotePlayers.size() == 1; })) << "Bob's hello was never taken";
    const uint32_t bob = host.remotePlayers.begin()->first;
    ASSERT_TRUE(host.isRegistered(bob));

    // Traffic both ways first: ENet's time-out counts resends, which follow
    // its estimate of the round trip, and that starts at half a second; a
    // session that has played a while has learnt loopback's fraction of a
    // millisecond, and the default would drop it after five seconds.
    const uint8_t ignored = 255;  // no packet type: each side drops it unread
    for (int i = 0; i < 300; ++i) {
        host.broadcast(&ignored, 1, true);
        client.sendPacket(client.serverPeer, &ignored, 1, true);
        pumpOnce();
    }
    for (Network* polled : {&host, &client}) {
        onlyOneSideFor(*polled, 7.0);
        for (int i = 0; i < 300; ++i) pumpOnce();  // both sides answering again a while
        const char* stalled = polled == &host ? "the client stalled" : "the host stalled";
        EXPECT_TRUE(host.isRegistered(bob)) << stalled;
        EXPECT_TRUE(client.isJoined()) << stalled;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("disconnected"), std::string::npos) << out;
    client.close();
    host.close();
}

TEST_F(EnetTest, AnEmptyNameConnectsWithoutAHello) {
    uint16_t port = 0;
    ENetHost* h = listenAnywhere(port);
    ASSERT_NE(h, nullptr);
    ServerThread server(h);
    Network net;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(joinServer(net, "", "127.0.0.1", port, 2000));
    testing::internal::GetCapturedStdout();
    // The frame's network poll would carry the handshake's last ack; do it here.
    ASSERT_TRUE(eventually([&] {
        enet_host_flush(net.clientHost);
        return server.connects.load() == 1;
    }));
    // A later packet on the hello's reliable channel: the host gets the
    // packets in the order they were sent, so a hello would come first.
    const std::string later = "\x7f" "later";
    enet_peer_send(net.serverPeer, 0, enet_packet_create(later.data(), later.size(), ENET_PACKET_FLAG_RELIABLE));
    ASSERT_TRUE(eventually([&] {
        enet_host_service(net.clientHost, nullptr, 0);  // resends and acks, as the frame's poll does
        std::lock_guard<std::mutex> lk(server.m);
        return !server.packets.empty();
    }));
    std::lock_guard<std::mutex> lk(server.m);
    EXPECT_EQ(server.packets, std::vector<std::string>{later});
}

TEST(NetworkStandBy, GetFallsBackToAnOfflineObject) {
    Network* live = new Network;
    g_networkInstance = live;
    EXPECT_EQ(&Network::get(), live);
    delete live;  // the destructor unpublishes it
    EXPECT_EQ(g_networkInstance, nullptr);
    Network& standBy = Network::get();
    EXPECT_NE(&standBy, live);
    EXPECT_FALSE(standBy.inMultiplayer());
    EXPECT_EQ(standBy.localId, 0u);
    EXPECT_EQ(standBy.worldSyncTemplate[0], 10);
}

TEST(SpawnPoint, StandsSixAboveTheWaterAtTheOrigin) {
    WorldConfig cfg;
    cfg.waterLevel = 70;
    struct Case {
        glm::vec3 start;
        bool placedBySave;
        glm::vec3 after;
    } cases[] = {
        {glm::vec3(0.0f, 200.0f, 0.0f), false, glm::vec3(0.0f, 76.0f, 0.0f)},   // joined or construct: moved
        {glm::vec3(0.5f, 200.0f, 0.5f), false, glm::vec3(0.5f, 200.0f, 0.5f)},  // a new world keeps its start
        {glm::vec3(12.0f, 64.0f, -3.0f), false, glm::vec3(12.0f, 64.0f, -3.0f)},
        // A player saved standing on the spawn column, above or below the
        // spawn point, comes back where he stood: in front of what he built there.
        {glm::vec3(0.0f, 102.0f, 0.0f), true, glm::vec3(0.0f, 102.0f, 0.0f)},
        {glm::vec3(0.0f, 40.0f, 0.0f), true, glm::vec3(0.0f, 40.0f, 0.0f)},
        {glm::vec3(12.0f, 64.0f, -3.0f), true, glm::vec3(12.0f, 64.0f, -3.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start y " << c.start.y << (c.placedBySave ? ", loaded" : ""));
        Camera cam;
        cam.position = c.start;
        cam.firstMouse = false;
        setSpawnPoint(cam, cfg, c.placedBySave);
        EXPECT_EQ(g_spawnPoint, glm::vec3(0.0f, 76.0f, 0.0f));
        EXPECT_EQ(cam.position, c.after);
        EXPECT_TRUE(cam.firstMouse);
    }
}

}  // namespace

TEST(IdentityKey, MadeOnceReusedAfterAndNeverOverwritten) {
    TempHome home("dm_identity_key_");
    const std::string path = identityKeyPath();
    EXPECT_EQ(path, home.root.string() + "/.config/Brackenhold/identity.key");
    const std::optional<IdentityKey> first = loadOrMakeIdentityKey(path);
    ASSERT_TRUE(first);
    EXPECT_NE(*first, IdentityKey{});
    EXPECT_EQ(loadOrMakeIdentityKey(path), first);  // the next start reads the same key
    // A file that is no key is left alone: it may be the only copy of one.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "short";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadOrMakeIdentityKey(path));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("identity.key"), std::string::npos);
    std::ifstream f(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "short");
}
