// Chat in four channels: what the speaker logs, bubbles and sends, what a
// receiver shows, and the host's routing of what clients say, on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/chat_log.h"
#include "core/game_globals.h"
#include "core/speech_bubbles.h"
#include "guilds/guild_registry.h"
#include "loopback.h"
#include "net/chat.h"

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
    std::vector<std::string> sent;
    SeamHost() {
        net.serverHost = reinterpret_cast<ENetHost*>(&net);  // only tested for null here
        net.sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool) {
            PktText p;
            if (decodeTextPkt(PKT_CHAT, ByteSpan(d, n), p)) sent.push_back(p.text);
        };
    }
    ~SeamHost() { net.serverHost = nullptr; }
};

TEST_F(ChatCase, EachModeLogsBubblesAndSendsItsLine) {
    addGuild("Miners", {"Zed", "Ann"});
    const struct {
        int mode;
        std::string text, target, logged;
        ChatColour colour;
        std::string bubble, sent;
    } rows[] = {
        {CHAT_LOCAL, "hello there", "", "[L] Ann: hello there", CHAT_LOCAL_COLOUR, "hello there",
         "Ann: hello there"},
        // Only ASCII letters change; digits, punctuation and other bytes stay.
        {CHAT_SHOUT, "go 2 the Gate! \xC3\xA9h", "", "[SHOUT] Ann: GO 2 THE GATE! \xC3\xA9H", CHAT_SHOUT_COLOUR,
         "GO 2 THE GATE! \xC3\xA9H", "[SHOUT] Ann: GO 2 THE GATE! \xC3\xA9H"},
        {CHAT_WHISPER, "psst", "Cid", "[WHISPER] Ann -> Cid: psst", CHAT_WHISPER_COLOUR, "(whisper) psst",
         "[WHISPER] Ann -> Cid: psst"},
        {CHAT_GUILD, "dig here", "", "[GUILD:Miners] Ann: dig here", CHAT_GUILD_COLOUR, "[G] dig here",
         "[GUILD:Miners] Ann: dig here"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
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
        // The host has no whisper target or guild member online: only the
        // lines for everyone leave through the broadcast.
        if (r.mode == CHAT_LOCAL || r.mode == CHAT_SHOUT)
            EXPECT_EQ(host.sent, std::vector<std::string>{r.sent});
        else
            EXPECT_TRUE(host.sent.empty());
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
        {CHAT_LOCAL, "", {}, {}},
        {CHAT_WHISPER, "", {}, {}},
        {-1, "hi", {}, {}},
        {4, "hi", {}, {}},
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

TEST_F(ChatCase, AReceivedLineIsColouredByItsFirstTagAndBubbledUnderItsSpeaker) {
    const struct {
        std::string packetLine, logged;
        ChatColour colour;
        std::string speaker, bubble;
        bool action;
    } rows[] = {
        {"Bob: hello", "Bob: hello", CHAT_LOCAL_COLOUR, "Bob", "hello", false},
        // The tags are searched anywhere in the line.
        {"Bob: I said [SHOUT] once", "Bob: I said [SHOUT] once", CHAT_SHOUT_COLOUR, "Bob", "I said [SHOUT] once",
         false},
        {"[SHOUT] Bob: HI", "[SHOUT] Bob: HI", CHAT_SHOUT_COLOUR, "[SHOUT] Bob", "HI", false},
        {"[WHISPER] Bob -> Cid: psst", "[WHISPER] Bob -> Cid: psst", CHAT_WHISPER_COLOUR, "[WHISPER] Bob -> Cid",
         "psst", false},
        {"[GUILD:G] Bob: dig", "[GUILD:G] Bob: dig", CHAT_GUILD_COLOUR, "[GUILD:G] Bob", "dig", false},
        // Split at the first ": " only.
        {"Bob: time: noon", "Bob: time: noon", CHAT_LOCAL_COLOUR, "Bob", "time: noon", false},
        {"* Bob waves *", "* Bob waves *", CHAT_LOCAL_COLOUR, "", "* Bob waves *", true},
        {"[BROADCAST] restart soon", "[BROADCAST] restart soon", CHAT_LOCAL_COLOUR, "", "[BROADCAST] restart soon",
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.packetLine);
        clearAll();
        // Through a client's receive path, which splits the packet's line.
        Network client;
        client.serverPeer = reinterpret_cast<ENetPeer*>(&client);
        std::vector<std::pair<std::string, std::string>> hooked;
        client.hooks.chatHandler = [&](const std::string& s, const std::string& t) {
            receiveChatLine(s, t, [&](const std::string& hs, const std::string& ht) {
                hooked.push_back({hs, ht});
                return true;
            });
        };
        const Bytes p = encodeTextPkt(PKT_CHAT, r.packetLine);
        client.handlePacket(client.serverPeer, p.data(), p.size());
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

TEST_F(ChatCase, ARefusedLineIsNeitherLoggedNorBubbled) {
    receiveChatLine("Bob", "hello", [](const std::string&, const std::string&) { return false; });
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
// records the lines its chat handler is given.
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
        n.hooks.chatHandler = [this, who](const std::string& s, const std::string& t) {
            heard[who].push_back(s.empty() ? t : s + ": " + t);
        };
    }
    // Lets every line still on its way arrive. The speaker's marker reaches
    // the host after its lines, and the host's own marker reaches every client
    // after whatever the host relayed before; both travel the same ordered
    // channel. The markers are then taken out of what was heard.
    void settle(Network& from, const std::string& name) {
        static int n = 0;
        const std::string mine = name + ": ~mark~" + std::to_string(++n);
        const std::string hosts = "Ann: ~mark~" + std::to_string(++n);
        auto got = [&](const char* who, const std::string& m) {
            const auto& h = heard[who];
            return std::find(h.begin(), h.end(), m) != h.end();
        };
        if (&from != &net.host) {
            sendRaw(from, mine);
            ASSERT_TRUE(net.pumpUntil([&] { return got("Ann", mine); }));
        }
        const Bytes p = encodeTextPkt(PKT_CHAT, hosts);
        net.host.broadcast(p.data(), p.size(), true);
        ASSERT_TRUE(net.pumpUntil([&] { return got("Bob", hosts) && got("Cid", hosts) && got("Dan", hosts); }));
        for (auto& [who, lines] : heard)
            std::erase_if(lines, [](const std::string& l) { return l.find("~mark~") != std::string::npos; });
    }
    void clearHeard() {
        heard.clear();
        g_chatLog.clear();
    }
    static void sendRaw(Network& from, const std::string& line) {
        const Bytes p = encodeTextPkt(PKT_CHAT, line);
        from.sendPacket(from.serverPeer, p.data(), p.size(), true);
    }
    using Heard = std::vector<std::string>;
};

TEST_F(Routing, LocalLinesReachEveryoneElseAndAreNotEchoed) {
    sendChatMessageFrom(*bob, "Bob", CHAT_LOCAL, "hello", "");
    settle(*bob, "Bob");
    for (const char* w : {"Ann", "Cid", "Dan"}) EXPECT_EQ(heard[w], Heard{"Bob: hello"}) << w;
    EXPECT_TRUE(heard["Bob"].empty());
    ASSERT_EQ(g_chatLog.size(), 1u);
    EXPECT_EQ(g_chatLog[0].text, "[L] Bob: hello");

    // The host's own line goes to every client.
    clearHeard();
    sendChatMessageFrom(net.host, "Ann", CHAT_SHOUT, "hi all", "");
    settle(net.host, "Ann");
    for (const char* w : {"Bob", "Cid", "Dan"}) EXPECT_EQ(heard[w], Heard{"[SHOUT] Ann: HI ALL"}) << w;
    EXPECT_TRUE(heard["Ann"].empty());
}

TEST_F(Routing, WhispersAndGuildLinesReachOnlyTheirAudience) {
    sendChatMessageFrom(*bob, "Bob", CHAT_WHISPER, "psst", "Cid");
    settle(*bob, "Bob");
    EXPECT_EQ(heard["Cid"], Heard{"[WHISPER] Bob -> Cid: psst"});
    for (const char* w : {"Ann", "Bob", "Dan"}) EXPECT_TRUE(heard[w].empty()) << w;

    clearHeard();
    sendChatMessageFrom(*bob, "Bob", CHAT_GUILD, "dig", "");
    settle(*bob, "Bob");
    EXPECT_EQ(heard["Dan"], Heard{"[GUILD:G] Bob: dig"});
    for (const char* w : {"Ann", "Bob", "Cid"}) EXPECT_TRUE(heard[w].empty()) << w;

    // The host player hears a whisper only as its addressee, a guild line only
    // as a member; its own whisper reaches the addressee only.
    clearHeard();
    sendChatMessageFrom(*cid, "Cid", CHAT_WHISPER, "hi host", "Ann");
    sendChatMessageFrom(net.host, "Ann", CHAT_WHISPER, "back", "Dan");
    settle(*cid, "Cid");
    EXPECT_EQ(heard["Ann"], Heard{"[WHISPER] Cid -> Ann: hi host"});
    EXPECT_EQ(heard["Dan"], Heard{"[WHISPER] Ann -> Dan: back"});
    EXPECT_TRUE(heard["Bob"].empty());
    EXPECT_TRUE(heard["Cid"].empty());

    clearHeard();
    GuildManager::get().guilds[0].members.push_back({"Ann", false, 0});
    sendChatMessageFrom(*dan, "Dan", CHAT_GUILD, "to all of G", "");
    settle(*dan, "Dan");
    EXPECT_EQ(heard["Ann"], Heard{"[GUILD:G] Dan: to all of G"});
    EXPECT_EQ(heard["Bob"], Heard{"[GUILD:G] Dan: to all of G"});
    EXPECT_TRUE(heard["Cid"].empty());
}

TEST_F(Routing, TheHostRebuildsEveryClientLineUnderItsSendersName) {
    const struct {
        std::string sent;
        std::map<std::string, Heard> arrives;
    } rows[] = {
        {"Ann: hi", {{"Ann", {"Bob: hi"}}, {"Cid", {"Bob: hi"}}, {"Dan", {"Bob: hi"}}}},
        {"[BROADCAST] hi",
         {{"Ann", {"Bob: [BROADCAST] hi"}}, {"Cid", {"Bob: [BROADCAST] hi"}}, {"Dan", {"Bob: [BROADCAST] hi"}}}},
        // The guild is the one the host knows Bob by; Ann is not a member.
        {"[GUILD:X] Ann: hi", {{"Dan", {"[GUILD:G] Bob: hi"}}}},
        {"[SHOUT] Ann: hey", {{"Ann", {"[SHOUT] Bob: HEY"}}, {"Cid", {"[SHOUT] Bob: HEY"}}, {"Dan", {"[SHOUT] Bob: HEY"}}}},
        {"[WHISPER] Ann -> Cid: psst", {{"Cid", {"[WHISPER] Bob -> Cid: psst"}}}},
        {"* Ann bows *", {{"Ann", {"* Bob bows *"}}, {"Cid", {"* Bob bows *"}}, {"Dan", {"* Bob bows *"}}}},
        {std::string("Bob: a\x01\x1b[2Jb\x7f\tc"), {{"Ann", {"Bob: a[2Jbc"}}, {"Cid", {"Bob: a[2Jbc"}}, {"Dan", {"Bob: a[2Jbc"}}}},
        // Nothing left to say, or a whisper to nobody: nothing at all.
        {"Bob: \x01\x02", {}},
        {"[WHISPER] Bob: psst", {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.sent);
        clearHeard();
        sendRaw(*bob, r.sent);
        settle(*bob, "Bob");
        for (const char* w : {"Ann", "Bob", "Cid", "Dan"}) {
            const auto it = r.arrives.find(w);
            EXPECT_EQ(heard[w], it == r.arrives.end() ? Heard{} : it->second) << w;
        }
    }
    // A 10 KB line arrives cut to its first 200 characters of message.
    clearHeard();
    sendRaw(*bob, "Bob: " + std::string(10000, 'x'));
    settle(*bob, "Bob");
    EXPECT_EQ(heard["Cid"], Heard{"Bob: " + std::string(200, 'x')});
}

TEST_F(Routing, TheConsolesLinesGoThroughTheHostToo) {
    sendChatLine(*bob, "Bob: hi from the console");
    sendChatLine(*cid, "* Cid waves *");
    settle(*bob, "Bob");
    settle(*cid, "Cid");
    EXPECT_EQ(heard["Ann"], (Heard{"Bob: hi from the console", "* Cid waves *"}));
    EXPECT_EQ(heard["Dan"], (Heard{"Bob: hi from the console", "* Cid waves *"}));
    EXPECT_EQ(heard["Bob"], Heard{"* Cid waves *"});
    EXPECT_EQ(heard["Cid"], Heard{"Bob: hi from the console"});
}

}  // namespace
