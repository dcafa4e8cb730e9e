// Emotes between machines: the wheel's choice travels to the host, which
// passes it to everyone, and the other players' handlers of the game's
// wiring show the bubble and set the pose their figure is drawn in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/network_wiring.h"
#include "app/remote_player_events.h"
#include "app/creatures/creatures_pass_views.h"
#include "core/emotes.h"
#include "core/game_globals.h"
#include "core/speech_bubbles.h"
#include "input/emote_click.h"
#include "loopback.h"
#include "net/wire_bytes.h"

namespace {

struct EmoteWire : ::testing::Test {
    Loopback lb;
    Network* before = g_networkInstance;
    std::string name = g_localUsername;

    void SetUp() override {
        g_speechBubbles.clear();
        installNetworkWiring();
    }
    void TearDown() override {
        g_networkInstance = before;
        g_localUsername = name;
        g_speechBubbles.clear();
    }
    // The machine of `net`'s player: its own events handled as the game does.
    static void wire(Network& net) { installRemotePlayerEvents(net, RemoteEventsContext{}); }
    // The emote that machine's figure of `player` is drawn with now (-2: none drawn).
    static int poseOn(Network& net, uint32_t player) {
        g_networkInstance = &net;
        std::vector<RemotePlayerView*> views;
        remotePlayerViews(views);
        for (const RemotePlayerView* v : views)
            if (v->id == static_cast<int>(player)) return v->emote;
        return -2;
    }
    static bool bubbled(const std::string& text) {
        for (const SpeechBubble& b : g_speechBubbles)
            if (b.text == text && b.action) return true;
        return false;
    }
};

}  // namespace

TEST_F(EmoteWire, TheWheelsEmoteReachesTheOtherPlayers) {
    Network& ann = lb.join("Ann");
    Network& bob = lb.join("Bob");
    ASSERT_TRUE(lb.pumpUntil([&] {
        return ann.remotePlayers.count(bob.localId) && bob.remotePlayers.count(ann.localId) &&
               lb.host.remotePlayers.count(bob.localId);
    }));
    wire(ann);
    wire(bob);
    wire(lb.host);

    // Ann dances: her own line at once, Bob's and the host's once it arrives.
    g_networkInstance = &ann;
    g_localUsername = "Ann";
    performWheelEmote(2);
    const std::string line = "* Ann " + std::string(EMOTES[2].action) + " *";
    EXPECT_TRUE(bubbled(line));
    g_speechBubbles.clear();
    ASSERT_TRUE(lb.pumpUntil([&] {
        return bob.remotePlayers[ann.localId].emote == 2 && lb.host.remotePlayers[ann.localId].emote == 2;
    }));
    EXPECT_FLOAT_EQ(bob.remotePlayers[ann.localId].emoteTimer, 3.0f);
    EXPECT_EQ(poseOn(bob, ann.localId), 2);
    EXPECT_EQ(poseOn(lb.host, ann.localId), 2);
    // Over Ann's figure on the other machines (one list here: one bubble a speaker).
    EXPECT_TRUE(bubbled(line));

    // The host's own emote goes to both players.
    g_networkInstance = &lb.host;
    g_localUsername = "Host";
    performWheelEmote(5);
    ASSERT_TRUE(lb.pumpUntil([&] { return ann.remotePlayers[0].emote == 5 && bob.remotePlayers[0].emote == 5; }));
    EXPECT_EQ(poseOn(ann, 0), 5);
}

// A player may send an emote of any size, for anyone, with any index: the
// host passes on only the six bytes of the record stamped with the sender's
// own id, and an index the game does not have shows nothing anywhere.
TEST_F(EmoteWire, HostileEmotesAreStampedCutAndIgnored) {
    Network& bob = lb.join("Bob");
    uint32_t eve = 0;
    RawPlayer& raw = lb.rawJoined("Eve", &eve);
    ASSERT_NE(eve, 0u);
    ASSERT_TRUE(lb.pumpUntil([&] { return bob.remotePlayers.count(eve) > 0; }));
    wire(bob);

    struct Case {
        const char* what;
        Bytes packet;
        int shownAs;  // Bob's record of Eve afterwards (RemotePlayer::NO_EMOTE: unchanged)
    };
    Bytes huge(60000, 0xEE);
    huge[0] = PKT_EMOTE;
    huge[5] = 7;
    Bytes forged = encodeEmote({bob.localId, 4});  // in Bob's name
    const Case cases[] = {
        {"the type alone", Bytes{PKT_EMOTE}, RemotePlayer::NO_EMOTE},
        {"five bytes", Bytes{PKT_EMOTE, 0, 0, 0, 0}, RemotePlayer::NO_EMOTE},
        {"an index past the table", encodeEmote({eve, 200}), RemotePlayer::NO_EMOTE},
        {"sixty thousand bytes", huge, 7},
        {"another player's id", forged, 4},
    };
    for (const Case& c : cases) {
        bob.remotePlayers[eve].emote = RemotePlayer::NO_EMOTE;
        g_speechBubbles.clear();
        const size_t had = raw.ofType(PKT_EMOTE).size();
        raw.send(c.packet, true);
        if (c.shownAs != RemotePlayer::NO_EMOTE) {
            ASSERT_TRUE(lb.pumpUntil([&] { return bob.remotePlayers[eve].emote == c.shownAs; })) << c.what;
            // Every copy the host sent on is the six-byte record, Eve's.
            ASSERT_TRUE(lb.pumpUntil([&] { return raw.ofType(PKT_EMOTE).size() > had; })) << c.what;
            const std::vector<Bytes> relayed = raw.ofType(PKT_EMOTE);
            for (size_t i = had; i < relayed.size(); ++i) {
                const Bytes& b = relayed[i];
                ASSERT_EQ(b.size(), 6u) << c.what;
                EXPECT_EQ(getU32(&b[1]), eve) << c.what;
            }
            EXPECT_EQ(g_speechBubbles.size(), 1u) << c.what;
        } else {
            // Give a bad packet time to arrive by sending a good one after it.
            raw.send(encodeEmote({eve, 1}), true);
            ASSERT_TRUE(lb.pumpUntil([&] { return bob.remotePlayers[eve].emote == 1; })) << c.what;
            EXPECT_EQ(g_speechBubbles.size(), 1u) << c.what;  // the good one's alone
        }
    }
}
