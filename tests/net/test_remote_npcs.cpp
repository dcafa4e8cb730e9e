// The host's creatures on a joined machine, over real endpoints on loopback:
// the snapshot table, removal of what the host no longer reports, and the
// spawn and kill packets. The client reads bytes from the host: the address
// build runs it.
#include <gtest/gtest.h>

#include <cstring>

#include "loopback.h"
#include "net/wire_bytes.h"
#include "npc/npc_manager.h"
#include "npc/npc_snapshots.h"
#include "npc/remote_npc_handlers.h"
#include "npc/remote_npcs.h"

namespace {

NpcSnapshot snap(uint32_t id, MobKind kind, float x, bool dead = false) {
    NpcSnapshot s;
    s.index = id;
    s.x = x;
    s.y = 70.0f;
    s.z = -x;
    s.yaw = 0.5f;
    s.hp = 12.5f;
    s.kind = static_cast<uint8_t>(kind);
    s.aiState = 3;
    s.dead = dead ? 1 : 0;
    return s;
}

struct Shared {
    Loopback net;
    NPCManager hostNpcs, clientNpcs;
    RemoteNpcs hostCopies, copies;
    double now = 100.0;
    Network* client = nullptr;

    Shared() {
        client = &net.join("Bob");
        EXPECT_TRUE(net.pumpUntil([&] { return client->localId != 0; }));
        auto clock = [this] { return now; };
        installRemoteNpcHandlers(net.host, hostNpcs, hostCopies, clock);
        installRemoteNpcHandlers(*client, clientNpcs, copies, clock);
    }
    // The host sends these records as one packet; returns once the client
    // has handled it (a reliable fence after it).
    void send(const std::vector<NpcSnapshot>& list) { sendBytes(encodeNpcSnapshotsPkt({list})); }
    void sendBytes(const Bytes& b) {
        net.host.broadcast(b.data(), b.size(), true);
        fence();
    }
    void fence() {
        bool seen = false;
        client->hooks.hostReplyHandler = [&](const std::string&) { seen = true; };
        const Bytes f = encodeTextPkt(PKT_HOST_REPLY, "fence");
        net.host.broadcast(f.data(), f.size(), true);
        ASSERT_TRUE(net.pumpUntil([&] { return seen; }));
    }
    const NPC* copyOf(uint32_t hostId) const { return clientNpcs.find(copies.localFor(hostId)); }
};

}  // namespace

TEST(RemoteNpcs, TheHostsRealSenderGivesTheClientItsCreatures) {
    Shared s;
    for (MobKind k : {MobKind::Human, MobKind::Wolf, MobKind::Sheep}) {
        NPC n;
        n.kind = k;
        n.pos = glm::vec3(static_cast<float>(s.hostNpcs.npcs.size()) * 3.0f, 65.0f, 1.0f);
        n.yaw = 1.25f;
        n.hp = 7.5f;
        n.state = Chase;
        ASSERT_NE(s.hostNpcs.admit(n), NO_NPC);
    }
    EXPECT_EQ(sendNpcSnapshots(s.hostNpcs.npcs, [&](const uint8_t* d, size_t len) {
                  s.net.host.broadcast(d, len, false);
                  return true;
              }),
              1u);
    ASSERT_TRUE(s.net.pumpUntil([&] { return s.clientNpcs.npcs.size() == 3; }));
    for (const NPC& h : s.hostNpcs.npcs) {
        const NPC* c = s.copyOf(h.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, h.kind);
        EXPECT_EQ(c->pos, h.pos);
        EXPECT_EQ(c->yaw, 1.25f);
        EXPECT_EQ(c->hp, 7.5f);
        EXPECT_EQ(c->state, Chase);
        EXPECT_FALSE(c->dead);
        EXPECT_EQ(c->hasShop, h.kind == MobKind::Human);
    }
    // The host's own list is untouched by its own packets.
    EXPECT_EQ(s.hostNpcs.npcs.size(), 3u);
    EXPECT_EQ(s.hostCopies.size(), 0u);
}

TEST(RemoteNpcs, SnapshotTable) {
    Shared s;
    s.send({snap(11, MobKind::Human, 1), snap(12, MobKind::Wolf, 2), snap(13, MobKind::Sheep, 3)});
    ASSERT_EQ(s.clientNpcs.npcs.size(), 3u);
    const NpcId wolf = s.copies.localFor(12);

    struct Row {
        const char* name;
        std::vector<NpcSnapshot> list;
        std::function<void(const Shared&)> check;
    };
    const std::vector<Row> rows = {
        {"a dead snapshot sets the flag and hp 0", {snap(12, MobKind::Wolf, 2, true)},
         [&](const Shared& t) {
             EXPECT_TRUE(t.copyOf(12)->dead);
             EXPECT_EQ(t.copyOf(12)->hp, 0.0f);
             EXPECT_EQ(t.copyOf(12)->pos.x, 2.0f);
         }},
        {"a later living one clears it", {snap(12, MobKind::Wolf, 4)},
         [&](const Shared& t) {
             EXPECT_FALSE(t.copyOf(12)->dead);
             EXPECT_EQ(t.copyOf(12)->hp, 12.5f);
             EXPECT_EQ(t.copyOf(12)->pos.x, 4.0f);
         }},
        {"Human gets the shop flag", {snap(12, MobKind::Human, 4)},
         [&](const Shared& t) { EXPECT_TRUE(t.copyOf(12)->hasShop); }},
        {"Wolf loses it", {snap(12, MobKind::Wolf, 4)}, [&](const Shared& t) { EXPECT_FALSE(t.copyOf(12)->hasShop); }},
        {"a dead snapshot of an unknown id makes nothing", {snap(99, MobKind::Wolf, 9, true)},
         [&](const Shared& t) { EXPECT_EQ(t.copies.localFor(99), NO_NPC); }},
        {"an empty list changes nothing", {}, [&](const Shared& t) { EXPECT_EQ(t.copyOf(12)->pos.x, 4.0f); }},
        {"kind 55 is dropped", {[] { NpcSnapshot x = snap(12, MobKind::Wolf, 8); x.kind = 55; return x; }(),
                                [] { NpcSnapshot x = snap(50, MobKind::Wolf, 8); x.kind = 200; return x; }()},
         [&](const Shared& t) {
             EXPECT_EQ(t.copyOf(12)->kind, MobKind::Wolf);
             EXPECT_EQ(t.copyOf(12)->pos.x, 4.0f);
             EXPECT_EQ(t.copies.localFor(50), NO_NPC);
         }},
        {"a NaN position is dropped", {[] { NpcSnapshot x = snap(12, MobKind::Wolf, 8); x.y = NAN; return x; }()},
         [&](const Shared& t) { EXPECT_EQ(t.copyOf(12)->pos.y, 70.0f); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        s.send(r.list);
        r.check(s);
        EXPECT_EQ(s.clientNpcs.npcs.size(), 3u);
        // The same record all along: nothing keyed on the id turns into another NPC.
        EXPECT_EQ(s.copies.localFor(12), wolf);
    }
}

TEST(RemoteNpcs, FloodsGrowNothingPastTheCap) {
    Shared s;
    // A packet claiming 5,000 records in 60 bytes.
    Bytes lie(60, 0);
    lie[0] = PKT_NPC_SNAPSHOT_TYPE;
    putU32(&lie[1], 5000);
    s.sendBytes(lie);
    EXPECT_EQ(s.clientNpcs.npcs.size(), 0u);
    // Ids flooding past the list's room: one packet, then another.
    for (uint32_t round = 0; round < 2; ++round) {
        std::vector<NpcSnapshot> flood;
        for (uint32_t i = 0; i < 800; ++i) flood.push_back(snap(1 + round * 800 + i, MobKind::Sheep, 1));
        s.send(flood);
    }
    EXPECT_EQ(s.clientNpcs.npcs.size(), NPCManager::MAX_NPCS);
    EXPECT_EQ(s.copies.size(), NPCManager::MAX_NPCS);
    // A list longer than any host sends is ignored whole, directly.
    NPCManager m;
    RemoteNpcs r;
    std::vector<NpcSnapshot> huge(RemoteNpcs::MAX_SNAPSHOTS + 1, snap(1, MobKind::Sheep, 1));
    EXPECT_EQ(r.applySnapshots(m, huge, 0.0), 0u);
    EXPECT_TRUE(m.npcs.empty());
}

TEST(RemoteNpcs, WhatTheHostStopsReportingLeavesWithinASecondAndPanelsKeepTheirNpc) {
    Shared s;
    s.send({snap(1, MobKind::Human, 1), snap(2, MobKind::Wolf, 2), snap(3, MobKind::Sheep, 3)});
    ASSERT_EQ(s.clientNpcs.npcs.size(), 3u);
    // A panel open on the last NPC holds its id, never its position.
    const NpcId panel = s.copies.localFor(3);
    for (int tick = 1; tick <= 11; ++tick) {
        s.now += 0.1;
        s.send({snap(1, MobKind::Human, 1), snap(3, MobKind::Sheep, 3.0f + tick)});  // 2 is gone on the host
        s.copies.expire(s.clientNpcs);
    }
    EXPECT_EQ(s.clientNpcs.npcs.size(), 2u);
    EXPECT_EQ(s.copies.localFor(2), NO_NPC);
    const NPC* shown = s.clientNpcs.find(panel);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->kind, MobKind::Sheep);
    EXPECT_EQ(shown->pos.x, 14.0f);
    // Within the second nothing left early.
    s.send({snap(4, MobKind::Wolf, 1)});
    s.now += 0.9;
    s.send({});
    s.copies.expire(s.clientNpcs);
    EXPECT_NE(s.copies.localFor(4), NO_NPC);
    // A host that stops reporting (a long frame) takes nobody away; its
    // next round, without that NPC, does.
    s.now += 5.0;
    s.copies.expire(s.clientNpcs);
    EXPECT_NE(s.copies.localFor(4), NO_NPC);
    s.send({snap(1, MobKind::Human, 1), snap(3, MobKind::Sheep, 3)});
    s.copies.expire(s.clientNpcs);
    EXPECT_EQ(s.copies.localFor(4), NO_NPC);
    EXPECT_NE(s.copies.localFor(1), NO_NPC);
    // A copy the list lost otherwise is forgotten, and its id comes back as new.
    s.send({snap(4, MobKind::Wolf, 1)});
    s.clientNpcs.remove(s.copies.localFor(4));
    s.send({snap(4, MobKind::Wolf, 1)});
    EXPECT_NE(s.copyOf(4), nullptr);
    // The world sync drops everything this machine had.
    s.copies.dropAll(s.clientNpcs);
    EXPECT_TRUE(s.clientNpcs.npcs.empty());
    EXPECT_EQ(s.copies.size(), 0u);
}

TEST(RemoteNpcs, SpawnAndKillActOnAClientAndNeverOnTheHost) {
    Shared s;
    PktNpcSpawn sp;
    sp.id = 77;
    sp.kind = static_cast<uint8_t>(MobKind::Wolf);
    sp.x = 5;
    sp.y = 66;
    sp.z = 7;
    sp.r = sp.g = sp.b = 1.0f;
    sp.companion = 1;
    const Bytes spawn = encodeNpcSpawn(sp);
    s.sendBytes(spawn);
    ASSERT_NE(s.copyOf(77), nullptr);
    EXPECT_EQ(s.copyOf(77)->pos, glm::vec3(5, 66, 7));
    EXPECT_TRUE(s.copyOf(77)->isCompanion);
    // Again: still one.
    s.sendBytes(spawn);
    EXPECT_EQ(s.clientNpcs.npcs.size(), 1u);
    // Kinds the game lacks and non-finite places make nothing.
    PktNpcSpawn bad = sp;
    bad.id = 78;
    bad.kind = 55;
    s.sendBytes(encodeNpcSpawn(bad));
    bad.kind = sp.kind;
    bad.x = INFINITY;
    s.sendBytes(encodeNpcSpawn(bad));
    EXPECT_EQ(s.clientNpcs.npcs.size(), 1u);
    s.sendBytes(encodeNpcKilled({12345}));
    EXPECT_FALSE(s.copyOf(77)->dead);
    s.sendBytes(encodeNpcKilled({77}));
    EXPECT_TRUE(s.copyOf(77)->dead);
    // On the host they change nothing, whatever the list holds.
    NPC own;
    own.kind = MobKind::Sheep;
    const NpcId id = s.hostNpcs.admit(own);
    s.net.host.hooks.npcSpawnHandler(sp);
    s.net.host.hooks.npcKilledHandler(id);
    s.net.host.hooks.npcSnapshotHandler({snap(id, MobKind::Wolf, 9, true)});
    EXPECT_EQ(s.hostNpcs.npcs.size(), 1u);
    EXPECT_FALSE(s.hostNpcs.find(id)->dead);
    EXPECT_EQ(s.hostNpcs.find(id)->kind, MobKind::Sheep);
}
