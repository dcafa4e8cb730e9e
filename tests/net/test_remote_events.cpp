// What other players do, as the handlers of the game's start-up wiring turn
// it into effects here: blows with the party combo and flashes, shots,
// emotes, pickpocketing, fishing lines, notices and the mods' hooks first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/network_wiring.h"
#include "app/remote_player_events.h"
#include "core/game_globals.h"
#include "core/notices.h"
#include "core/speech_bubbles.h"
#include "npc/combat/combat_state.h"
#include "npc/combat/melee.h"
#include "items/achievements.h"
#include "items/player.h"
#include "items/skills.h"
#include "mods/mod_loader.h"
#include "net/network.h"
#include "npc/npc_manager.h"
#include "npc/projectiles/projectile.h"

namespace {

// Global because the trace functions handed to the mod table are plain functions and can't reach
// the fixture. SetUp empties it.
std::vector<std::string> g_trace;  // the mods' hooks and the notices, in order

// Plays a joined client without a socket: tests call the handlers in net.hooks directly and read
// the effects from player, npcs and the global lists. Those globals outlive a test, so SetUp and
// TearDown share the work of clearing them.
struct Events : ::testing::Test {
    Network net;
    Network* before = nullptr;
    NPCManager npcs;
    Player player;
    // Seconds, moved by hand. The event context and the combat hooks both read it, so a local
    // strike and a remote blow are timed on one scale.
    double now = 50.0;
    double luck = 0.0;
    std::vector<Bytes> sent;

    void SetUp() override {
        before = g_networkInstance;
        g_networkInstance = &net;
        // A joined client, player 2; what it sends is kept.
        net.localId = 2;
        net.serverPeer = reinterpret_cast<ENetPeer*>(&net);
        // Copies the bytes, since the caller's buffer need not outlive the call.
        net.sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool) { sent.emplace_back(d, d + n); };
        net.remotePlayers[0].name = "Host";
        net.remotePlayers[5].name = "Kim";
        net.remotePlayers[6].name = "Ana";
        RemoteEventsContext c;
        c.npcs = &npcs;
        c.player = &player;
        // Reads luck when called, so a test can change it after the handlers are installed.
        c.roll = [this] { return luck; };
        c.clock = [this] { return now; };
        installRemotePlayerEvents(net, c);
        g_combatHooks.clock = [this] { return now; };
        g_questNotifs.clear();
        g_speechBubbles.clear();
        g_confetti.clear();
        g_trace.clear();
        resetCombatState();
    }
    void TearDown() override {
        net.serverPeer = nullptr;
        g_networkInstance = before;
        // The clock set in SetUp captures this fixture. Left in the global, it would point at a
        // destroyed object in the next test.
        g_combatHooks = CombatHooks{};
        g_partyPeerIDs.clear();
        g_projectiles.clear();
        // A mod added by one test would otherwise have its hooks called in later ones.
        ModLoader::get().mods.clear();
        resetCombatState();
    }
    // The newest notice is at the front, so this gives the latest text, or an empty string when
    // there is none.
    std::string notice() const { return g_questNotifs.empty() ? std::string() : g_questNotifs.front().text; }
};

}  // namespace

TEST_F(Events, PlayerBlowsFlashAndNeverHealOrPoison) {
    player.hp = 20.0f;
    // The arguments are target, amount and attacker. 20 - 30 stops at 0 instead of going negative.
    net.hooks.playerDamageHandler(2, 30.0f, 5);  // Kim hits this player
    EXPECT_EQ(player.hp, 0.0f);
    EXPECT_EQ(player.hurtFlash, 0.3f);
    EXPECT_EQ(deathCauseText(player.lastHurtBy), "Slain by Kim");
    // The flash is keyed by the attacker's id, 5. The victim is this player, whose hit shows
    // through hurtFlash instead.
    EXPECT_EQ(g_pvpHitFlash.at(5), 0.2f);
    EXPECT_EQ(g_pvpHitFlash.count(2), 0u);

    // The host's own blow on another player flashes only the target there.
    g_pvpHitFlash.clear();
    net.localId = 0;
    net.serverPeer = nullptr;
    net.hooks.playerDamageHandler(6, 4.0f, 0xFFFFFFFFu);
    // Comparing the whole map also proves that the attacker id 0xFFFFFFFF left no entry of its
    // own.
    EXPECT_EQ(g_pvpHitFlash, (std::unordered_map<uint32_t, float>{{6, 0.2f}}));
    net.localId = 2;

    // In creative mode another player's blow takes nothing and flashes nothing.
    const std::string mode = g_gameMode;
    // The mode is a global string, so the saved copy is put back below before the remaining
    // checks, which expect damage to count again.
    g_gameMode = "creative";
    player.hp = 15.0f;
    player.hurtFlash = 0.0f;
    net.hooks.playerDamageHandler(2, 5.0f, 6);
    EXPECT_EQ(player.hp, 15.0f);
    EXPECT_EQ(player.hurtFlash, 0.0f);
    g_gameMode = mode;

    player.hp = 15.0f;
    player.hurtFlash = 0.0f;
    // Unchecked, -5 would heal 15 up to 20, and NAN would pass a plain "too large" test, because
    // comparisons with it are false. 1e9 is finite, so a check for finite numbers alone would let
    // it through.
    for (float bad : {NAN, -5.0f, 1e9f, INFINITY}) {
        net.hooks.playerDamageHandler(2, bad, 5);
        EXPECT_EQ(player.hp, 15.0f) << bad;
        EXPECT_EQ(player.hurtFlash, 0.0f) << bad;
    }
    const NpcId wolf = npcs.admit([] { NPC n; n.kind = MobKind::Wolf; n.hp = 10.0f; return n; }());
    for (float bad : {NAN, -5.0f, 1e9f}) net.hooks.npcDamageHandler(wolf, bad, 5);
    EXPECT_EQ(npcs.find(wolf)->hp, 10.0f);
    // A valid blow after the refused ones: 10 - 12 stops at 0 and marks the wolf dead, while its
    // entry can still be found by id.
    net.hooks.npcDamageHandler(wolf, 12.0f, 5);
    EXPECT_EQ(npcs.find(wolf)->hp, 0.0f);
    EXPECT_TRUE(npcs.find(wolf)->dead);
}

TEST_F(Events, ShotsNeedADirectionAndCarryTheirShooter) {
    PktProjectileSpawn s;
    s.shooter = 5;
    s.x = 1;
    s.y = 70;
    s.type = 2;
    s.damage = 4;
    s.param = 1;
    net.hooks.projectileHandler(s);  // zero velocity
    s.vx = NAN;
    net.hooks.projectileHandler(s);
    // From here the direction is valid, so type 12 is what gets this shot refused, and below it is
    // the shooter id 2.
    s.vx = 3;
    s.type = 12;
    net.hooks.projectileHandler(s);
    EXPECT_TRUE(g_projectiles.empty());
    s.type = 2;
    s.shooter = 2;  // this player's own, back from the host
    net.hooks.projectileHandler(s);
    EXPECT_TRUE(g_projectiles.empty());
    s.shooter = 5;
    net.hooks.projectileHandler(s);
    // ASSERT stops the test here if the list is empty, before index 0 is read.
    ASSERT_EQ(g_projectiles.size(), 1u);
    // The packet carries the id 5; the owner is the name looked up for it among the remote
    // players.
    EXPECT_EQ(g_projectiles[0].owner, "Kim");
    EXPECT_EQ(g_projectiles[0].vel, glm::vec3(3, 0, 0));
}

TEST_F(Events, APartyMembersBlowJustAfterTheLocalOneMakesTheCombo) {
    g_partyPeerIDs = {5};
    // The window includes its edge. Starting from 50.0, adding 0.3 and subtracting again gives
    // slightly less than 0.3 in doubles, so the first round falls inside and 0.31 falls outside.
    for (double gap : {0.3, 0.31}) {
        SCOPED_TRACE(gap);
        // Leaves the list empty so that the new wolf is at index 0, the index strikeCreature is
        // given.
        npcs.removeIf([](const NPC&) { return true; });
        // 500 health keeps the blows from reaching the floor at 0, which would hide the real
        // damage.
        const NpcId id = npcs.admit([] { NPC n; n.kind = MobKind::Wolf; n.hp = 500.0f; n.maxHp = 500.0f; return n; }());
        g_questNotifs.clear();
        g_confetti.clear();
        // The local blow records {this player, now}.
        strikeCreature(npcs, 0, glm::vec3(0, 1, -2), glm::vec3(0, 0, 1));
        // After a single blow the record sits in slot 1, under the local player's id 2.
        ASSERT_EQ(g_comboHits.at(id)[1].attacker, 2u);
        // Counted after the local strike, so sparks from that strike don't mix with the 20 of the
        // combo.
        const size_t sparks = g_confetti.size();
        now += gap;
        const float hp = npcs.find(id)->hp;
        net.hooks.npcDamageHandler(id, 10.0f, 5);
        const bool combo = gap <= 0.3;
        // The combo multiplies the remote blow by one and a half, 10 to 15. hp was read after the
        // local strike, so the difference holds the remote blow alone.
        EXPECT_FLOAT_EQ(hp - npcs.find(id)->hp, combo ? 15.0f : 10.0f);
        EXPECT_EQ(notice() == "PARTY COMBO!", combo);
        EXPECT_EQ(g_confetti.size() - sparks, combo ? 20u : 0u);
        EXPECT_EQ(npcs.find(id)->hurtTimer, 0.15f);
        // Moves well past the window, so blows of this round can't pair with those of the next.
        now += 10.0;
    }
    // A stranger's blow right after is no combo.
    const NpcId id = npcs.npcs[0].id;
    strikeCreature(npcs, 0, glm::vec3(0, 1, -2), glm::vec3(0, 0, 1));
    const float hp = npcs.find(id)->hp;
    // No time has passed since the strike, so what rules out the combo is that 6 is not in
    // g_partyPeerIDs.
    net.hooks.npcDamageHandler(id, 10.0f, 6);
    EXPECT_FLOAT_EQ(hp - npcs.find(id)->hp, 10.0f);
    // This player's own blow, back from the host, was applied by the strike.
    net.hooks.npcDamageHandler(id, 10.0f, 2);
    // Still 10 in total: counting the returned blow again would make it 20.
    EXPECT_FLOAT_EQ(hp - npcs.find(id)->hp, 10.0f);
}

TEST_F(Events, EmotesShowAsBubbles) {
    net.hooks.emoteHandler(5, 2);
    ASSERT_EQ(g_speechBubbles.size(), 1u);
    EXPECT_EQ(g_speechBubbles[0].speaker, "Kim");
    EXPECT_EQ(g_speechBubbles[0].text, "* Kim breaks into a dance *");
    EXPECT_TRUE(g_speechBubbles[0].action);
    EXPECT_EQ(net.remotePlayers[5].emoteTimer, 3.0f);
    EXPECT_EQ(net.remotePlayers[5].emote, 2);
    // Emote 10 is refused before it touches the player's state, which is why emote is still 2 at
    // the end.
    net.hooks.emoteHandler(5, 10);
    net.hooks.emoteHandler(99, 1);  // nobody
    net.hooks.emoteHandler(2, 1);   // this player itself
    EXPECT_EQ(g_speechBubbles.size(), 1u);
    EXPECT_EQ(net.remotePlayers[5].emote, 2);
}

TEST_F(Events, APickpocketIsCaughtByLuckAgainstThievingAndAgility) {
    const struct {
        int thieving, agility;
        double chance;
    } rows[] = {{10, 30, 0.25}, {90, 10, 0.85}, {50, 50, 0.5}};
    for (const auto& r : rows) {
        player.level[THIEVING] = r.thieving;
        player.level[AGILITY] = r.agility;
        EXPECT_DOUBLE_EQ(pickpocketUnnoticed(&player), r.chance);
    }
    // With no player to read levels from, the chance is even.
    EXPECT_EQ(pickpocketUnnoticed(nullptr), 0.5);
    player.level[THIEVING] = 10;
    player.level[AGILITY] = 30;
    for (double roll : {0.24, 0.25, 0.26}) {
        sent.clear();
        luck = roll;
        net.hooks.playerActionHandler({5, 2, ACTION_PICKPOCKET});
        // A roll equal to the chance still goes unnoticed, so of the three rolls 0.26 alone sends
        // a reply.
        ASSERT_EQ(sent.size(), roll > 0.25 ? 1u : 0u) << roll;
        if (!sent.empty()) {
            PktPlayerAction a;
            ASSERT_TRUE(decodePlayerAction(ByteSpan(sent[0]), a));
            // The reply turns the roles round: its target is player 5, who did the pickpocketing.
            EXPECT_EQ(a.target, 5u);
            EXPECT_EQ(a.action, ACTION_CAUGHT);
        }
    }
    // Addressed to someone else: nothing.
    sent.clear();
    // 0.99 would be noticed if the action were meant for player 2, so the silence comes from the
    // target 6.
    luck = 0.99;
    net.hooks.playerActionHandler({5, 6, ACTION_PICKPOCKET});
    EXPECT_TRUE(sent.empty());
    net.hooks.playerActionHandler({5, 2, ACTION_CAUGHT});
    EXPECT_TRUE(net.remotePlayers[5].caughtMark);
    EXPECT_EQ(net.remotePlayers[5].caughtMarkTimer, 30.0f);
}

TEST_F(Events, FishingQuestAndAchievementNotices) {
    // The handler takes raw packet bytes. The temporary buffer lives until the call returns, so
    // what it needs must be copied out by then.
    net.hooks.fishingHandler(encodeFishingEventPkt({6, 1, 1, 2, 3}).data(), PKT_FISHING_EVENT_BYTES);
    EXPECT_TRUE(net.remotePlayers[6].fishing);
    EXPECT_EQ(net.remotePlayers[6].bobberZ, 3.0f);
    EXPECT_TRUE(g_questNotifs.empty());
    // State 2 is the catch: it ends the fishing that state 1 began and posts the line.
    net.hooks.fishingHandler(encodeFishingEventPkt({6, 2, 1, 2, 3}).data(), PKT_FISHING_EVENT_BYTES);
    EXPECT_FALSE(net.remotePlayers[6].fishing);
    EXPECT_EQ(notice(), "[Fishing] Ana caught a fish!");

    g_questNotifs.clear();
    // State 1 posts nothing, while 4 and 2 below announce a quest turned in and accepted.
    net.hooks.questSyncHandler(6, "Old Tom", 1, 0, {});
    EXPECT_TRUE(g_questNotifs.empty());
    net.hooks.questSyncHandler(6, "Old Tom", 4, 0, {});
    EXPECT_EQ(notice(), "Ana turned in quest: Old Tom");
    // No remote player has the id 77, so the notice falls back to "Someone".
    net.hooks.questSyncHandler(77, "Mira", 2, 0, {});
    EXPECT_EQ(notice(), "Someone accepted quest: Mira");

    g_questNotifs.clear();
    g_achievements[7].unlocked = false;
    net.hooks.achievementHandler(2, 7);  // this player's own, back from the host
    EXPECT_TRUE(g_achievements[7].unlocked);
    EXPECT_TRUE(g_questNotifs.empty());
    g_achievements[7].unlocked = false;
    net.hooks.achievementHandler(6, 44);
    EXPECT_TRUE(g_questNotifs.empty());
    net.hooks.achievementHandler(6, 7);
    EXPECT_EQ(notice(), std::string("[Achievement] Ana: ") + g_achievements[7].name);
    // Another player's achievement is announced but doesn't unlock the local one.
    EXPECT_FALSE(g_achievements[7].unlocked);
}

namespace {
// Records how many notices exist at the moment of the call. A hook running after its own notice
// would show a count one higher.
void traceJoin(const char* n) { g_trace.push_back(std::string("hook join ") + n + " notices " + std::to_string(g_questNotifs.size())); }
void traceLeave(const char* n) { g_trace.push_back(std::string("hook leave ") + n + " notices " + std::to_string(g_questNotifs.size())); }
void traceAch(int32_t i) { g_trace.push_back("hook ach " + std::to_string(i) + " notices " + std::to_string(g_questNotifs.size())); }
}  // namespace

TEST_F(Events, JoinLeaveAndAchievementHooksRunBeforeTheirNotices) {
    ModLoader::LoadedMod m;
    // Starts from the host's table, then replaces three entries. push_back stores a copy, so the
    // hooks must be set before it.
    m.api = ModLoader::hostTable();
    m.api.onPlayerJoin = traceJoin;
    m.api.onPlayerLeave = traceLeave;
    m.api.onAchievement = traceAch;
    m.name = "recorder";
    ModLoader::get().mods.push_back(m);
    installPlayerArrivals(net);
    net.hooks.playerJoinHandler(7, "Cid");
    EXPECT_EQ(notice(), "Cid joined the game");
    net.hooks.playerLeaveHandler(7, "Cid");
    EXPECT_EQ(notice(), "Cid left the game");
    net.hooks.achievementHandler(6, 3);
    net.hooks.achievementHandler(2, 4);  // own: the hook hears it, no notice
    // The counts climb 0, 1, 2, 3 because join, leave and achievement 3 post a notice after their
    // hook. Achievement 4 is this player's own and adds none, so three remain.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"hook join Cid notices 0", "hook leave Cid notices 1",
                                                 "hook ach 3 notices 2", "hook ach 4 notices 3"}));
    EXPECT_EQ(g_questNotifs.size(), 3u);
}
