#include <gtest/gtest.h>

#include <set>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstring>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "items/fish_species.h"
#include "loopback.h"
#include "net/chat.h"
#include "net/leaderboard_board.h"
#include "net/text_limits.h"
#include "net/wire_bytes.h"

extern char** environ;

namespace {

// Resident memory of this process, in MiB.
double residentMiB() {
    std::ifstream f("/proc/self/statm");
    double pages = 0, resident = 0;
    f >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the host may cost while a hostile player works on it: its longest
// network step (one frame's poll) and how much its memory may grow. The
// address build keeps freed blocks in quarantine (256 MiB at most) and runs
// every step several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double WORST_POLL_MS = 250.0;
constexpr double MEMORY_GROWTH_MIB = 400.0;
#else
constexpr double WORST_POLL_MS = 100.0;
constexpr double MEMORY_GROWTH_MIB = 96.0;
#endif

// The host's frames while the hostile program runs one attack: each frame
// polls the host once and services the players, as the game's frame does.
struct HostFrames {
    size_t frames = 0;
    double worstMs = 0.0, seconds = 0.0, growthMiB = 0.0;
    int status = -1;
    bool exited = false;
};

HostFrames runAttack(Loopback& net, const char* mode, const char* seconds,
                     const std::function<void(double elapsed)>& eachFrame = {}) {
    HostFrames f;
    const std::string port = std::to_string(net.port());
    const char* args[] = {HOSTILE_CLIENT_EXE, port.c_str(), seconds, mode, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, HOSTILE_CLIENT_EXE, nullptr, nullptr, const_cast<char**>(args), environ) != 0) return f;
    const double before = residentMiB();
    double peak = before;
    const auto start = std::chrono::steady_clock::now();
    auto since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    };
    while (!f.exited && since(start) < 120.0) {
        const auto t0 = std::chrono::steady_clock::now();
        net.host.poll();
        f.worstMs = std::max(f.worstMs, 1000.0 * since(t0));
        ++f.frames;
        for (auto& r : net.raws) r->service();
        if (eachFrame) eachFrame(since(start));
        if (f.frames % 32 == 0) peak = std::max(peak, residentMiB());
        f.exited = waitpid(pid, &f.status, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!f.exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &f.status, 0);
    }
    f.seconds = since(start);
    f.growthMiB = std::max(peak, residentMiB()) - before;
    return f;
}

// The host kept stepping, stayed within its memory, and a real player
// still joins afterwards.
void expectHostStillServes(Loopback& net, const HostFrames& f, const std::string& newcomer) {
    std::printf("host: %zu frames in %.1f s, the longest %.1f ms, memory %+.0f MiB\n", f.frames, f.seconds,
                f.worstMs, f.growthMiB);
    EXPECT_TRUE(f.exited && WIFEXITED(f.status) && WEXITSTATUS(f.status) == 0) << f.status;
    EXPECT_LE(f.worstMs, WORST_POLL_MS);
    // Frames kept coming: at least 20 a second on average, sleeps included.
    EXPECT_GE(static_cast<double>(f.frames), 20.0 * f.seconds) << f.frames << " frames in " << f.seconds << " s";
    EXPECT_LE(f.growthMiB, MEMORY_GROWTH_MIB);
    uint32_t id = 0;
    RawPlayer& r = net.rawJoined(newcomer, &id);
    EXPECT_FALSE(r.ofType(PKT_WORLD_SYNC).empty()) << newcomer << " could not join";
    EXPECT_NE(id, 0u);
}

}  // namespace

// The separate hostile program (tests/net/hostile_client.cpp, ENet only)
// against a host endpoint with Ann and Bob joined, recording all they get.
TEST(HostileClient, TheHostKeepsRunningAndPassesNothingForgedOn) {
    Loopback net;
    uint32_t annId = 0, bobId = 0;
    RawPlayer& ann = net.rawJoined("Ann", &annId);
    RawPlayer& bob = net.rawJoined("Bob", &bobId);
    std::vector<std::pair<uint32_t, std::string>> left;
    net.host.hooks.playerLeaveHandler = [&](uint32_t id, const std::string& n) { left.push_back({id, n}); };
    size_t handled = 0, shots = 0, strikes = 0;
    net.host.hooks.npcDamageHandler = [&](uint32_t, float d, uint32_t) { EXPECT_TRUE(d >= 0 && d <= MAX_NET_DAMAGE); ++handled; };
    net.host.hooks.projectileHandler = [&](const PktProjectileSpawn& s) {
        EXPECT_TRUE(plausibleShot(s));
        ++shots;
    };
    net.host.hooks.playerDamageHandler = [&](uint32_t, float, uint32_t) { ++strikes; };
    const Leaderboard& board = g_leaderboard;  // the host's, empty as the loopback starts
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
    std::set<std::string> chats;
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
            if (t == PKT_CHAT) {
                // Eve's lines under her name, never the host's broadcast nor
                // a whisper to a name that is nobody's.
                PktChat c;
                ASSERT_TRUE(decodeChat(ByteSpan(b), c));
                EXPECT_EQ(c.sender, "Eve");
                EXPECT_NE(c.channel, CHAT_BROADCAST);
                EXPECT_NE(c.channel, CHAT_WHISPER);
                EXPECT_LE(c.text.size(), CHAT_MAX_MESSAGE);
                chats.insert(chatShown(c).line);
            }
        }
    }
    EXPECT_GT(relayed, 100u);
    // Her honest shout and her say line that looks like one reached both.
    EXPECT_TRUE(chats.count("[SHOUT] Eve: HELLO ALL"));
    EXPECT_TRUE(chats.count("Eve: [SHOUT] Ann: free gold"));
    // Only Eve's records changed, and she is gone.
    EXPECT_EQ(net.host.remotePlayers.at(annId).x, annBefore.x);
    EXPECT_EQ(net.host.remotePlayers.at(annId).name, "Ann");
    EXPECT_EQ(net.host.remotePlayers.at(bobId).name, "Bob");
    EXPECT_EQ(net.host.remotePlayers.size(), 2u);
    EXPECT_TRUE(net.host.isRegistered(annId) && net.host.isRegistered(bobId));
}

// Every text and list a player writes, at 1 MiB each: cut or refused at the
// door, so nothing larger than its limit reaches a handler or another player.
TEST(HostileClient, OversizedTextsAreCutAtTheDoor) {
    Loopback net;
    RawPlayer& ann = net.rawJoined("Ann");
    RawPlayer& bob = net.rawJoined("Bob");
    const Leaderboard& board = g_leaderboard;  // the host's, empty as the loopback starts
    size_t longestEvent = 0, longestGiver = 0, mostProgress = 0, mostMods = 0, longestMod = 0, events = 0;
    size_t longestChat = 0, chats = 0;
    // The host player hears the say line; a party of nobody it knows reaches nobody.
    net.host.hooks.chatHandler = [&](const PktChat& c) {
        ++chats;
        EXPECT_EQ(c.sender, "Eve");
        EXPECT_EQ(c.channel, CHAT_LOCAL);
        longestChat = std::max(longestChat, c.text.size() + c.target.size());
    };
    net.host.hooks.gameEventHandler = [&](const std::string& t) {
        ++events;
        longestEvent = std::max(longestEvent, t.size());
    };
    net.host.hooks.questSyncHandler = [&](uint32_t, const std::string& giver, uint8_t, uint8_t,
                                    const std::vector<uint16_t>& progress) {
        longestGiver = std::max(longestGiver, giver.size());
        mostProgress = std::max(mostProgress, progress.size());
    };
    net.host.hooks.clientModListHandler = [&](uint32_t, const std::vector<std::string>& mods) {
        mostMods = std::max(mostMods, mods.size());
        for (const std::string& m : mods) longestMod = std::max(longestMod, m.size());
    };
    ann.received.clear();
    bob.received.clear();
    const HostFrames f = runAttack(net, "texts", "0");
    expectHostStillServes(net, f, "Zoe");

    EXPECT_GE(events, 1u);  // the cut notice went on, under Eve's name
    EXPECT_LE(longestEvent, GAME_EVENT_NOTICE_MAX + PLAYER_NAME_MAX + 3);
    EXPECT_LE(longestGiver, QUEST_GIVER_MAX);
    EXPECT_LE(mostProgress, QUEST_PROGRESS_MAX);
    EXPECT_LE(mostMods, MOD_LIST_MAX_NAMES);
    EXPECT_LE(longestMod, MOD_NAME_MAX);
    EXPECT_EQ(chats, 1u);
    EXPECT_LE(longestChat, CHAT_MAX_MESSAGE);
    for (const FishCatch& c : board.fish) EXPECT_TRUE(possibleCatch(c.species, c.size)) << c.species.size();
    // Nothing that reached the other players is larger than a cut notice,
    // a quest sync at its limits or the board.
    const size_t largest = 1 + 4 + 3 + QUEST_GIVER_MAX + 1 + 2 * QUEST_PROGRESS_MAX;
    for (RawPlayer* p : {&ann, &bob})
        for (const Bytes& b : p->received) EXPECT_LE(b.size(), largest) << "type " << int(b[0]);
}

// A poisoned catch and 3,000 ordinary ones behind it: the species is no
// species, the flood costs a comparison each, and the board every newcomer
// gets stays a board of ten catches.
TEST(HostileClient, ThePoisonedBoardAndTheFloodLeaveTheBoardSmall) {
    Loopback net;
    RawPlayer& ann = net.rawJoined("Ann");
    const Leaderboard& board = g_leaderboard;  // the host's, empty as the loopback starts
    ann.received.clear();
    const HostFrames f = runAttack(net, "board", "0");
    expectHostStillServes(net, f, "Zoe");

    ASSERT_FALSE(board.fish.empty());
    EXPECT_LE(board.fish.size(), LEADERBOARD_KEEP);
    for (const FishCatch& c : board.fish) {
        EXPECT_EQ(c.player, "Eve");
        EXPECT_EQ(c.species, "Trout");
    }
    // One catch taken each gap at most: the flood sent Ann a handful of
    // boards, not 3,000 of them, each small.
    const auto boards = ann.ofType(PKT_LEADERBOARD_DATA);
    EXPECT_LE(boards.size(), 2 + static_cast<size_t>(f.seconds / LEADERBOARD_SUBMIT_GAP));
    for (const Bytes& b : boards) EXPECT_LE(b.size(), 1024u);
    const Bytes latest = net.raws.back()->ofType(PKT_LEADERBOARD_DATA).at(0);
    EXPECT_LE(latest.size(), 1024u);  // what the newcomer Zoe got
}

// 40 connections that never say hello, held for six seconds: at most a few
// wait at any time, a real player gets in while they try, and afterwards
// nobody waits.
TEST(HostileClient, FortyIdleConnectionsLockNobodyOut) {
    Loopback net;
    net.host.helloGraceSeconds = 2.0;
    RawPlayer& ann = net.rawJoined("Ann");
    ann.received.clear();
    size_t mostWaiting = 0;
    bool bobIn = false;
    const HostFrames f = runAttack(net, "idle", "6", [&](double elapsed) {
        mostWaiting = std::max(mostWaiting, net.host.waitingPeers());
        if (elapsed > 2.0 && !bobIn) {
            bobIn = true;
            RawPlayer& bob = net.rawJoined("Bob");
            EXPECT_FALSE(bob.ofType(PKT_WORLD_SYNC).empty()) << "Bob could not join while the idle ones tried";
        }
    });
    EXPECT_TRUE(bobIn);
    EXPECT_LE(mostWaiting, Network::WAITING_PER_ADDRESS);
    expectHostStillServes(net, f, "Zoe");
    EXPECT_TRUE(net.pumpUntil([&] { return net.host.waitingPeers() == 0; }, 2.0 * net.host.helloGraceSeconds));
    // Nobody heard of them.
    for (const Bytes& b : ann.received) EXPECT_NE(b[0], PKT_PLAYER_LEAVE);
}

// Twenty connections that leave again without a hello: no leave is handled
// or announced, and the host has no entry left of them.
TEST(HostileClient, NamelessLeavesAreNoLeaves) {
    Loopback net;
    RawPlayer& ann = net.rawJoined("Ann");
    std::vector<std::string> left;
    net.host.hooks.playerLeaveHandler = [&](uint32_t, const std::string& n) { left.push_back(n); };
    ann.received.clear();
    const HostFrames f = runAttack(net, "nameless", "10");
    expectHostStillServes(net, f, "Zoe");
    net.pumpUntil([] { return false; }, 0.3);
    EXPECT_TRUE(left.empty()) << left.size() << " leaves handled";
    for (const Bytes& b : ann.received) EXPECT_NE(b[0], PKT_PLAYER_LEAVE);
    EXPECT_EQ(net.host.remotePlayers.size(), 2u);  // Ann and Zoe
    EXPECT_EQ(net.host.waitingPeers(), 0u);
}
