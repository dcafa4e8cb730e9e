#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "loopback.h"
#include "net/leaderboard_steps.h"
#include "net/text_limits.h"
#include "net/wire_bytes.h"

namespace {

// What one client's hooks reported, in order of arrival: joins as (id, name) pairs and whole world
// syncs. Repeats are kept, so a test can also see a second announcement.
struct Joined {
    std::vector<std::pair<uint32_t, std::string>> joins;
    std::vector<PktWorldSync> syncs;
};

// Both handlers hold a reference to j, so j must stay alive while c is still being pumped. Call it
// before the first pump after the join, or the sync and the first announcements go by unrecorded.
void record(Network& c, Joined& j) {
    c.hooks.playerJoinHandler = [&j](uint32_t id, const std::string& name) { j.joins.push_back({id, name}); };
    c.hooks.worldSyncHandler = [&j](const PktWorldSync& ws) { j.syncs.push_back(ws); };
}

bool heard(const Joined& j, uint32_t id, const std::string& name) {
    return std::find(j.joins.begin(), j.joins.end(), std::make_pair(id, name)) != j.joins.end();
}

// Everything a packet names as its sender, for the types that carry one.
std::optional<uint32_t> senderOf(const Bytes& b) {
    // Five bytes are the type byte plus a 32-bit id, so the read at offset 1 stays inside the
    // packet.
    if (b.size() < 5) return std::nullopt;
    switch (b[0]) {
        case 0: case 17: case 18: case 20: case 23: case 24: case 25: case 26: case 27: case 28: case 35:
            return getU32(&b[1]);
        // Damage packets name the victim at offset 1 and the damage at offset 5, so the one who
        // struck sits at offset 9 and the packet needs 1 + 4 + 4 + 4 = 13 bytes.
        case 12: case 13:
            return b.size() >= 13 ? std::optional<uint32_t>(getU32(&b[9])) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

TEST(NetworkJoin, EveryoneHearsEveryoneAndTheHostGivesTheIds) {
    Loopback net;
    Joined ann, bob;
    Network& a = net.join("Ann");
    record(a, ann);
    ASSERT_TRUE(net.pumpUntil([&] { return !ann.syncs.empty(); }));
    Network& b = net.join("Bob");
    record(b, bob);
    // The order inside the condition matters: b.localId is the id the host gave only once Bob's
    // world sync has come, so the sync is tested first and the id is read afresh on each pump.
    ASSERT_TRUE(net.pumpUntil([&] { return !bob.syncs.empty() && heard(ann, b.localId, "Bob"); }));

    EXPECT_NE(a.localId, 0u);
    EXPECT_NE(b.localId, 0u);
    EXPECT_NE(a.localId, b.localId);
    EXPECT_EQ(ann.syncs[0].playerId, a.localId);
    EXPECT_EQ(ann.syncs[0].seed, 42);
    // Each list must hold the host under id 0, the player itself and the other player. Bob joined
    // after Ann, so his entry for her shows that a newcomer is also told of those already present.
    for (const Joined* j : {&ann, &bob}) {
        EXPECT_TRUE(heard(*j, 0, "Host"));
        EXPECT_TRUE(heard(*j, a.localId, "Ann"));
        EXPECT_TRUE(heard(*j, b.localId, "Bob"));
    }
    // Each player's own announcement made its own record.
    EXPECT_EQ(a.remotePlayers.at(a.localId).name, "Ann");
    EXPECT_EQ(net.host.remotePlayers.at(b.localId).name, "Bob");
    EXPECT_TRUE(net.host.isRegistered(a.localId));
}

TEST(NetworkJoin, LeavingIsNoticedWithTheIdTheHostGave) {
    Loopback net;
    std::vector<std::pair<uint32_t, std::string>> left;
    net.host.hooks.playerLeaveHandler = [&](uint32_t id, const std::string& n) { left.push_back({id, n}); };
    uint32_t annId = 0;
    RawPlayer& ann = net.rawJoined("Ann", &annId);
    Joined bobSeen;
    Network& bob = net.join("Bob");
    record(bob, bobSeen);
    ASSERT_TRUE(net.pumpUntil([&] { return bob.localId != 0; }));
    // Copied before the close, so the checks below do not depend on what close() leaves in
    // localId.
    const uint32_t bobId = bob.localId;

    bob.close();
    // One second is shorter than ENet's default peer timeout, which is at least five, so the
    // notice has to come from Bob's own disconnection and not from the host losing touch with him.
    ASSERT_TRUE(net.pumpUntil([&] { return !ann.ofType(PKT_PLAYER_LEAVE).empty(); }, 1.0));
    ASSERT_EQ(left.size(), 1u);
    // The leave handler still gets the name, although Bob's record is gone from remotePlayers by
    // the time the test looks.
    EXPECT_EQ(left[0], std::make_pair(bobId, std::string("Bob")));
    EXPECT_EQ(net.host.remotePlayers.count(bobId), 0u);
    EXPECT_FALSE(net.host.isRegistered(bobId));
    const Bytes leave = ann.ofType(PKT_PLAYER_LEAVE).front();
    EXPECT_EQ(getU32(&leave[1]), bobId);
}

// Ann sends one packet per row, mostly under a false id, and the row says who gets it back, how
// long it is then and which host handler runs. A changed relay rule or packet layout needs its row
// changed with it.
TEST(NetworkJoin, TheHostRelaysEachTypeAsItsRowSays) {
    Loopback net;
    std::vector<std::string> calls;  // the host's handlers, in order
    uint32_t annId = 0, bobId = 0;
    RawPlayer& ann = net.rawJoined("Ann", &annId);
    RawPlayer& bob = net.rawJoined("Bob", &bobId);
    ASSERT_NE(annId, 0u);
    Network& h = net.host;
    h.hooks.blockPlaceHandler = [&](const PktBlockPlace&) { calls.push_back("place"); };
    h.hooks.npcDamageHandler = [&](uint32_t, float, uint32_t a) { calls.push_back("npc " + std::to_string(a)); };
    h.hooks.playerDamageHandler = [&](uint32_t, float, uint32_t a) { calls.push_back("pvp " + std::to_string(a)); };
    // Ann and Bob stand where they may fight.
    h.hooks.hostMayStrikePlayer = [](uint32_t, uint32_t) { return true; };
    h.hooks.playerActionHandler = [&](const PktPlayerAction& p) { calls.push_back("action " + std::to_string(p.from)); };
    h.hooks.achievementHandler = [&](uint32_t id, uint8_t) { calls.push_back("ach " + std::to_string(id)); };
    h.hooks.relayHandler = [&](uint32_t id, const Bytes& p) { calls.push_back("relay " + std::to_string(id) + "/" + std::to_string(p.size())); };
    h.hooks.gameEventHandler = [&](const std::string& t) { calls.push_back("event " + t); };
    h.hooks.questSyncHandler = [&](uint32_t id, const std::string&, uint8_t, uint8_t, const std::vector<uint16_t>&) {
        calls.push_back("quest " + std::to_string(id));
    };
    g_leaderboardSteps.submission = [&](Network&, uint32_t id, uint8_t, float, const std::string& n,
                                        const std::string&) { calls.push_back("board " + std::to_string(id) + " " + n); };
    h.hooks.clientModListHandler = [&](uint32_t id, const std::vector<std::string>& m) {
        calls.push_back("mods " + std::to_string(id) + " " + std::to_string(m.size()));
    };

    const uint32_t forged = 0;  // the host's own id, claimed by Ann
    // A player state is 25 bytes: the type, a 4-byte id and five 4-byte floats. The 30-byte form
    // adds five bytes of 0xEE that must be cut off on relay, and the 24-byte form is one byte
    // short and must be dropped whole.
    Bytes state30 = encodePlayerState({forged, 1, 2, 3, 4, 5});
    state30.resize(30, 0xEE);
    Bytes state24(state30.begin(), state30.begin() + 24);
    struct Relay {
        const char* name;
        Bytes sent;
        bool toAnn, toBob;      // who gets it back
        size_t size;            // bytes they get
        std::string call;       // the host's handler call ("" for none)
    };
    const std::string a = std::to_string(annId);
    // Sizes include the type byte. The level-up text has 37 characters, giving 38; "NEW RECORD: x"
    // has 13 and gains the 6 of "[Ann] ", giving 1 + 19 = 20. An inventory relay is 1 + 4 + 182 =
    // 187 bytes, and one byte more is dropped. The chat row counts type and channel (2), "Ann"
    // with its zero (4), an empty target (1) and 14 characters of text with their zero (15).
    const std::vector<Relay> rows = {
        {"0 of 24 bytes", state24, false, false, 0, ""},
        {"0 of 30 bytes", state30, false, true, 25, ""},
        {"1 place", encodeBlockPlacePkt({1, 2, 3, 4, {}}), false, true, 15, "place"},
        {"12 npc damage", encodeNpcDamage({5, 2, forged}), true, true, 13, "npc " + a},
        {"13 player damage", encodePlayerDamage({bobId, 2, forged}), true, true, 13, "pvp " + a},
        {"17 equipment", encodeEquipmentSync({forged, {}, 1}), false, true, 26, ""},
        {"18 action to Bob", encodePlayerAction({forged, bobId, ACTION_TRADE_REQUEST}), false, true, 10, "action " + a},
        {"20 trade confirm", [&] { PktTradeOffer t; t.from = bobId; t.to = bobId; t.state = 1; return encodeTradeOffer(t); }(),
         true, true, 74, ""},
        {"23 achievement", encodeAchievement({forged, 3}), true, true, 6, "ach " + a},
        {"27 stats", encodePlayerStats({forged, 1, 2, 3, 4, 5}), true, true, 23, ""},
        {"28 inventory", encodeRelay({forged, Bytes(182, 1)}), true, true, 187, "relay " + a + "/182"},
        {"28 oversized", encodeRelay({forged, Bytes(183, 1)}), false, false, 0, ""},
        {"29 level up", encodeGameEvent("[Level Up] Ann reached Lv3 in Mining!"), true, true, 38,
         "event [Level Up] Ann reached Lv3 in Mining!"},
        {"29 record", encodeGameEvent("NEW RECORD: x"), true, true, 20, "event [Ann] NEW RECORD: x"},
        {"35 quest", encodeQuestSync({forged, 1, 0, "Mira", {}}), true, true, 13, "quest " + a},
        {"36 submit", encodeLeaderboardSubmitPkt({0, 3, "Bob", "cod"}), false, false, 0, "board " + a + " Ann"},
        {"34 mods", encodeNameList(34, {{"m1", "m2"}}), false, false, 0, "mods " + a + " 2"},
        {"9 leave naming Bob", encodePlayerLeave({bobId}), false, false, 0, ""},
        {"22 circuit state", encodeCircuitStatePkt({{1}}), false, false, 0, ""},
        {"21 trade response", encodeTradeResponse({bobId, 0}), false, false, 0, ""},
        // A client's chat line goes on under its sender's name ("Ann"),
        // never back to the sender; a player's broadcast goes nowhere.
        {"4 chat", encodeChat({0, "Bob", "", "[BROADCAST] hi"}), false, true, 2 + 4 + 1 + 15, ""},
        {"4 broadcast", encodeChat({6, "", "", "hi"}), false, false, 0, ""},
    };
    for (const Relay& r : rows) {
        SCOPED_TRACE(r.name);
        // The lists and the call log start empty for each row, so one row's traffic cannot satisfy
        // the next row's checks.
        ann.received.clear();
        bob.received.clear();
        calls.clear();
        ann.send(r.sent, r.sent[0] != 0 && r.sent[0] != 27);
        // A fence: the next achievement reaches both; all before it has arrived.
        ann.send(encodeAchievement({0, 250}));
        ASSERT_TRUE(net.pumpUntil([&] { return ann.ofType(23).size() && bob.ofType(23).size() &&
                                               ann.ofType(23).back()[5] == 250 && bob.ofType(23).back()[5] == 250; }));
        // Everything a player received except the fence. The filter looks at the achievement
        // number at offset 5, so the row that sends achievement 3 keeps its own packet.
        auto got = [&](RawPlayer& p) {
            std::vector<Bytes> out;
            for (const Bytes& b : p.received)
                if (!(b[0] == 23 && b[5] == 250)) out.push_back(b);
            return out;
        };
        const auto annGot = got(ann), bobGot = got(bob);
        EXPECT_EQ(annGot.size(), r.toAnn ? 1u : 0u);
        // This one is an ASSERT because the loop below checks only what Bob got: with an empty
        // list it would pass without testing anything.
        ASSERT_EQ(bobGot.size(), r.toBob ? 1u : 0u);
        for (const Bytes& b : bobGot) {
            EXPECT_EQ(b.size(), r.size);
            EXPECT_EQ(b[0], r.sent[0]);
            // Whatever id Ann wrote, the copy Bob gets must carry hers. Types without a sender
            // field, such as block place, chat and game events, yield nothing here and are covered
            // by size, type and handler call.
            if (auto s = senderOf(b)) EXPECT_EQ(*s, annId);
        }
        // The fence calls the achievement handler too, so the log is not empty even for a row
        // without a call. A row's own call must therefore come first, and a row without one may
        // leave only entries starting with "ach".
        if (!r.call.empty()) EXPECT_EQ(calls.front(), r.call);
        else if (r.sent[0] != 23) EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::string& c) {
                 return c.rfind("ach", 0) != 0; }));
    }
    // The 30-byte state moved Ann's record only.
    EXPECT_EQ(h.remotePlayers.at(annId).x, 1.0f);
    // Bob sent no state, so his x is still 0. The check after it shows that the claimed id 0 did
    // not create a record for the host among its remote players.
    EXPECT_EQ(h.remotePlayers.at(bobId).x, 0.0f);
    EXPECT_EQ(h.remotePlayers.count(0), 0u);
}

TEST(NetworkJoin, TheHandshakeRefusesBadNamesAndSecondHellos) {
    Loopback net;
    std::vector<std::string> joined;
    net.host.hooks.playerJoinHandler = [&](uint32_t, const std::string& n) { joined.push_back(n); };
    RawPlayer& ann = net.rawJoined("Ann");
    // One name for each ground of refusal: empty, 25 characters long, holding a line break,
    // holding a quote, already used by Ann, and the host's own.
    const std::vector<std::string> bad = {"", std::string(25, 'n'), "new\nline", "quo\"te", "Ann", "Host"};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        RawPlayer& r = net.raw(&name);
        ASSERT_TRUE(net.pumpUntil([&] { return r.disconnected; }));
        // A kick with its reason, then the disconnection; nothing else.
        ASSERT_EQ(r.received.size(), 1u);
        EXPECT_EQ(r.received[0][0], PKT_KICK);
    }
    EXPECT_EQ(joined, (std::vector<std::string>{"Ann"}));
    // A second hello renames nobody and sends no second world sync.
    ann.send(encodeHello({"Zed", {}}));
    ann.send(encodeAchievement({0, 250}));
    // The host sends an achievement back to its sender too, so its return shows that the hello
    // sent before it has been dealt with.
    ASSERT_TRUE(net.pumpUntil([&] { return !ann.ofType(23).empty(); }));
    EXPECT_EQ(ann.ofType(PKT_WORLD_SYNC).size(), 1u);
    EXPECT_EQ(joined.size(), 1u);
    // A peer without a hello is heard by nobody.
    RawPlayer& quiet = net.raw(nullptr);
    // Cleared so that the count below sees only what follows. Ann must end with exactly one
    // packet, her own returned fence, and nothing from the peer that never said hello.
    ann.received.clear();
    quiet.send(encodeAchievement({0, 9}));
    quiet.send(encodeGameEvent("hello?"));
    ann.send(encodeAchievement({0, 250}));
    ASSERT_TRUE(net.pumpUntil([&] { return !ann.ofType(23).empty(); }));
    EXPECT_EQ(ann.received.size(), 1u);
    EXPECT_TRUE(quiet.received.empty());
}

// Two builds that would misread each other's packets part at the door, and
// the joining player is told why: the host refuses a hello of another
// protocol number (or of none, from a build before the numbers) ...
TEST(NetworkJoin, TheHostRefusesAHelloOfAnotherProtocol) {
    Loopback net;
    std::vector<std::string> joined;
    net.host.hooks.playerJoinHandler = [&](uint32_t, const std::string& n) { joined.push_back(n); };
    // Type 8, a name and its closing zero, with no protocol number behind them. The host must take
    // such a hello as protocol 1, and must not mistake the proof bytes of the next form for a
    // number.
    Bytes oldHello = {8, 'O', 'l', 'd', 0};
    Bytes oldHelloWithProof = oldHello;
    oldHelloWithProof.insert(oldHelloWithProof.end(), PKT_HELLO_PROOF_BYTES, 5);
    const struct {
        const char* what;
        Bytes hello;
        uint16_t theirs;
    } rows[] = {
        {"a build before the numbers", oldHello, 1},
        {"the same with its proof", oldHelloWithProof, 1},
        {"a later build", encodeHello({"Neo", loopbackProof("Neo"), NET_PROTOCOL_VERSION + 1}), NET_PROTOCOL_VERSION + 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        RawPlayer& p = net.raw(nullptr);
        p.send(r.hello);
        ASSERT_TRUE(net.pumpUntil([&] { return p.disconnected; }));
        ASSERT_EQ(p.received.size(), 1u);
        // The kick is decoded and its text compared, so the player learns both numbers.
        // protocolMismatchReason takes the host's number first and the joiner's second; here the
        // host is this build, and in the next test it is the other side.
        PktText kick;
        ASSERT_TRUE(decodeTextPkt(PKT_KICK, ByteSpan(p.received[0]), kick));
        EXPECT_EQ(kick.text, protocolMismatchReason(NET_PROTOCOL_VERSION, r.theirs));
        EXPECT_NE(kick.text.find("another version"), std::string::npos);
    }
    EXPECT_TRUE(joined.empty());
    EXPECT_TRUE(net.host.remotePlayers.empty());
    // This build's own hello is welcome, its world sync ending in the number.
    RawPlayer& ann = net.rawJoined("Ann");
    const auto sync = ann.ofType(PKT_WORLD_SYNC);
    ASSERT_EQ(sync.size(), 1u);
    // The number follows the older sync layout as two extra bytes, low byte first, so the fields
    // before it keep their places.
    ASSERT_EQ(sync[0].size(), Network::WORLD_SYNC_BYTES + PKT_PROTOCOL_BYTES);
    EXPECT_EQ(sync[0][Network::WORLD_SYNC_BYTES] | (sync[0][Network::WORLD_SYNC_BYTES + 1] << 8), NET_PROTOCOL_VERSION);
}

// ... and a joining player leaves a host whose world sync carries another
// number or none, before taking anything of it.
TEST(NetworkJoin, AJoinerLeavesAHostOfAnotherProtocol) {
    // No Loopback is made in this test, so it holds its own EnetOnce before it touches ENet.
    static EnetOnce once;
    Bytes classic(Network::WORLD_SYNC_BYTES, 0);
    classic[0] = PKT_WORLD_SYNC;
    // Appends the number low byte first: 0x0102 would go out as 0x02, 0x01.
    auto numbered = [&](uint16_t v) {
        Bytes b = classic;
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
        return b;
    };
    const struct {
        const char* what;
        Bytes sync;
        std::optional<uint16_t> hosts;  // none: welcome
    } rows[] = {
        {"a host before the numbers", classic, 1},
        {"a later host", numbered(NET_PROTOCOL_VERSION + 1), NET_PROTOCOL_VERSION + 1},
        {"a host of this build", numbered(NET_PROTOCOL_VERSION), std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The host: bare ENet, answering the first packet with the sync.
        ENetAddress a{};
        enet_address_set_host(&a, "127.0.0.1");
        // Port 0 lets the system choose a free port. ENet writes the chosen one into
        // server->address, and the client's target address is filled from there.
        a.port = 0;
        ENetHost* server = enet_host_create(&a, 4, 2, 0, 0);
        ASSERT_NE(server, nullptr);
        Network c;
        c.clientHost = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress to = a;
        to.port = server->address.port;
        ENetPeer* peer = enet_host_connect(c.clientHost, &to, 2, 0);
        bool up = false, answered = false;
        std::string kicked;
        int synced = 0;
        c.hooks.kickHandler = [&](const std::string& why) { kicked = why; };
        c.hooks.worldSyncHandler = [&](const PktWorldSync&) { ++synced; };
        // One turn of the bare host, without waiting. It answers only the first hello that
        // decodes, flushes because enet_peer_send merely queues, and destroys each received packet
        // because ENet hands its ownership to the receiver.
        auto serve = [&] {
            ENetEvent ev;
            while (enet_host_service(server, &ev, 0) > 0) {
                if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
                PktHello h;
                if (!answered && decodeHello(ByteSpan(ev.packet->data, ev.packet->dataLength), h)) {
                    EXPECT_EQ(h.protocol, NET_PROTOCOL_VERSION);
                    enet_peer_send(ev.peer, 0, enet_packet_create(r.sync.data(), r.sync.size(), ENET_PACKET_FLAG_RELIABLE));
                    enet_host_flush(server);
                    answered = true;
                }
                enet_packet_destroy(ev.packet);
            }
        };
        // One deadline of three seconds covers both the connecting and the answer, so a step that
        // never happens ends the loop instead of hanging the test.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Both ends live on this one thread, so each has to be serviced in turn for the connection
        // to come about. The connect event is taken here and not by c.poll(), which is why the
        // peer is set and the hello sent by hand afterwards.
        while (!up && std::chrono::steady_clock::now() < end) {
            serve();
            ENetEvent ev;
            while (enet_host_service(c.clientHost, &ev, 1) > 0)
                if (ev.type == ENET_EVENT_TYPE_CONNECT) up = true;
        }
        ASSERT_TRUE(up);
        c.serverPeer = peer;
        const Bytes hello = encodeHello({"Bob", {}});
        c.sendPacket(peer, hello.data(), hello.size(), true);
        while (std::chrono::steady_clock::now() < end && kicked.empty() && synced == 0) {
            serve();
            c.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A refused host must lead to the kick handler with the reason, no world sync handed on
        // and no joined state. A welcome one must lead to exactly one sync and no kick.
        if (r.hosts) {
            EXPECT_EQ(kicked, protocolMismatchReason(*r.hosts, NET_PROTOCOL_VERSION));
            EXPECT_EQ(synced, 0);
            EXPECT_FALSE(c.isJoined());
        } else {
            EXPECT_TRUE(kicked.empty());
            EXPECT_EQ(synced, 1);
            EXPECT_TRUE(c.isJoined());
        }
        c.close();
        enet_host_destroy(server);
    }
}

// Eve sends malformed, host-only, falsely signed and random packets. Ann and Bob may receive only
// what the host passes on under Eve's own id or name, and the host's records of the others must
// not change.
TEST(NetworkJoin, AHostileClientForgesNothing) {
    Loopback net;
    // A fixed seed makes the random packets the same on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    uint32_t annId = 0, bobId = 0, eveId = 0;
    RawPlayer& ann = net.rawJoined("Ann", &annId);
    RawPlayer& bob = net.rawJoined("Bob", &bobId);
    // Eve's packets before her hello.
    RawPlayer& eve = net.raw(nullptr);
    eve.send(encodeGameEvent("early"));
    eve.send(encodeHello({"Eve", {}}));
    ASSERT_TRUE(net.pumpUntil([&] { return !eve.ofType(PKT_WORLD_SYNC).empty(); }));
    {
        // Eve joined as a raw peer with a hand-sent hello, so her id has to be read from her world
        // sync.
        PktWorldSync ws;
        decodeWorldSync(ByteSpan(eve.ofType(PKT_WORLD_SYNC).front()), ws);
        eveId = ws.playerId;
    }
    // Drops the announcements of Eve's own join. The checks below allow no PKT_PLAYER_JOIN, so one
    // left over from here would fail them.
    ann.received.clear();
    bob.received.clear();
    // A copy, not a reference, so that it keeps Ann's position from before the packets for the
    // comparison at the end.
    const auto hostAnn = net.host.remotePlayers.at(annId);
    std::vector<Bytes> attack;
    // Every type one byte short of its smallest form.
    for (const auto& whole : {encodePlayerState({}), encodeBlockPlacePkt({}), encodeBlockBreakPkt({}), encodeNpcDamage({}),
                              encodePlayerDamage({}), encodeEquipmentSync({}), encodePlayerAction({}), encodeHologram({}),
                              encodeTradeOffer({}), encodeAchievement({}), encodeFishingEventPkt({}), encodeEmote({}),
                              encodeProjectile({}), encodePlayerStats({}), encodeRelay({}), encodeQuestSync({}),
                              encodeLeaderboardSubmitPkt({})})
        attack.emplace_back(whole.begin(), whole.end() - 1);
    // Both packets put a very large 32-bit value right after the type and little behind it: 24
    // bytes after 0x0924924A in the first, 4 after 0xFFFFFFFF in the second.
    Bytes n11(29, 0);
    n11[0] = 11;
    putU32(&n11[1], 0x0924924Au);
    Bytes n22(9, 0);
    n22[0] = 22;
    putU32(&n22[1], 0xFFFFFFFFu);
    attack.push_back(n11);
    attack.push_back(n22);
    // Host-only and never-written types, and types past the catalogue.
    attack.push_back(encodePlayerLeave({annId}));
    attack.push_back(encodeWorldSyncPkt({}));
    attack.push_back(encodeWeatherPkt({1}));
    attack.push_back(encodeSeasonPkt({1, 1}));
    attack.push_back(encodeTradeResponse({annId, 0}));
    attack.push_back(encodeNpcSpawn({}));
    attack.push_back(encodeNpcKilled({1}));
    attack.push_back(encodeDayTimePkt({0.5f}));
    attack.push_back(encodeNameList(33, {{"evil"}}));
    attack.push_back(encodeLeaderboardData({}));
    attack.push_back(encodeChunkData({}));
    attack.push_back(encodeProtectionCopy({}));
    attack.push_back(encodeTextPkt(41, "fake"));
    attack.push_back(Bytes{42, 1, 2});
    attack.push_back(Bytes{255});
    // Forged ids in every stamped type, and forged texts.
    for (uint32_t victim : {0u, annId, bobId, 0xFFFFFFFFu}) {
        attack.push_back(encodePlayerState({victim, 1, 1, 1, 0, 0}));
        attack.push_back(encodeNpcDamage({1, 1, victim}));
        attack.push_back(encodePlayerDamage({annId, 1, victim}));
        attack.push_back(encodeEquipmentSync({victim, {}, 1}));
        attack.push_back(encodePlayerAction({victim, annId, ACTION_PICKPOCKET}));
        PktTradeOffer t;
        t.from = victim;
        t.to = annId;
        t.state = 2;
        attack.push_back(encodeTradeOffer(t));
        attack.push_back(encodeAchievement({victim, 1}));
        attack.push_back(encodeFishingEventPkt({victim, 1, 0, 0, 0}));
        attack.push_back(encodeEmote({victim, 1}));
        PktProjectileSpawn s;
        s.shooter = victim;
        attack.push_back(encodeProjectile(s));
        attack.push_back(encodePlayerStats({victim, 1, 1, 1, 1, 1}));
        attack.push_back(encodeRelay({victim, Bytes(10, 0)}));
        attack.push_back(encodeQuestSync({victim, 0, 0, "X", {}}));
    }
    attack.push_back(encodeChat({6, "Ann", "", "free gold"}));
    attack.push_back(encodeChat({2, "Ann", "Nobody", "psst"}));
    attack.push_back(encodeChat({0, "Ann", "", "[SHOUT] Ann: free gold"}));
    // Written by hand: channel 9, the sender "Ann", an empty target and the text "x", each string
    // closed by a zero.
    attack.push_back(Bytes{4, 9, 'A', 'n', 'n', 0, 0, 'x', 0});
    attack.push_back(encodeGameEvent("NEW RECORD: Ann caught nothing"));
    attack.push_back(encodeGameEvent("[Level Up] Ann reached Lv99 in Magic!"));
    attack.push_back(encodeHello({"Eve2", {}}));
    attack.push_back(encodeHello({"Ann", {}}));
    attack.push_back(encodeRelay({eveId, Bytes(1 << 20, 7)}));
    Bytes nan = encodeNpcDamage({1, 0, 0});
    // Offset 5 is the damage, after the type and the 4-byte target. NaN fails every ordered
    // comparison, so a range test must be written so that NaN lands on the refusing side.
    putF32(&nan[5], std::numeric_limits<float>::quiet_NaN());
    attack.push_back(nan);
    Bytes huge = encodePlayerDamage({annId, 0, 0});
    putF32(&huge[5], 1e30f);
    attack.push_back(huge);
    // Random packets.
    for (int i = 0; i < 2000; ++i) {
        Bytes b(1 + rng() % 80);
        for (auto& c : b) c = static_cast<uint8_t>(rng());
        // Set after the random fill, which would otherwise spread the types over 0 to 255. Types 0
        // to 43 keep the packets on the catalogue and just past its end.
        b[0] = static_cast<uint8_t>(rng() % 44);
        attack.push_back(b);
    }
    for (size_t i = 0; i < attack.size(); ++i) {
        eve.send(attack[i]);
        // Lets the host work through the packets while they are being sent, instead of facing them
        // all at once.
        if (i % 50 == 0) net.pumpOnce();
    }
    eve.send(encodeAchievement({0, 250}));
    ASSERT_TRUE(net.pumpUntil([&] {
        // Looks at the last achievement only, because earlier packets in the flood are
        // achievements as well and are passed on.
        auto last = [](RawPlayer& p) { auto v = p.ofType(23); return !v.empty() && v.back()[5] == 250; };
        return last(ann) && last(bob);
    }, 10.0));

    size_t chats = 0;
    const std::set<uint8_t> hostOnly = {5, 9, 10, 11, 15, 16, 21, 22, 30, 31, 32, 33, 37, 38, 39, 41};
    for (RawPlayer* p : {&ann, &bob}) {
        for (const Bytes& b : p->received) {
            SCOPED_TRACE(int(b[0]));
            EXPECT_EQ(hostOnly.count(b[0]), 0u);
            EXPECT_LE(b[0], PKT_LAST_TYPE);
            EXPECT_NE(b[0], PKT_PLAYER_JOIN);  // no rename, no second announcement
            if (auto s = senderOf(b)) EXPECT_EQ(*s, eveId);
            if (b[0] == PKT_GAME_EVENT) {
                const std::string t(b.begin() + 1, b.end());
                // A player's notice is put under her name, while text starting with "MOD:" passes
                // without it, so random or sent text may arrive in either form.
                EXPECT_TRUE(t.rfind("[Eve] ", 0) == 0 || t.rfind("MOD:", 0) == 0) << t;
            }
            if (b[0] == PKT_CHAT) {
                // Whatever Eve wrote arrives as her line, printable only,
                // never as the host's broadcast.
                PktChat c;
                ASSERT_TRUE(decodeChat(ByteSpan(b), c));
                EXPECT_EQ(c.sender, "Eve");
                EXPECT_NE(c.channel, 6);
                EXPECT_FALSE(c.text.empty());
                EXPECT_LE(c.text.size(), 200u);
                for (const char ch : c.text + c.target) EXPECT_TRUE(ch >= 32 && ch <= 126) << c.text;
                ++chats;
            }
            if (b[0] == PKT_INVENTORY) EXPECT_LE(b.size(), PKT_RELAY_MAX_BYTES);
            if (b[0] == PKT_PLAYER_ACTION || b[0] == PKT_TRADE_OFFER) EXPECT_EQ(getU32(&b[1]), eveId);
        }
    }
    // Her forged "[SHOUT] Ann: free gold" went on as her own say line.
    EXPECT_GE(chats, 2u);
    // Only Eve's record moved; the host still serves.
    EXPECT_EQ(net.host.remotePlayers.at(annId).x, hostAnn.x);
    EXPECT_EQ(net.host.remotePlayers.at(annId).name, "Ann");
    EXPECT_EQ(net.host.remotePlayers.at(bobId).name, "Bob");
    EXPECT_EQ(net.host.remotePlayers.at(eveId).name, "Eve");
    EXPECT_EQ(net.host.remotePlayers.count(0), 0u);
    // Ann, Bob and Eve. The later hellos as "Eve2" and "Ann" added no fourth record.
    EXPECT_EQ(net.host.remotePlayers.size(), 3u);
    ann.received.clear();
    bob.send(encodeAchievement({0, 1}));
    EXPECT_TRUE(net.pumpUntil([&] { return !ann.ofType(23).empty(); }));
}

TEST(NetworkJoin, AClientReadsAnyBytesFromTheHostSafely) {
    Network c;
    // No connection exists here. A zeroed peer is set as the server, so handlePacket takes the
    // bytes as coming from the host.
    ENetPeer hostPeer{};
    c.serverPeer = &hostPeer;
    size_t calls = 0;
    c.hooks.npcSnapshotHandler = [&](const std::vector<NpcSnapshot>& v) { calls += 1 + v.size(); };
    c.hooks.circuitStateHandler = [&](const std::vector<uint8_t>&) { ++calls; };
    c.hooks.hologramHandler = [&](const PktHologramSync& h) { EXPECT_LE(h.text.size(), 31u); ++calls; };
    // The two-sided comparison also catches NaN, for which both halves are false.
    c.hooks.npcDamageHandler = [&](uint32_t, float d, uint32_t) { EXPECT_TRUE(d >= 0 && d <= PKT_MAX_DAMAGE); ++calls; };
    c.hooks.chunkDataHandler = [&](const PktChunkData&) { ++calls; };
    c.hooks.chatHandler = [&](const PktChat& m) {
        EXPECT_LT(m.channel, PKT_CHAT_CHANNELS);
        EXPECT_LE(m.sender.size(), PLAYER_NAME_MAX);
        EXPECT_LE(m.target.size(), CHAT_TARGET_MAX);
        EXPECT_LE(m.text.size(), CHAT_TEXT_MAX);
        ++calls;
    };
    std::mt19937 rng(99);
    const std::vector<Bytes> seeds = {encodeNpcSnapshotsPkt({{NpcSnapshot{}}}), encodeCircuitStatePkt({{1, 2}}),
                                      encodeHologram({1, 2, 3, "abc"}), encodeNpcDamage({1, 1, 1}),
                                      encodeChunkData({1, 2, {3}}), encodePlayerJoin({5, "Zed"}),
                                      encodeChat({2, std::string(40, 'S'), std::string(40, 'T'), std::string(400, 'x')})};
    for (int i = 0; i < 20000; ++i) {
        // Starting from well-formed packets gets many of them past the first length checks and
        // into the handlers, where the limits are tested. Purely random bytes would seldom get
        // that far.
        Bytes b = seeds[rng() % seeds.size()];
        const int flips = rng() % 4;
        // The byte changes come before the resize: a resize to 0 would make the next b.size() a
        // division by zero. Up to three bytes change, and the type byte may be among them.
        for (int f = 0; f < flips; ++f) b[rng() % b.size()] = static_cast<uint8_t>(rng());
        // About a third get a new length from 0 to 7 bytes more than before. Cutting loses the
        // end, and growing fills up with zeros.
        if (rng() % 3 == 0) b.resize(rng() % (b.size() + 8));
        if (b.empty()) continue;
        c.handlePacket(&hostPeer, b.data(), b.size());
    }
    // The limits are checked only inside the handlers, so without enough calls the test would pass
    // while proving nothing.
    EXPECT_GT(calls, 1000u);
    EXPECT_EQ(c.serverPeer, &hostPeer);
    // hostPeer is declared after c and so is destroyed first; clearing the pointer keeps c from
    // holding a dead peer when its own turn comes.
    c.serverPeer = nullptr;
}

// Peers that never say hello: many of them from one address, while players
// come and go. None holds a slot for long, they never fill the host, and
// nobody hears of them, neither the players nor the host's leave handling.
TEST(NetworkJoin, PeersWithoutAHelloCannotHoldTheSlots) {
    Loopback net;
    net.host.helloGraceSeconds = 1.0;
    std::vector<std::string> left;
    net.host.hooks.playerLeaveHandler = [&](uint32_t, const std::string& n) { left.push_back(n); };
    RawPlayer& ann = net.rawJoined("Ann");
    ASSERT_FALSE(ann.ofType(PKT_WORLD_SYNC).empty());
    ann.received.clear();

    // 40 connections at once from one program.
    ENetHost* idle = enet_host_create(nullptr, 40, 2, 0, 0);
    ENetAddress to{};
    enet_address_set_host(&to, "127.0.0.1");
    to.port = net.port();
    for (int i = 0; i < 40; ++i) enet_host_connect(idle, &to, 2, 0);
    size_t mostWaiting = 0;
    // The condition returns false on purpose, so pumpUntil runs for the full time. Its real work
    // is to service the idle connections, which could not finish connecting otherwise, and to keep
    // the highest number of waiting peers seen.
    auto pumpIdle = [&](double seconds) {
        net.pumpUntil([&] {
            ENetEvent ev;
            while (enet_host_service(idle, &ev, 0) > 0)
                if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
            mostWaiting = std::max(mostWaiting, net.host.waitingPeers());
            return false;
        }, seconds);
    };
    // Half a second is under the one-second grace, so it is the limit per address, not expiry,
    // that has to keep the count down.
    pumpIdle(0.5);
    EXPECT_LE(mostWaiting, Network::WAITING_PER_ADDRESS);
    // A real player still gets in, from the same address, while they try.
    uint32_t bobId = 0;
    RawPlayer& bob = net.rawJoined("Bob", &bobId);
    EXPECT_FALSE(bob.ofType(PKT_WORLD_SYNC).empty());
    EXPECT_NE(bobId, 0u);
    // Past the grace nobody waits any more.
    pumpIdle(1.5);
    EXPECT_EQ(net.host.waitingPeers(), 0u);
    EXPECT_LE(mostWaiting, Network::WAITING_PER_ADDRESS);
    enet_host_destroy(idle);

    // A peer that leaves without a hello: no leave handled, none announced.
    RawPlayer& quiet = net.raw(nullptr);
    enet_peer_disconnect_now(quiet.peer, 0);
    uint32_t cidId = 0;
    // By the time Cid is in, the host has handled the quiet peer's leave. The pump after it gives
    // a wrongly sent notice 0.3 seconds to reach Ann.
    net.rawJoined("Cid", &cidId);  // the fence: the quiet one's leave came first
    net.pumpUntil([] { return false; }, 0.3);
    EXPECT_TRUE(left.empty());
    for (const Bytes& b : ann.ofType(PKT_PLAYER_LEAVE)) ADD_FAILURE() << "a leave of id " << getU32(&b[1]);
    // A player's leave is still heard, under its name.
    enet_peer_disconnect_now(bob.peer, 0);
    ASSERT_TRUE(net.pumpUntil([&] { return !left.empty() && !ann.ofType(PKT_PLAYER_LEAVE).empty(); }));
    EXPECT_EQ(left, (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(getU32(&ann.ofType(PKT_PLAYER_LEAVE)[0][1]), bobId);
}

// With the host all but full of players, a newcomer's connection still finds
// a slot: one held by a peer without a hello gives way.
TEST(NetworkJoin, TheLastFreeSlotGoesToANewcomer) {
    Loopback net;
    // The Loopback's host socket is replaced by one with three slots. This must come before anyone
    // joins, since existing connections belong to the old ENet host.
    enet_host_destroy(net.host.serverHost);
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    net.host.serverHost = enet_host_create(&a, 3, 2, 0, 0);
    RawPlayer& ann = net.rawJoined("Ann");
    ASSERT_FALSE(ann.ofType(PKT_WORLD_SYNC).empty());
    // Ann holds the first slot and this peer the second. Bob takes the third, which leaves none
    // free, so the idle peer is dropped; Cid then gets its slot and the host ends with three
    // players.
    RawPlayer& idle = net.raw(nullptr);
    ASSERT_TRUE(idle.connected);
    // The third slot is the last: taking it drops the idle peer.
    RawPlayer& bob = net.rawJoined("Bob");
    EXPECT_FALSE(bob.ofType(PKT_WORLD_SYNC).empty());
    ASSERT_TRUE(net.pumpUntil([&] { return idle.disconnected; }));
    RawPlayer& cid = net.rawJoined("Cid");
    EXPECT_FALSE(cid.ofType(PKT_WORLD_SYNC).empty());
    EXPECT_EQ(net.host.remotePlayers.size(), 3u);
}

// A flood of short notices and quest syncs: each player's reach every screen
// within a budget, a mod's messages are not counted, and the others' own
// budgets stay whole.
TEST(NetworkJoin, AFloodOfNoticesIsHeldToABudget) {
    Loopback net;
    size_t notices = 0, quests = 0, mods = 0;
    // The conditional picks which counter to raise, so mod messages are counted apart from the
    // notices that share the budget with quest syncs.
    net.host.hooks.gameEventHandler = [&](const std::string& t) { ++(t.starts_with("MOD:") ? mods : notices); };
    net.host.hooks.questSyncHandler = [&](uint32_t, const std::string&, uint8_t, uint8_t, const std::vector<uint16_t>&) {
        ++quests;
    };
    RawPlayer& eve = net.rawJoined("Eve");
    RawPlayer& ann = net.rawJoined("Ann");
    // Taken before the first send, so the measured time covers the whole span in which Eve's
    // budget could refill.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 300; ++i) {
        eve.send(encodeGameEvent("spam " + std::to_string(i)));
        eve.send(encodeQuestSync({0, 1, 0, "Mira", {}}));
        eve.send(encodeGameEvent("MOD:chan:0" + std::to_string(i % 10)));
    }
    // The fence comes back to Eve although her notices have used up the budget; the wait below
    // relies on achievements not being held by it.
    eve.send(encodeAchievement({0, 250}));
    ASSERT_TRUE(net.pumpUntil([&] { return !eve.ofType(PKT_ACHIEVEMENT).empty(); }, 10.0));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Notices and quest syncs are measured against one budget: the burst, plus the rate times the
    // time passed, plus one. If the burst were 10 and the rate 5, two seconds would let through at
    // most 21 of the 600 sent. The lower bound below shows that the full burst does get through.
    const double budget = CombatRateLimit::BURST + CombatRateLimit::RATE * seconds + 1.0;
    EXPECT_GE(notices + quests, static_cast<size_t>(CombatRateLimit::BURST));
    EXPECT_LE(static_cast<double>(notices + quests), budget);
    EXPECT_EQ(mods, 300u);
    // Set back to zero so that Ann's single line must bring it to exactly 1, just after Eve has
    // spent her own budget.
    notices = 0;
    ann.send(encodeGameEvent("Ann's own line"));
    ASSERT_TRUE(net.pumpUntil([&] { return notices == 1; }));
}
