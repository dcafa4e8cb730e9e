#include <gtest/gtest.h>

#include <limits>

#include "app/chat_party_wiring.h"
#include "app/network_wiring.h"
#include "app/survival_wiring.h"
#include "body/camera.h"
#include "circuitry/circuitry.h"
#include "circuitry/command_replay.h"
#include "core/chat_log.h"
#include "app/creatures/creatures_pass_views.h"
#include "core/hud_pass_hooks.h"
#include "core/input_hooks.h"
#include "core/leave_to_title.h"
#include "core/speech_bubbles.h"
#include "npc/npc_hooks.h"
#include "core/game_globals.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/melee.h"
#include "edit/world_edit.h"
#include "input/party/party.h"
#include "input/use/use_hooks.h"
#include "input/wands/wand_kit.h"
#include "items/achievements.h"
#include "items/player.h"
#include "items/skills.h"
#include "loopback.h"
#include "mods/mod_loader.h"
#include "net/chat.h"
#include "net/leaderboard.h"
#include "net/wire_bytes.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"
#include "world/world.h"

namespace {

// The running game's endpoint hosting, with Ann joined, and every slot wired.
struct Wired : ::testing::Test {
    Loopback net;
    uint32_t annId = 0;
    RawPlayer* ann = nullptr;
    NPCManager npcs;

    void SetUp() override {
        g_networkInstance = &net.host;
        installNetworkWiring();
        installNetworkHandlers(Network::get());
        ann = &net.rawJoined("Ann", &annId);
        ASSERT_NE(annId, 0u);
        g_npcs = &npcs;
    }
    void TearDown() override {
        g_npcs = nullptr;
        g_networkInstance = nullptr;
        g_sendAchievementUnlock = nullptr;
        g_levelUpHooks = LevelUpHooks{};
        g_combatHooks = CombatHooks{};
        g_projectiles.clear();
    }
    // What Ann has of a type once the frame's network step has run.
    std::vector<Bytes> annGets(uint8_t type) {
        net.pumpUntil([&] {
            pollNetwork();
            return !ann->ofType(type).empty();
        });
        return ann->ofType(type);
    }
};

}  // namespace

TEST_F(Wired, AnAchievementAndALevelGainedReachThePlayers) {
    g_achievements[3].unlocked = false;
    ASSERT_TRUE(unlockAchievement(3));
    const auto ach = annGets(PKT_ACHIEVEMENT);
    ASSERT_EQ(ach.size(), 1u);
    EXPECT_EQ(ach[0], encodeAchievement({0, 3}));

    Player p;
    p.addXP(MINING, 1.0e6f);
    const auto events = annGets(PKT_GAME_EVENT);
    ASSERT_EQ(events.size(), 1u);
    const std::string text(events[0].begin() + 1, events[0].end());
    EXPECT_EQ(text.rfind("[Level Up] Host reached Lv", 0), 0u) << text;
}

TEST_F(Wired, BlowsBoltsAndHologramsGoThroughTheEndpoint) {
    std::vector<std::string> calls;
    net.host.hooks.npcDamageHandler = [&](uint32_t i, float, uint32_t a) { calls.push_back("npc " + std::to_string(i) + " by " + std::to_string(a)); };
    // Melee blows, as the click handling strikes them.
    const NpcId wolf = npcs.spawnMob(glm::vec3(0, 64, 2), MobKind::Wolf, 1, 1, 1);
    strikeCreature(npcs, 0, glm::vec3(0, 65, 0), glm::vec3(0, 0, 1));
    strikePlayer(annId);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("npc " + std::to_string(wolf) + " by 0", 0), 0u) << calls[0];
    const Bytes pvp = annGets(PKT_PLAYER_DAMAGE).at(0);
    EXPECT_EQ(getU32(&pvp[1]), annId);
    EXPECT_EQ(getU32(&pvp[9]), 0u);
    EXPECT_EQ(annGets(PKT_NPC_DAMAGE).size(), 1u);

    fireBolt(WandAim{{1, 2, 3}, {0, 0, 1}}, static_cast<ProjType>(2), 10.0f, 5.0f, 0.5f, true);
    const Bytes shot = annGets(PKT_PROJECTILE_SPAWN).at(0);
    PktProjectileSpawn s;
    ASSERT_TRUE(decodeProjectile(ByteSpan(shot), s));
    EXPECT_EQ(s.shooter, 0u);
    EXPECT_EQ(s.vz, 10.0f);

    // The host's hologram shows once: through its handler, not also by hand.
    net.host.sendHologramSync(4, 5, 6, "Welcome to the keep, traveller!!");
    ASSERT_EQ(npcs.holograms.size(), 1u);
    EXPECT_EQ(npcs.holograms[0].text, std::string("Welcome to the keep, traveller!!").substr(0, 31));
    EXPECT_EQ(annGets(PKT_HOLOGRAM_SYNC).size(), 1u);
}

TEST_F(Wired, OtherPlayersHaveNamesPositionsAndBodies) {
    ann->send(encodePlayerState({0, 10, 70, -4, 90, 0}), false);
    ASSERT_TRUE(net.pumpUntil([&] { return net.host.remotePlayers.at(annId).x == 10.0f; }));
    EXPECT_EQ(remotePlayerNameOf(annId), "Ann");
    EXPECT_EQ(remotePlayerNameOf(annId + 1), "");
    glm::vec3 pos;
    ASSERT_TRUE(g_npcHooks.remotePlayerPos(static_cast<int32_t>(annId), pos));
    EXPECT_EQ(pos, glm::vec3(10, 70, -4));
    EXPECT_FALSE(g_npcHooks.remotePlayerPos(0, pos));
    const auto refs = g_combatHooks.remotePlayers();
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0].id, annId);
    std::vector<BodyBox> bodies;
    g_blockEditHooks.playerBodies(bodies);
    ASSERT_FALSE(bodies.empty());
    EXPECT_NEAR(bodies.back().lo.y, 70.0f - 1.6f, 0.02f);
    std::vector<RemotePlayerView*> views;
    remotePlayerViews(views);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->eyes, glm::vec3(10, 70, -4));
    EXPECT_EQ(views[0]->emote, -1);
    EXPECT_GE(networkSteadyNow(), views[0]->lastUpdate);

    // Standing on a block whose top is at 68: the body is above that block,
    // so a block may go beside it under the body's overhang.
    ann->send(encodePlayerState({0, 10, 68.0f + (1.8f - 0.2f), -4, 90, 0}), false);
    ASSERT_TRUE(net.pumpUntil([&] { return net.host.remotePlayers.at(annId).y != 70.0f; }));
    bodies.clear();
    g_blockEditHooks.playerBodies(bodies);
    ASSERT_FALSE(bodies.empty());
    EXPECT_GE(bodies.back().lo.y, 68.0f);
    EXPECT_LT(bodies.back().lo.y, 68.05f);
}

TEST_F(Wired, TheHostHearsItsOwnStatsAsThePlayersDo) {
    installSurvivalRules();
    Player p;
    p.hp = 17.0f;
    g_player = &p;
    std::vector<PktPlayerStats> own;
    net.host.hooks.playerStatsHandler = [&](const PktPlayerStats& s) { own.push_back(s); };
    sendStats();
    g_player = nullptr;
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].id, 0u);
    EXPECT_EQ(own[0].hp, 17.0f);
    const Bytes sent = annGets(PKT_STATS).at(0);
    PktPlayerStats s;
    ASSERT_TRUE(decodePlayerStats(ByteSpan(sent), s));
    EXPECT_EQ(s, own[0]);
}

namespace {

// One machine of a loopback game: its endpoint and its own circuitry, the
// same three computers on each, and a clock that counts its readings.
struct Machine {
    Network* net = nullptr;
    Circuitry* circuitry = nullptr;
    int clockReads = 0;
    void build(Network& n, Circuitry& c) {
        net = &n;
        circuitry = &c;
        c.nowMs = [this] { return int64_t{++clockReads}; };
        for (glm::ivec3 p : {glm::ivec3{0, 10, 0}, glm::ivec3{2, 10, 0}}) c.notifyBlockPlaced(p, B_COMPUTER_BLOCK);
        c.notifyBlockPlaced({1, 10, 0}, B_COPPER_WIRE);
    }
    // This player stands at the computer and types a line at its terminal.
    void type(const std::string& line) {
        g_networkInstance = net;
        Circuitry& c = *circuitry;
        c.terminalOpen = true;
        c.terminalPos = {0, 10, 0};
        c.terminalIp = c.computers.at({0, 10, 0}).ip;
        c.terminalInput = line;
        c.terminalSubmit();
    }
    bool has(const std::string& file) const { return circuitry->computers.at({0, 10, 0}).files.count(file) > 0; }
};

void standAt(Loopback& lb, Network& client, float x) {
    const Bytes s = encodePlayerState({0, x, 11.6f, 0.5f, 0, 0});
    client.sendPacket(client.serverPeer, s.data(), s.size(), false);
    lb.pumpUntil([&] {
        for (const auto& [id, rp] : lb.host.remotePlayers)
            if (id == client.localId && rp.x == x) return true;
        return false;
    });
}

}  // namespace

TEST(CommandReplayOverLoopback, ATypedWriteRunsOnceOnEveryMachine) {
    Loopback lb;
    Network& one = lb.join("One");
    Network& two = lb.join("Two");
    ASSERT_TRUE(lb.pumpUntil([&] { return one.localId != 0 && two.localId != 0; }));
    Circuitry& hostCircuitry = Circuitry::get();
    Circuitry c1, c2;
    Machine host, m1, m2;
    host.build(lb.host, hostCircuitry);
    m1.build(one, c1);
    m2.build(two, c2);
    // The host's slot through the game's own wiring; the clients' with the
    // same installer, each for its own circuitry.
    installNetworkHandlers(lb.host);
    installCircuitCommandHandler(one, c1);
    installCircuitCommandHandler(two, c2);
    standAt(lb, one, 0.5f);
    standAt(lb, two, 1.5f);

    m1.type("write notes hello");
    ASSERT_TRUE(lb.pumpUntil([&] { return host.has("notes") && m2.has("notes"); }));
    // A second line from the other client: once it is everywhere, any
    // repeat of the first would have arrived before it.
    m2.type("write mark x");
    ASSERT_TRUE(lb.pumpUntil([&] { return host.has("mark") && m1.has("mark"); }));
    for (Machine* m : {&host, &m1, &m2}) {
        EXPECT_EQ(m->circuitry->computers.at({0, 10, 0}).files.at("notes").content, "hello");
        EXPECT_EQ(m->clockReads, 2);  // one creation each: every line ran once
    }
    // Only the typing machine shows the reply.
    EXPECT_EQ(c1.terminalLines, (std::vector<std::string>{"> write notes hello", "Created: notes"}));
    EXPECT_EQ(c2.terminalLines, (std::vector<std::string>{"> write mark x", "Created: mark"}));
    EXPECT_TRUE(hostCircuitry.terminalLines.empty());

    // A line from a player 100 blocks away runs on no other machine.
    standAt(lb, one, 100.5f);
    m1.type("write far x");
    m2.type("write mark2 x");
    ASSERT_TRUE(lb.pumpUntil([&] { return host.has("mark2") && m1.has("mark2"); }));
    EXPECT_TRUE(m1.has("far"));
    EXPECT_FALSE(host.has("far"));
    EXPECT_FALSE(m2.has("far"));

    g_networkInstance = nullptr;
    for (glm::ivec3 p : {glm::ivec3{0, 10, 0}, glm::ivec3{1, 10, 0}, glm::ivec3{2, 10, 0}})
        hostCircuitry.notifyBlockBroken(p);
    hostCircuitry.terminalLines.clear();
    hostCircuitry.nowMs = [] { return int64_t{0}; };
}

namespace {
int g_firstCalls = 0, g_secondCalls = 0;
std::string g_hookSpeaker, g_hookText;
unsigned char chatNo(const char* speaker, const char* text) {
    ++g_firstCalls;
    g_hookSpeaker = speaker;
    g_hookText = text;
    return 0;
}
unsigned char chatYes(const char*, const char*) { return ++g_secondCalls, 1; }

void addChatMod(unsigned char (*hook)(const char*, const char*)) {
    ModLoader::LoadedMod m;
    m.api = ModLoader::hostTable();
    m.api.onChat = reinterpret_cast<bool (*)(const char*, const char*)>(hook);
    m.name = "chat";
    ModLoader::get().mods.push_back(m);
}
}  // namespace

// The chat line's slot sends through the host; a received line passes every
// loaded mod's hook, and one refusal silences it on this machine only.
TEST_F(Wired, ChatGoesOutAndAModMaySilenceItHere) {
    g_chatLog.clear();
    g_speechBubbles.clear();
    g_localUsername = "Host";
    ASSERT_TRUE(g_inputHooks.sendChat);
    g_inputHooks.sendChat(0, "hello", "");
    const auto sent = annGets(PKT_CHAT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], encodeChat({CHAT_LOCAL, "Host", "", "hello"}));
    ASSERT_EQ(g_chatLog.size(), 1u);
    EXPECT_EQ(g_chatLog[0].text, "[L] Host: hello");

    uint32_t bobId = 0;
    RawPlayer& bob = net.rawJoined("Bob", &bobId);
    addChatMod(chatNo);
    addChatMod(chatYes);
    g_chatLog.clear();
    g_speechBubbles.clear();
    ann->send(encodeChat({CHAT_LOCAL, "Ann", "", "time: noon"}));
    ASSERT_TRUE(net.pumpUntil([&] {
        pollNetwork();
        return !bob.ofType(PKT_CHAT).empty();
    }));
    // The other machine is sent the line; this one asked both mods and
    // shows nothing.
    EXPECT_EQ(bob.ofType(PKT_CHAT)[0], encodeChat({CHAT_LOCAL, "Ann", "", "time: noon"}));
    EXPECT_EQ(g_firstCalls, 1);
    EXPECT_EQ(g_secondCalls, 1);
    EXPECT_EQ(g_hookSpeaker, "Ann");
    EXPECT_EQ(g_hookText, "time: noon");
    EXPECT_TRUE(g_chatLog.empty());
    EXPECT_TRUE(g_speechBubbles.empty());

    // Without the refusing mod the same line is shown and bubbled.
    ModLoader::get().mods.erase(ModLoader::get().mods.begin());
    ann->send(encodeChat({CHAT_LOCAL, "Ann", "", "again"}));
    ASSERT_TRUE(net.pumpUntil([&] {
        pollNetwork();
        return !g_chatLog.empty();
    }));
    EXPECT_EQ(g_chatLog[0].text, "Ann: again");
    ASSERT_EQ(g_speechBubbles.size(), 1u);
    EXPECT_EQ(g_speechBubbles[0].speaker, "Ann");
    ModLoader::get().mods.clear();
    g_chatLog.clear();
    g_speechBubbles.clear();
    g_localUsername = "Player";
}

// The party's slots: the HUD's list is asked for while two or more are in
// it; the shared chest counts the local player.
TEST_F(Wired, ThePartyFillsItsSlots) {
    g_party.clear();
    ASSERT_TRUE(g_useHooks.partySize);
    EXPECT_EQ(g_useHooks.partySize(), 1);
    EXPECT_EQ(partyMemberCount(), 0);
    partyRefreshSelf();
    partySyncRemote(annId);
    EXPECT_EQ(g_useHooks.partySize(), 2);
    EXPECT_EQ(partyMemberCount(), 2);
    EXPECT_EQ(g_party[1].name, "Ann");
    g_party.clear();
    g_partyPeerIDs.clear();
}

// The handlers of other players' actions, the host's creatures and the
// board, as the game's start-up wiring fills them on a host with Ann joined.
TEST_F(Wired, OtherPlayersActionsTheBoardAndTheDockThroughTheWiring) {
    Network& h = net.host;
    for (bool filled : {bool(h.hooks.npcSnapshotHandler), bool(h.hooks.npcSpawnHandler), bool(h.hooks.npcKilledHandler),
                        bool(h.hooks.npcDamageHandler), bool(h.hooks.playerDamageHandler), bool(h.hooks.projectileHandler),
                        bool(h.hooks.emoteHandler), bool(h.hooks.playerActionHandler), bool(h.hooks.tradeOfferHandler),
                        bool(h.hooks.tradeResponseHandler), bool(h.hooks.playerStatsHandler), bool(h.hooks.fishingHandler),
                        bool(h.hooks.achievementHandler), bool(h.hooks.questSyncHandler), bool(h.hooks.playerJoinHandler),
                        bool(h.hooks.playerLeaveHandler), bool(h.hooks.hostMayStrikePlayer)})
        EXPECT_TRUE(filled);
    // Ann's blow on the host's creature lands here and goes to everyone.
    const NpcId wolf = npcs.admit([] { NPC n; n.kind = MobKind::Wolf; n.hp = n.maxHp = 30.0f; return n; }());
    ann->send(encodeNpcDamage({wolf, 12.0f, 0}));
    ASSERT_EQ(annGets(PKT_NPC_DAMAGE).size(), 1u);
    EXPECT_EQ(npcs.find(wolf)->hp, 18.0f);
    EXPECT_EQ(npcs.find(wolf)->hurtTimer, 0.15f);
    // A NaN blow is dropped by the host before anything happens.
    ann->received.clear();
    Bytes nan = encodeNpcDamage({wolf, 0.0f, 0});
    putF32(&nan[5], std::numeric_limits<float>::quiet_NaN());
    ann->send(nan);
    // Ann's catch, filed under her name however she calls it, is the fence.
    g_leaderboard = {};
    ann->send(encodeLeaderboardSubmitPkt({0, 44.5f, "Zed", "Trout"}));
    ASSERT_EQ(annGets(PKT_LEADERBOARD_DATA).size(), 1u);
    EXPECT_TRUE(ann->ofType(PKT_NPC_DAMAGE).empty());
    EXPECT_EQ(npcs.find(wolf)->hp, 18.0f);
    // The dock lists the board, best first.
    g_leaderboard.fish.push_back({"Bob", "Perch", 20.0f});
    ASSERT_TRUE(g_useHooks.fishRecords && g_useHooks.explorerRecords);
    const auto fish = g_useHooks.fishRecords();
    ASSERT_EQ(fish.size(), 2u);
    EXPECT_EQ(fish[0].player, "Ann");
    EXPECT_EQ(fish[0].sizeCm, 44.5f);
    EXPECT_TRUE(g_useHooks.explorerRecords().empty());
    g_leaderboard = {};
    // No world here: nobody stands in a PvP zone, and Ann's blow on the host
    // goes nowhere.
    ann->received.clear();
    ann->send(encodePlayerDamage({0, 3.0f, 0}));
    ann->send(encodeAchievement({0, 250}));
    ASSERT_EQ(annGets(PKT_ACHIEVEMENT).size(), 1u);
    EXPECT_TRUE(ann->ofType(PKT_PLAYER_DAMAGE).empty());
    // The host's own blow names its own creature.
    strikeCreature(npcs, 0, glm::vec3(0, 1, -2), glm::vec3(0, 0, 1));
    const Bytes blow = annGets(PKT_NPC_DAMAGE).at(0);
    EXPECT_EQ(getU32(&blow[1]), wolf);
}

// A join that cannot go on ends at the title screens with why: refused or
// kicked by the host (its reason), or the connection lost before the host's
// world arrived. One lost after the world arrived plays on.
TEST(JoinEnd, RefusedKickedOrLostBeforeTheWorldGoesBackToTheTitleScreens) {
    struct Case {
        const char* name;
        std::string refusal;  // the host's admission answer
        bool afterWorld;      // the world sync arrived before the host went
        bool hostGoes;
        std::string shown;    // "" when play goes on
    };
    const Case cases[] = {
        {"banned", "You are banned from this server", false, false,
         "Disconnected: You are banned from this server"},
        {"name taken", "This name belongs to another player", false, false,
         "Disconnected: This name belongs to another player"},
        {"host gone before the world", "", false, true, JOIN_LOST_REASON},
        {"host gone after the world", "", true, true, ""},
    };
    // Bob's game, whose world the host's sync replaces (its handler marks
    // the arrival).
    struct BobsGame {
        World world{WorldThreads::None};
        Camera camera;
        World* savedWorld = g_mainWorld;
        Camera* savedCamera = g_camera;
        BobsGame() { g_mainWorld = &world, g_camera = &camera; }
        ~BobsGame() { g_mainWorld = savedWorld, g_camera = savedCamera; }
    } bobsGame;
    installNetworkWiring();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        takeLeaveToTitleReason();
        Loopback net;
        if (!c.refusal.empty())
            net.host.hooks.admitPlayer = [&c](uint32_t, const std::string&, const auto&) { return c.refusal; };
        Network& bob = net.join("Bob");
        installNetworkHandlers(bob);
        if (c.afterWorld) {
            ASSERT_TRUE(net.pumpUntil([&] { return bob.localId != 0; }));
        }
        if (c.hostGoes) {
            // The host ends every connection at once, answered or not.
            for (size_t i = 0; i < net.host.serverHost->peerCount; ++i)
                if (net.host.serverHost->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
                    enet_peer_disconnect_now(&net.host.serverHost->peers[i], 0);
            net.host.close();
        }
        ASSERT_TRUE(net.pumpUntil([&] { return !bob.isJoined(); }, 10.0));
        EXPECT_EQ(leaveToTitleRequested(), !c.shown.empty());
        EXPECT_EQ(takeLeaveToTitleReason(), c.shown);
    }
}
