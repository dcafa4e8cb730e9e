// Mod packets between a host and a client endpoint in one process, and the
// receiving side's reading of game-event texts.
#include "app/network_wiring.h"
#include "core/notices.h"
#include "mod_fixture.h"
#include "net/loopback.h"

namespace {

struct Packets : ModCase {
    Loopback net;
    Network* client = nullptr;
    void SetUp() override {
        ModCase::SetUp();
        client = &net.join("Bo");
        ASSERT_NE(client->serverPeer, nullptr);
        installNetworkHandlers(net.host);
        installNetworkHandlers(*client);
        place(DM_RECORDING_MOD, userMods() / "rec.so");
        loadAllPrinted();
        g_questNotifs.clear();
    }
    void TearDown() override {
        g_networkInstance = nullptr;
        g_questNotifs.clear();
        ModCase::TearDown();
    }
    size_t count(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : log()) n += l == line;
        return n;
    }
};

}  // namespace

TEST_F(Packets, AModPacketReachesEveryModOnTheOtherSide) {
    // Host and client share this process's mods, so each delivery is one line.
    // From the client: nothing here until the host has it; the host's mods
    // hear it and the host passes it on to every player, the sender too.
    g_networkInstance = client;
    EXPECT_TRUE(ModLoader::s_isMultiplayer());
    EXPECT_FALSE(ModLoader::s_isServer());
    EXPECT_EQ(ModLoader::get().dispatchCommand("tm_packet", "chan Hi!"), "sent");
    EXPECT_EQ(count("onModPacket chan 3 486921"), 0u);
    ASSERT_TRUE(net.pumpUntil([&] { return count("onModPacket chan 3 486921") == 2; }));

    // From the host: its own mods at once, then the client's.
    g_networkInstance = &net.host;
    EXPECT_TRUE(ModLoader::s_isServer());
    ModLoader::get().dispatchCommand("tm_packet", "back ok");
    EXPECT_EQ(count("onModPacket back 2 6f6b"), 1u);
    ASSERT_TRUE(net.pumpUntil([&] { return count("onModPacket back 2 6f6b") == 2; }));
    // A mod's packet is never a notice; the only ones here are the join's.
    for (const auto& n : g_questNotifs)
        EXPECT_NE(n.text.find(" joined the game"), std::string::npos) << n.text;
}

TEST_F(Packets, APacketCarriesAtMost256BytesAndAnEmptyOneIsNotSent) {
    g_networkInstance = &net.host;
    std::vector<std::vector<uint8_t>> sent;
    net.host.sendSeam = [&](ENetPeer*, const uint8_t* d, size_t n, bool) { sent.emplace_back(d, d + n); };
    std::vector<unsigned char> bytes(300, 0xab);
    ModLoader::s_sendModPacket("ch", bytes.data(), 0);
    ModLoader::s_sendModPacket("ch", nullptr, 5);
    EXPECT_TRUE(sent.empty());
    ModLoader::s_sendModPacket("ch", bytes.data(), 300);
    net.host.sendSeam = net.host.enetRoad();
    ASSERT_EQ(sent.size(), 1u);
    // The game-event packet: its type byte, then the text without terminator.
    const std::string text(sent[0].begin() + 1, sent[0].end());
    std::string hex;
    for (int i = 0; i < 256; ++i) hex += "ab";
    EXPECT_EQ(text, "MOD:ch:" + hex);
    // The host's own mods heard all 256 bytes.
    EXPECT_EQ(log().back().substr(0, 18), "onModPacket ch 256");
}

TEST_F(Packets, GameEventTextsAsTheHandlerReadsThem) {
    const auto& handler = net.host.hooks.gameEventHandler;
    ASSERT_TRUE(handler);
    struct Case {
        const char* text;
        const char* logged;  // the hook's line, or null for none
        const char* notice;  // the notice shown, or null for none
    } cases[] = {
        {"MOD:x:48690a", "onModPacket x 3 48690a", nullptr},
        {"MOD:a:bc", "onModPacket a 1 bc", nullptr},
        {"MOD:a:b", "onModPacket a 0 (null)", nullptr},     // an odd last digit is ignored
        {"MOD:x:48690", "onModPacket x 2 4869", nullptr},
        {"MOD::", "onModPacket  0 (null)", nullptr},
        {"MOD:x:zz", nullptr, nullptr},                    // not hexadecimal: dropped
        {"MOD:x:4g", nullptr, nullptr},
        {"MOD:chat", nullptr, "MOD:chat"},                 // no second ':': a notice
        {"MOD:", nullptr, "MOD:"},
        {"Ann reached level 10 in Mining", nullptr, "Ann reached level 10 in Mining"},
    };
    for (const Case& c : cases) {
        g_questNotifs.clear();
        const size_t before = log().size();
        handler(c.text);
        const std::vector<std::string> after = log();
        if (c.logged) {
            ASSERT_EQ(after.size(), before + 1) << c.text;
            EXPECT_EQ(after.back(), c.logged);
        } else {
            EXPECT_EQ(after.size(), before) << c.text;
        }
        if (c.notice) {
            ASSERT_EQ(g_questNotifs.size(), 1u) << c.text;
            EXPECT_EQ(g_questNotifs[0].text, c.notice);
            EXPECT_EQ(g_questNotifs[0].secondsLeft, 5.0f);
        } else {
            EXPECT_TRUE(g_questNotifs.empty()) << c.text;
        }
    }
}
