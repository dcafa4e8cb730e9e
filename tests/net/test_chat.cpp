// Chat in its channels: what the speaker logs, bubbles and sends, what a
// receiver shows, and the host's routing of what clients say, on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/speech_bubbles.h"
#include "guilds/guild_registry.h"
#include "loopback.h"
#include "net/chat.h"
#include "net/text_limits.h"

namespace {

struct ChatCase : ::testing::Test {
    void SetUp() override { clearAll(); }
    void TearDown() override {
        clearAll();
        GuildManager::get().guilds.clear();
        g_localUsername = "Player";
    }
    static void clearAll() {
        g_chatLog.clear();
        g_speechBubbles.clear();
        g_chatLogEcho = nullptr;
    }
    static void addGuild(const std::string& name, std::vector<std::string> members) {
        Guild g;
        g.id = name + "-id";
        g.name = name;
        for (auto& m : members) g.members.push_back({m, false, 0});
        GuildManager::get().guilds.push_back(g);
    }
};

ChatColour colourOf(const ChatLogEntry& e) { return {e.r, e.g, e.b}; }

// A hosting endpoint whose sends are recorded instead of going out.
struct SeamHost {
    Network net;
    std::vector<PktChat> sent;
    SeamHost() {
        net.serverHost = reinterpret_cast<ENetHost*>(&net);  // only tested for null here
        net.sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool) {
            PktChat p;
            if (decodeChat(ByteSpan(d, n), p)) sent.push_back(p);
        };
    }
    ~SeamHost() { net.serverHost = nullptr; }
};

TEST_F(ChatCase, EachModeLogsBubblesAndSendsItsFields) {
    addGuild("Miners", {"Zed", "Ann"});
    const struct {
        int mode;
        std::string text, target, logged;
        ChatColour colour;
        std::string bubble;
        std::vector<PktChat> sent;
    } rows[] = {
        {CHAT_LOCAL, "hello there", "", "[L] Ann: hello there", CHAT_LOCAL_COLOUR, "hello there",
         {{CHAT_LOCAL, "Ann", "", "hello there"}}},
        // Only ASCII letters change; digits, punctuation and other bytes
        // stay. The packet carries the text as typed: shouting is how it is shown.
        {CHAT_SHOUT, "go 2 the Gate! \xC3\xA9h", "", "[SHOUT] Ann: GO 2 THE GATE! \xC3\xA9H", CHAT_SHOUT_COLOUR,
         "GO 2 THE GATE! \xC3\xA9H", {{CHAT_SHOUT, "Ann", "", "go 2 the Gate! \xC3\xA9h"}}},
        // The host has no whisper target, guild member or party member
        // online: only the lines for everyone leave through the broadcast.
        {CHAT_WHISPER, "psst", "Cid", "[WHISPER] Ann -> Cid: psst", CHAT_WHISPER_COLOUR, "(whisper) psst", {}},
        {CHAT_GUILD, "dig here", "", "[GUILD:Miners] Ann: dig here", CHAT_GUILD_COLOUR, "[G] dig here", {}},
        {CHAT_PARTY, "hold the gate", partyTarget({"Bob", "Cid"}), "[PARTY] Ann: hold the gate", CHAT_PARTY_COLOUR,
         "[P] hold the gate", {}},
        // A typed tag is text of the line's own channel.
        {CHAT_LOCAL, "[SHOUT] x", "", "[L] Ann: [SHOUT] x", CHAT_LOCAL_COLOUR, "[SHOUT] x",
         {{CHAT_LOCAL, "Ann", "", "[SHOUT] x"}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.logged);
        clearAll();
        SeamHost host;
        sendChatMessageFrom(host.net, "Ann", r.mode, r.text, r.target);
        ASSERT_EQ(g_chatLog.size(), 1u);
        EXPECT_EQ(g_chatLog[0].text, r.logged);
        EXPECT_EQ(colourOf(g_chatLog[0]), r.colour);
        EXPECT_FLOAT_EQ(g_chatLog[0].secondsLeft, 8.0f);
        ASSERT_EQ(g_speechBubbles.size(), 1u);
        EXPECT_EQ(g_speechBubbles[0].speaker, "Ann");
        EXPECT_EQ(g_speechBubbles[0].text, r.bubble);
        EXPECT_FALSE(g_speechBubbles[0].action);
        EXPECT_EQ(host.sent, r.sent);
    }
}

TEST_F(ChatCase, RefusedLinesLogANoticeOrNothing) {
    const struct {
        int mode;
        std::string text;
        std::vector<std::string> logged;
        ChatColour colour;
    } rows[] = {
        {CHAT_WHISPER, "psst", {"[W] No whisper target set."}, CHAT_NO_TARGET_COLOUR},
        {CHAT_GUILD, "dig", {"[G] You are not in a guild."}, CHAT_NO_GUILD_COLOUR},
        {CHAT_PARTY, "hi", {"[P] You are not in a party."}, CHAT_NO_TARGET_COLOUR},
        {CHAT_LOCAL, "", {}, {}},
        {CHAT_WHISPER, "", {}, {}},
        {-1, "hi", {}, {}},
        // The emote and the broadcast are the console's, never the chat line's.
        {CHAT_EMOTE, "hi", {}, {}},
        {CHAT_BROADCAST, "hi", {}, {}},
        {7, "hi", {}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        clearAll();
        SeamHost host;
        sendChatMessageFrom(host.net, "Ann", r.mode, r.text, "");
        std::vector<std::string> logged;
        for (const auto& e : g_chatLog) logged.push_back(e.text);
        EXPECT_EQ(logged, r.logged);
        if (!g_chatLog.empty()) {
            EXPECT_EQ(colourOf(g_chatLog[0]), r.colour);
        }
        EXPECT_TRUE(g_speechBubbles.empty());
        EXPECT_TRUE(host.sent.empty());
    }
}

TEST_F(ChatCase, AReceivedLineIsShownByItsChannelAndBubbledUnderItsSpeaker) {
    const std::string longName(300, 'N');
    const struct {
        Bytes packet;
        std::string logged;
        ChatColour colour;
        std::string speaker, bubble;
        bool action;
    } rows[] = {
        {encodeChat({CHAT_LOCAL, "Bob", "", "hello"}), "Bob: hello", CHAT_LOCAL_COLOUR, "Bob", "hello", false},
        // A tag typed into a line is that line's text, in its channel's colour.
        {encodeChat({CHAT_LOCAL, "Bob", "", "I said [SHOUT] once"}), "Bob: I said [SHOUT] once", CHAT_LOCAL_COLOUR,
         "Bob", "I said [SHOUT] once", false},
        {encodeChat({CHAT_LOCAL, "Bob", "", "[SHOUT] x"}), "Bob: [SHOUT] x", CHAT_LOCAL_COLOUR, "Bob", "[SHOUT] x",
         false},
        {encodeChat({CHAT_SHOUT, "Bob", "", "hi"}), "[SHOUT] Bob: HI", CHAT_SHOUT_COLOUR, "[SHOUT] Bob", "HI", false},
        {encodeChat({CHAT_WHISPER, "Bob", "Cid", "psst"}), "[WHISPER] Bob -> Cid: psst", CHAT_WHISPER_COLOUR,
         "[WHISPER] Bob -> Cid", "psst", false},
        {encodeChat({CHAT_GUILD, "Bob", "G", "dig"}), "[GUILD:G] Bob: dig", CHAT_GUILD_COLOUR, "[GUILD:G] Bob", "dig",
         false},
        {encodeChat({CHAT_PARTY, "Bob", "", "left flank"}), "[PARTY] Bob: left flank", CHAT_PARTY_COLOUR,
         "[PARTY] Bob", "left flank", false},
        // A text holding ": " stays whole.
        {encodeChat({CHAT_LOCAL, "Bob", "", "time: noon"}), "Bob: time: noon", CHAT_LOCAL_COLOUR, "Bob",
         "time: noon", false},
        {encodeChat({CHAT_EMOTE, "Bob", "", "waves"}), "* Bob waves *", CHAT_LOCAL_COLOUR, "", "* Bob waves *", true},
        {encodeChat({CHAT_BROADCAST, "", "", "restart soon"}), "[BROADCAST] restart soon", CHAT_LOCAL_COLOUR, "",
         "[BROADCAST] restart soon", false},
        // What another machine sent is cut before it is shown: the speaker
        // and target to a name's length, the text to its limit, control
        // characters left out.
        {encodeChat({CHAT_WHISPER, longName, longName, std::string(5000, 't')}),
         "[WHISPER] " + std::string(PLAYER_NAME_MAX, 'N') + " -> " + std::string(CHAT_TARGET_MAX, 'N') + ": " +
             std::string(CHAT_TEXT_MAX, 't'),
         CHAT_WHISPER_COLOUR, "[WHISPER] " + std::string(PLAYER_NAME_MAX, 'N') + " -> " +
                                  std::string(CHAT_TARGET_MAX, 'N'),
         std::string(CHAT_TEXT_MAX, 't'), false},
        {encodeChat({CHAT_LOCAL, "B\x1b[2Job", "", "a\x01\nb"}), "B[2Job: ab", CHAT_LOCAL_COLOUR, "B[2Job", "ab",
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.logged);
        clearAll();
        // Through a client's receive path.
        Network client;
        client.serverPeer = reinterpret_cast<ENetPeer*>(&client);
        std::vector<std::pair<std::string, std::string>> hooked;
        client.hooks.chatHandler = [&](const PktChat& c) {
            receiveChatLine(c, [&](const std::string& hs, const std::string& ht) {
                hooked.push_back({hs, ht});
                return true;
            });
        };
        client.handlePacket(client.serverPeer, r.packet.data(), r.packet.size());
        client.serverPeer = nullptr;
        ASSERT_EQ(g_chatLog.size(), 1u);
        EXPECT_EQ(g_chatLog[0].text, r.logged);
        EXPECT_EQ(colourOf(g_chatLog[0]), r.colour);
        ASSERT_EQ(g_speechBubbles.size(), 1u);
        EXPECT_EQ(g_speechBubbles[0].speaker, r.speaker);
        EXPECT_EQ(g_speechBubbles[0].text, r.bubble);
        EXPECT_EQ(g_speechBubbles[0].action, r.action);
        // The mods' hook sees the speaker and message as the handler does.
        ASSERT_EQ(hooked.size(), 1u);
        EXPECT_EQ(hooked[0].first, r.speaker);
        EXPECT_EQ(r.speaker.empty() ? hooked[0].second : hooked[0].first + ": " + hooked[0].second, r.logged);
    }
}

TEST_F(ChatCase, AClientShowsNothingOfAnUnknownChannelOrAnEmptyText) {
    Network client;
    client.serverPeer = reinterpret_cast<ENetPeer*>(&client);
    int calls = 0;
    client.hooks.chatHandler = [&](const PktChat&) { ++calls; };
    for (const Bytes& b : {Bytes{4, 7, 'B', 0, 0, 'h', 'i', 0}, Bytes{4, 255, 'B', 0, 0, 'h', 'i', 0}, Bytes{4},
                           encodeChat({CHAT_LOCAL, "Bob", "", "\x01\x02"}), encodeChat({CHAT_LOCAL, "Bob", "", ""})})
        client.handlePacket(client.serverPeer, b.data(), b.size());
    client.serverPeer = nullptr;
    EXPECT_EQ(calls, 0);
}

TEST_F(ChatCase, ARefusedLineIsNeitherLoggedNorBubbled) {
    receiveChatLine({CHAT_LOCAL, "Bob", "", "hello"}, [](const std::string&, const std::string&) { return false; });
    EXPECT_TRUE(g_chatLog.empty());
    EXPECT_TRUE(g_speechBubbles.empty());
}

TEST_F(ChatCase, TheLogKeepsItsNewestThirtyLinesAndEchoesEach) {
    std::vector<std::string> echoed;
    g_chatLogEcho = [&](const std::string& l) { echoed.push_back(l); };
    for (int i = 0; i < 31; ++i) chatLog("line " + std::to_string(i), 1, 1, 1);
    ASSERT_EQ(g_chatLog.size(), 30u);
    EXPECT_EQ(g_chatLog.front().text, "line 1");
    EXPECT_EQ(g_chatLog.back().text, "line 30");
    ASSERT_EQ(echoed.size(), 31u);
    EXPECT_EQ(echoed.front(), "line 0");
    for (int i = 0; i < 40; ++i) chatLog("more", 1, 1, 1);
    EXPECT_EQ(g_chatLog.size(), 30u);
}

TEST_F(ChatCase, OneBubblePerSpeakerRenewedInPlace) {
    addSpeechBubble("Ann", "hi", false);
    addSpeechBubble("", "* Bob waves *", true);
    g_speechBubbles[0].secondsLeft = 0.5f;
    // A second line renews Ann's one bubble with a fresh 4 s, in its place.
    addSpeechBubble("Ann", "again", false);
    ASSERT_EQ(g_speechBubbles.size(), 2u);
    EXPECT_EQ(g_speechBubbles[0].speaker, "Ann");
    EXPECT_EQ(g_speechBubbles[0].text, "again");
    EXPECT_FLOAT_EQ(g_speechBubbles[0].secondsLeft, 4.0f);
    EXPECT_FLOAT_EQ(g_speechBubbles[0].duration, 4.0f);
    // Speech and action replace each other and set the flag.
    addSpeechBubble("Ann", "* Ann bows *", true);
    EXPECT_TRUE(g_speechBubbles[0].action);
    addSpeechBubble("Ann", "ok", false);
    EXPECT_FALSE(g_speechBubbles[0].action);
    // The empty speaker is one key; names are compared whole and by case.
    addSpeechBubble("", "[BROADCAST] x", false);
    addSpeechBubble("ann", "lower", false);
    ASSERT_EQ(g_speechBubbles.size(), 3u);
    EXPECT_EQ(g_speechBubbles[1].text, "[BROADCAST] x");
    EXPECT_FALSE(g_speechBubbles[1].action);
    EXPECT_EQ(g_speechBubbles[2].speaker, "ann");
}

TEST(ChatPrintable, KeepsPrintableAsciiUpToTheLimit) {
    EXPECT_EQ(chatPrintable(std::string("a\x01" "b\x7f" "c\n\xC3\xA9" "d", 9), 200), "abcd");
    EXPECT_EQ(chatPrintable(std::string(300, 'x'), 200).size(), 200u);
    EXPECT_EQ(chatPrintable("", 200), "");
}

// Host Ann, clients Bob, Cid and Dan, Bob and Dan in guild G. Each endpoint
// records the lines its chat handler is given, as they are shown.
struct Routing : ChatCase {
    Loopback net{"Ann"};
    Network* bob = nullptr;
    Network* cid = nullptr;
    Network* dan = nullptr;
    std::map<std::string, std::vector<std::string>> heard;

    void SetUp() override {
        ChatCase::SetUp();
        addGuild("G", {"Bob", "Dan"});
        listen(net.host, "Ann");
        bob = &net.join("Bob");
        cid = &net.join("Cid");
        dan = &net.join("Dan");
        listen(*bob, "Bob");
        listen(*cid, "Cid");
        listen(*dan, "Dan");
        ASSERT_TRUE(net.pumpUntil([&] { return net.host.remotePlayers.size() == 3 && dan->localId != 0; }));
    }
    void listen(Network& n, const std::string& who) {
        n.hooks.chatHandler = [this, who](const PktChat& c) { heard[who].push_back(chatShown(c).line); };
    }
    // Lets every line still on its way arrive. The speaker's marker reaches
    // the host after its lines, and the host's own marker reaches every client
    // after whatever the host relayed before; both travel the same ordered
    // channel. The markers are then taken out of what was heard.
    void settle(Network& from, const std::string& name) {
        static int n = 0;
        const std::string mine = "~mark~" + std::to_string(++n);
        const std::string hosts = "~mark~" + std::to_string(++n);
        auto got = [&](const char* who, const std::string& m) {
            const auto& h = heard[who];
            return std::find(h.begin(), h.end(), m) != h.end();
        };
        if (&from != &net.host) {
            sendRaw(from, {CHAT_LOCAL, name, "", mine});
            ASSERT_TRUE(net.pumpUntil([&] { return got("Ann", name + ": " + mine); }));
        }
        const Bytes p = encodeChat({CHAT_LOCAL, "Ann", "", hosts});
        net.host.broadcast(p.data(), p.size(), true);
        ASSERT_TRUE(net.pumpUntil([&] {
            return got("Bob", "Ann: " + hosts) && got("Cid", "Ann: " + hosts) && got("Dan", "Ann: " + hosts);
        }));
        for (auto& [who, lines] : heard)
            std::erase_if(lines, [](const std::string& l) { return l.find("~mark~") != std::string::npos; });
    }
    void clearHeard() {
        heard.clear();
        g_chatLog.clear();
    }
    static void sendRaw(Network& from, const PktChat& line) { sendBytes(from, encodeChat(line)); }
    static void sendBytes(Network& from, const Bytes& p) { from.sendPacket(from.serverPeer, p.data(), p.size(), true); }
    using Heard = std::vector<std::string>;
    void expectHeard(const std::map<std::string, Heard>& arrives) {
        for (const char* w : {"Ann", "Bob", "Cid", "Dan"}) {
            const auto it = arrives.find(w);
            EXPECT_EQ(heard[w], it == arrives.end() ? Heard{} : it->second) << w;
        }
    }
};

TEST_F(Routing, LocalLinesReachEveryoneElseAndAreNotEchoed) {
    sendChatMessageFrom(*bob, "Bob", CHAT_LOCAL, "hello", "");
    settle(*bob, "Bob");
    expectHeard({{"Ann", {"Bob: hello"}}, {"Cid", {"Bob: hello"}}, {"Dan", {"Bob: hello"}}});
    ASSERT_EQ(g_chatLog.size(), 1u);
    EXPECT_EQ(g_chatLog[0].text, "[L] Bob: hello");

    // The host's own line goes to every client.
    clearHeard();
    sendChatMessageFrom(net.host, "Ann", CHAT_SHOUT, "hi all", "");
    settle(net.host, "Ann");
    const Heard shout{"[SHOUT] Ann: HI ALL"};
    expectHeard({{"Bob", shout}, {"Cid", shout}, {"Dan", shout}});
}

// Every channel a player speaks in, sent by the chat line or the console of
// Bob (or Cid), through the host to exactly its audience.
TEST_F(Routing, EachChannelReachesOnlyItsAudience) {
    const struct {
        Network* Routing::*from;
        std::string name;
        std::function<void(Network&)> say;
        std::map<std::string, Heard> arrives;
    } rows[] = {
        {&Routing::bob, "Bob", [](Network& n) { sendChatMessageFrom(n, "Bob", CHAT_LOCAL, "hi", ""); },
         {{"Ann", {"Bob: hi"}}, {"Cid", {"Bob: hi"}}, {"Dan", {"Bob: hi"}}}},
        {&Routing::bob, "Bob", [](Network& n) { sendChatMessageFrom(n, "Bob", CHAT_SHOUT, "hey", ""); },
         {{"Ann", {"[SHOUT] Bob: HEY"}}, {"Cid", {"[SHOUT] Bob: HEY"}}, {"Dan", {"[SHOUT] Bob: HEY"}}}},
        {&Routing::bob, "Bob", [](Network& n) { sendChatMessageFrom(n, "Bob", CHAT_WHISPER, "psst", "Cid"); },
         {{"Cid", {"[WHISPER] Bob -> Cid: psst"}}}},
        {&Routing::cid, "Cid", [](Network& n) { sendChatMessageFrom(n, "Cid", CHAT_WHISPER, "hi host", "Ann"); },
         {{"Ann", {"[WHISPER] Cid -> Ann: hi host"}}}},
        {&Routing::bob, "Bob", [](Network& n) { sendChatMessageFrom(n, "Bob", CHAT_GUILD, "dig", ""); },
         {{"Dan", {"[GUILD:G] Bob: dig"}}}},
        {&Routing::bob, "Bob",
         [](Network& n) { sendChatMessageFrom(n, "Bob", CHAT_PARTY, "left flank", partyTarget({"Cid", "Ann"})); },
         {{"Ann", {"[PARTY] Bob: left flank"}}, {"Cid", {"[PARTY] Bob: left flank"}}}},
        {&Routing::cid, "Cid", [](Network& n) { sendChatLine(n, {CHAT_EMOTE, "Cid", "", "waves"}); },
         {{"Ann", {"* Cid waves *"}}, {"Bob", {"* Cid waves *"}}, {"Dan", {"* Cid waves *"}}}},
        {&Routing::bob, "Bob", [](Network& n) { sendChatLine(n, {CHAT_LOCAL, "Bob", "", "hi from the console"}); },
         {{"Ann", {"Bob: hi from the console"}}, {"Cid", {"Bob: hi from the console"}},
          {"Dan", {"Bob: hi from the console"}}}},
        // A typed tag stays a say line's text.
        {&Routing::bob, "Bob", [](Network& n) { sendChatMessageFrom(n, "Bob", CHAT_LOCAL, "[SHOUT] x", ""); },
         {{"Ann", {"Bob: [SHOUT] x"}}, {"Cid", {"Bob: [SHOUT] x"}}, {"Dan", {"Bob: [SHOUT] x"}}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.arrives.empty() ? r.name : r.arrives.begin()->second.front());
        clearHeard();
        r.say(*(this->*r.from));
        settle(*(this->*r.from), r.name);
        expectHeard(r.arrives);
    }
}

TEST_F(Routing, TheHostPlayerHearsOnlyWhatIsForIt) {
    // Its own whisper reaches the addressee only; a guild line reaches it as
    // a member only.
    sendChatMessageFrom(net.host, "Ann", CHAT_WHISPER, "back", "Dan");
    settle(net.host, "Ann");
    expectHeard({{"Dan", {"[WHISPER] Ann -> Dan: back"}}});

    clearHeard();
    GuildManager::get().guilds[0].members.push_back({"Ann", false, 0});
    sendChatMessageFrom(*dan, "Dan", CHAT_GUILD, "to all of G", "");
    settle(*dan, "Dan");
    expectHeard({{"Ann", {"[GUILD:G] Dan: to all of G"}}, {"Bob", {"[GUILD:G] Dan: to all of G"}}});

    // The host's party line goes to the members it names.
    clearHeard();
    sendChatMessageFrom(net.host, "Ann", CHAT_PARTY, "regroup", partyTarget({"Bob", "Dan"}));
    settle(net.host, "Ann");
    expectHeard({{"Bob", {"[PARTY] Ann: regroup"}}, {"Dan", {"[PARTY] Ann: regroup"}}});
}

// What a hostile Bob may write into the fields: the host routes by the
// channel and the name Bob joined with, whatever else the packet claims.
TEST_F(Routing, TheHostRoutesEveryClientLineUnderItsSendersName) {
    std::string crowd;
    for (int i = 0; i < 40; ++i) crowd += "P" + std::to_string(i) + "\n";
    const struct {
        Bytes sent;
        std::map<std::string, Heard> arrives;
    } rows[] = {
        {encodeChat({CHAT_LOCAL, "Ann", "", "hi"}), {{"Ann", {"Bob: hi"}}, {"Cid", {"Bob: hi"}}, {"Dan", {"Bob: hi"}}}},
        {encodeChat({CHAT_LOCAL, "Bob", "", "[BROADCAST] hi"}),
         {{"Ann", {"Bob: [BROADCAST] hi"}}, {"Cid", {"Bob: [BROADCAST] hi"}}, {"Dan", {"Bob: [BROADCAST] hi"}}}},
        // Only the host speaks to everyone as the broadcast.
        {encodeChat({CHAT_BROADCAST, "", "", "free gold"}), {}},
        // The guild is the one the host knows Bob by; Ann is not a member.
        {encodeChat({CHAT_GUILD, "Ann", "X", "hi"}), {{"Dan", {"[GUILD:G] Bob: hi"}}}},
        {encodeChat({CHAT_SHOUT, "Ann", "", "hey"}),
         {{"Ann", {"[SHOUT] Bob: HEY"}}, {"Cid", {"[SHOUT] Bob: HEY"}}, {"Dan", {"[SHOUT] Bob: HEY"}}}},
        {encodeChat({CHAT_WHISPER, "Ann", "Cid", "psst"}), {{"Cid", {"[WHISPER] Bob -> Cid: psst"}}}},
        {encodeChat({CHAT_EMOTE, "Ann", "", "bows"}),
         {{"Ann", {"* Bob bows *"}}, {"Cid", {"* Bob bows *"}}, {"Dan", {"* Bob bows *"}}}},
        // A party line never comes back to its speaker.
        {encodeChat({CHAT_PARTY, "", "Bob\nDan", "t"}), {{"Dan", {"[PARTY] Bob: t"}}}},
        {encodeChat({CHAT_LOCAL, "Bob", "", std::string("a\x01\x1b[2Jb\x7f\tc")}),
         {{"Ann", {"Bob: a[2Jbc"}}, {"Cid", {"Bob: a[2Jbc"}}, {"Dan", {"Bob: a[2Jbc"}}}},
        // Nothing left to say, a whisper to nobody here, to a part of a
        // name, to a name longer than any, a party of nobody, a party past
        // its first 16 names: nothing at all.
        {encodeChat({CHAT_LOCAL, "Bob", "", "\x01\x02"}), {}},
        {encodeChat({CHAT_WHISPER, "", "", "psst"}), {}},
        {encodeChat({CHAT_WHISPER, "", "Zed", "psst"}), {}},
        {encodeChat({CHAT_WHISPER, "", "Ci", "psst"}), {}},
        {encodeChat({CHAT_WHISPER, "", "Cid" + std::string(PLAYER_NAME_MAX, ' '), "psst"}), {}},
        {encodeChat({CHAT_PARTY, "", "", "t"}), {}},
        {encodeChat({CHAT_PARTY, "", crowd + "Dan", "t"}), {}},
        // Channels the catalogue does not know, and no channel at all.
        {Bytes{4, 7, 'B', 0, 0, 'h', 'i', 0}, {}},
        {Bytes{4, 255, 'B', 0, 0, 'h', 'i', 0}, {}},
        {Bytes{4}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.sent.begin(), r.sent.end()));
        clearHeard();
        sendBytes(*bob, r.sent);
        settle(*bob, "Bob");
        expectHeard(r.arrives);
    }
    // A 10 KB line arrives cut to its first 200 characters of message.
    clearHeard();
    sendRaw(*bob, {CHAT_LOCAL, "Bob", "", std::string(10000, 'x')});
    settle(*bob, "Bob");
    EXPECT_EQ(heard["Cid"], Heard{"Bob: " + std::string(200, 'x')});
}

}  // namespace
