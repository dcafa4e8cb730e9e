#include <gtest/gtest.h>

#include <set>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>

#include "loopback.h"
#include "net/leaderboard_board.h"
#include "net/wire_bytes.h"

extern char** environ;

// The separate hostile program (tests/net/hostile_client.cpp, ENet only)
// against a host endpoint with Ann and Bob joined, recording all they get.
TEST(HostileClient, TheHostKeepsRunningAndPassesNothingForgedOn) {
    Loopback net;
    uint32_t annId = 0, bobId = 0;
    RawPlayer& ann = net.rawJoined("Ann", &annId);
    RawPlayer& bob = net.rawJoined("Bob", &bobId);
    std::vector<std::pair<uint32_t, std::string>> left;
    net.host.playerLeaveHandler = [&](uint32_t id, const std::string& n) { left.push_back({id, n}); };
    size_t handled = 0, shots = 0, strikes = 0;
    net.host.npcDamageHandler = [&](uint32_t, float d, uint32_t) { EXPECT_TRUE(d >= 0 && d <= MAX_NET_DAMAGE); ++handled; };
    net.host.projectileHandler = [&](const PktProjectileSpawn& s) {
        EXPECT_TRUE(plausibleShot(s));
        ++shots;
    };
    net.host.playerDamageHandler = [&](uint32_t, float, uint32_t) { ++strikes; };
    Leaderboard board;
    installLeaderboardHandlers(net.host, board);
    const auto started = std::chrono::steady_clock::now();
    ann.received.clear();
    bob.received.clear();
    const auto annBefore = net.host.remotePlayers.at(annId);

    const std::string port = std::to_string(net.port());
    const char* args[] = {HOSTILE_CLIENT_EXE, port.c_str(), "10", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, HOSTILE_CLIENT_EXE, nullptr, nullptr, const_cast<char**>(args), environ), 0);
    int status = 0;
    bool done = false;
    uint32_t eveId = 0;
    net.pumpUntil([&] {
        for (const auto& [id, rp] : net.host.remotePlayers)
            if (rp.name == "Eve") eveId = id;
        done = waitpid(pid, &status, WNOHANG) == pid;
        return done;
    }, 60.0);
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_NE(eveId, 0u);
    EXPECT_GT(handled, 0u);
    // Eve's blows keep to her budget; nobody may fight here, so none of her
    // blows on players lands.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LE(static_cast<double>(handled + shots), CombatRateLimit::BURST + CombatRateLimit::RATE * seconds + 1.0);
    EXPECT_EQ(strikes, 0u);
    // Only possible catches are on the board, all under her own name.
    ASSERT_FALSE(board.fish.empty());
    for (const FishCatch& c : board.fish) {
        EXPECT_EQ(c.player, "Eve");
        EXPECT_TRUE(validFishSize(c.size)) << c.size;
    }
    for (const ExplorerRecord& e : board.explorers) {
        EXPECT_EQ(e.player, "Eve");
        EXPECT_TRUE(validExplorerDistance(e.distance));
    }
    // Eve's leave reaches Ann and Bob; the host stays up for them.
    ASSERT_TRUE(net.pumpUntil([&] { return !left.empty() && !ann.ofType(PKT_PLAYER_LEAVE).empty(); }, 5.0));
    EXPECT_EQ(left.front(), std::make_pair(eveId, std::string("Eve")));

    const std::set<uint8_t> hostOnly = {5, 10, 11, 15, 16, 21, 22, 30, 31, 32, 33, 37, 38, 39, 41};
    size_t relayed = 0;
    for (RawPlayer* p : {&ann, &bob}) {
        for (const Bytes& b : p->received) {
            SCOPED_TRACE(int(b[0]));
            ++relayed;
            if (b[0] == PKT_LEADERBOARD_DATA) {
                // The host's own board after Eve's catches: hers only.
                Leaderboard copy;
                readLeaderboardBody(copy, b.data() + 1, b.size() - 1);
                for (const FishCatch& c : copy.fish) EXPECT_EQ(c.player, "Eve");
                for (const ExplorerRecord& e : copy.explorers) EXPECT_EQ(e.player, "Eve");
                continue;
            }
            EXPECT_EQ(hostOnly.count(b[0]), 0u);
            EXPECT_LE(b[0], PKT_LAST_TYPE);
            if (b[0] == PKT_PLAYER_JOIN) {  // only Eve's own announcement, once
                EXPECT_EQ(b, encodePlayerJoin({eveId, "Eve"}));
                EXPECT_EQ(p->ofType(PKT_PLAYER_JOIN).size(), 1u);
            }
            if (b[0] == PKT_PLAYER_LEAVE) {
                EXPECT_EQ(getU32(&b[1]), eveId);
            }
            const uint8_t t = b[0];
            if (t == 0 || t == 17 || t == 18 || t == 20 || (t >= 23 && t <= 28) || t == 35) {
                EXPECT_EQ(getU32(&b[1]), eveId);
            }
            if (t == 12 || t == 13) {
                EXPECT_EQ(getU32(&b[9]), eveId);
                float d;
                std::memcpy(&d, &b[5], 4);
                EXPECT_TRUE(plausibleDamage(d)) << d;
            }
            EXPECT_NE(t, 13);
            if (t == PKT_PROJECTILE_SPAWN) {
                PktProjectileSpawn s;
                ASSERT_TRUE(decodeProjectile(ByteSpan(b), s));
                EXPECT_TRUE(plausibleShot(s));
            }
            if (t == PKT_HOLOGRAM_SYNC) {
                PktHologramSync h;
                ASSERT_TRUE(decodeHologram(ByteSpan(b), h));
                EXPECT_TRUE(std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.z));
            }
            if (t == PKT_GAME_EVENT) {
                const std::string text(b.begin() + 1, b.end());
                // Her own words under her name, or the host's announcement of her record.
                EXPECT_TRUE(text.rfind("[Eve] ", 0) == 0 || text.rfind("MOD:", 0) == 0 ||
                            text.rfind("NEW RECORD: Eve caught a ", 0) == 0 ||
                            text.rfind("EXPLORATION RECORD: Eve ventured ", 0) == 0)
                    << text;
            }
            if (t == PKT_INVENTORY) {
                EXPECT_LE(b.size(), PKT_RELAY_MAX_BYTES);
            }
        }
    }
    EXPECT_GT(relayed, 100u);
    // Only Eve's records changed, and she is gone.
    EXPECT_EQ(net.host.remotePlayers.at(annId).x, annBefore.x);
    EXPECT_EQ(net.host.remotePlayers.at(annId).name, "Ann");
    EXPECT_EQ(net.host.remotePlayers.at(bobId).name, "Bob");
    EXPECT_EQ(net.host.remotePlayers.size(), 2u);
    EXPECT_TRUE(net.host.isRegistered(annId) && net.host.isRegistered(bobId));
}
