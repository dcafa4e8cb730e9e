// What each text and list a player writes may carry once the host has it:
// one row a field, each at its limit and past it.
#include <gtest/gtest.h>

#include <functional>

#include "net/chat.h"
#include "net/text_limits.h"

namespace {

// A field that is cut down to its limit. The row holds the limit as data and the packet type
// inside the lambda, so one loop can drive strings and lists alike.
struct FieldRow {
    const char* field;
    size_t max;
    // Fills the field with n bytes of 'a' and runs its limit; the field's
    // length afterwards, or -1 when the packet was refused.
    std::function<long(size_t n)> limited;
};

// Maps a refusal to -1, which no expected length equals, so a refused packet fails the comparison
// instead of passing as a short field.
long lengthOr(bool ok, size_t len) { return ok ? static_cast<long>(len) : -1; }

}  // namespace

TEST(TextLimits, EveryFieldKeepsItsMaximumAndNoMore) {
    const std::vector<FieldRow> rows = {
        {"game event notice", GAME_EVENT_NOTICE_MAX,
         [](size_t n) {
             std::string t(n, 'a');
             const bool ok = limitGameEvent(t);
             return lengthOr(ok, t.size());
         }},
        {"quest giver", QUEST_GIVER_MAX,
         [](size_t n) {
             PktQuestSync p;
             p.giver.assign(n, 'a');
             const bool ok = limitQuestSync(p);
             return lengthOr(ok, p.giver.size());
         }},
        {"quest progress values", QUEST_PROGRESS_MAX,
         [](size_t n) {
             PktQuestSync p;
             // The giver stays fixed and non-empty so that the number of progress values is what
             // varies.
             p.giver = "Mira";
             p.progress.assign(n, 7);
             const bool ok = limitQuestSync(p);
             return lengthOr(ok, p.progress.size());
         }},
        {"leaderboard player", PLAYER_NAME_MAX,
         [](size_t n) {
             PktLeaderboardSubmit p;
             p.player.assign(n, 'a');
             const bool ok = limitLeaderboardSubmit(p);
             return lengthOr(ok, p.player.size());
         }},
        {"mod list names", MOD_LIST_MAX_NAMES,
         [](size_t n) {
             PktNameList p;
             // The entries are all equal, so the expected count also shows that repeated names are
             // not merged.
             p.names.assign(n, "mod");
             const bool ok = limitNameList(p);
             return lengthOr(ok, p.names.size());
         }},
        {"mod name", MOD_NAME_MAX,
         [](size_t n) {
             PktNameList p;
             p.names = {std::string(n, 'a')};
             const bool ok = limitNameList(p);
             // Both arguments are evaluated before lengthOr runs, so names[0] is read even after a
             // refusal; the entry must still be in the list then.
             return lengthOr(ok, p.names[0].size());
         }},
    };
    for (const FieldRow& r : rows) {
        SCOPED_TRACE(r.field);
        // Lengths 1 and max come back unchanged, while max + 1 and 1048576 both come back as max.
        // A new row therefore needs a limit below 1 << 20, and its filler must be text the limiter
        // keeps.
        EXPECT_EQ(r.limited(1), 1);
        EXPECT_EQ(r.limited(r.max), static_cast<long>(r.max));
        EXPECT_EQ(r.limited(r.max + 1), static_cast<long>(r.max));
        EXPECT_EQ(r.limited(1 << 20), static_cast<long>(r.max));
    }
}

// These fields are not shortened: one that is too long makes the limiter return false for the
// whole packet.
TEST(TextLimits, FieldsThatMustMatchWholeAreRefusedPastTheirMaximum) {
    struct Row {
        const char* field;
        size_t max;
        std::function<bool(size_t n)> accepted;
    };
    // Two hex digits make a payload byte and an odd last digit is tolerated, so the digit limit is
    // one above the full pairs: a 4-byte payload limit would accept 9 digits. The filler 'a' is
    // itself a hex digit, so length alone decides. The channel row likewise keeps a valid payload,
    // 00ff.
    const std::vector<Row> rows = {
        {"species", FISH_SPECIES_NAME_MAX,
         [](size_t n) {
             PktLeaderboardSubmit p{0, 30.0f, "Eve", std::string(n, 'a')};
             return limitLeaderboardSubmit(p);
         }},
        {"wallet", WALLET_TEXT_MAX,
         [](size_t n) {
             PktBlockPlace p;
             p.wallet = std::string(n, 'w');
             return limitBlockPlace(p);
         }},
        {"mod message payload digits", 2 * MOD_PAYLOAD_MAX_BYTES + 1,
         [](size_t n) {
             std::string t = "MOD:chan:" + std::string(n, 'a');
             return limitGameEvent(t);
         }},
        {"mod message channel", MOD_CHANNEL_MAX,
         [](size_t n) {
             std::string t = "MOD:" + std::string(n, 'c') + ":00ff";
             return limitGameEvent(t);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        EXPECT_TRUE(r.accepted(r.max));
        EXPECT_FALSE(r.accepted(r.max + 2));
        EXPECT_FALSE(r.accepted(1 << 20));
    }
    // A placement whose wallet was never set passes too.
    PktBlockPlace plain;
    EXPECT_TRUE(limitBlockPlace(plain));
}

TEST(TextLimits, NoticesKeepWholeCharactersAndNoControls) {
    struct Row {
        std::string in;
        size_t max;
        std::string out;
    };
    // Kept as its own string because a hex escape swallows the hex digits after it: written in one
    // literal, \x94 followed by "cd" would be read as a single, too large escape.
    const std::string dash = "\xE2\x80\x94";  // three bytes
    // The limit counts bytes, but a character is kept whole or dropped: "ab" plus the dash takes 5
    // bytes, so a limit of 4 leaves "ab" and a limit of 5 keeps the dash. A broken sequence loses
    // its own bytes and not its neighbours, which is why both spaces around \xC3 survive. Stray
    // continuation bytes, overlong forms and a sequence cut off by the end are dropped as well.
    const std::vector<Row> rows = {
        {"plain", 10, "plain"},
        {"line\nfeed\ttab\x7f", 20, "linefeedtab"},
        {"ab" + dash + "cd", 4, "ab"},
        {"ab" + dash + "cd", 5, "ab" + dash},
        {"bad \xC3 tail", 20, "bad  tail"},
        {"\x80\xFF\xC0\xAF", 20, ""},
        {"cut \xE2\x80", 20, "cut "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(cutText(r.in, r.max), r.out);
    }
    // A notice with nothing printable left is no notice; a mod message of
    // another form is refused, one of the exact form passes untouched.
    std::string empty = "\n\n\x01";
    EXPECT_FALSE(limitGameEvent(empty));
    // In order: no channel or payload, no second colon, digits that are not hex, and a space after
    // valid digits. None of them falls back to being shown as a plain notice.
    for (std::string bad : {"MOD:", "MOD:chan", "MOD:chan:zz", "MOD:chan:00 "}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(limitGameEvent(bad));
    }
    // An empty channel and an odd last digit are what the receiver has
    // always read: they pass untouched.
    for (std::string good : {"MOD:chan:00ff", "MOD::00", "MOD:ch an:0f1"}) {
        // Copied before the call, since the limiter may rewrite its argument in place.
        const std::string sent = good;
        EXPECT_TRUE(limitGameEvent(good)) << sent;
        EXPECT_EQ(good, sent);
    }
    std::string level = "[Level Up] Ann reached Lv12 in Woodcutting!";
    EXPECT_TRUE(limitGameEvent(level));
    EXPECT_EQ(level, "[Level Up] Ann reached Lv12 in Woodcutting!");
}

// Ties the field limits to the read limits: a packet built with its fields full must still fit
// what playerPacketReadMax allows for its type. Raising a field limit without the matching read
// limit fails here.
TEST(TextLimits, EveryHonestPacketAtItsLimitsIsReadWhole) {
    const std::string name(PLAYER_NAME_MAX, 'n');
    PktBlockPlace shop{1, 2, 3, 4, std::string(WALLET_TEXT_MAX, 'w')};
    std::string modEvent = "MOD:" + std::string(MOD_CHANNEL_MAX, 'c') + ":" + std::string(2 * MOD_PAYLOAD_MAX_BYTES, 'f');
    std::vector<std::string> party(CHAT_PARTY_NAMES_MAX, name);
    PktQuestSync quest;
    quest.giver.assign(QUEST_GIVER_MAX, 'g');
    quest.progress.assign(QUEST_PROGRESS_MAX, 9);
    // The packets are encoded while this array is initialised, so the values above must be filled
    // in first.
    const struct {
        const char* what;
        Bytes packet;
    } rows[] = {
        {"shop placement", encodeBlockPlacePkt(shop)},
        {"whisper", encodeChat({2, name, name, std::string(200, 'm')})},
        {"party line", encodeChat({4, name, partyTarget(party), std::string(200, 'm')})},
        {"hello with proof", encodeHello({name, std::array<uint8_t, PKT_HELLO_PROOF_BYTES>{}})},
        {"terminal command", encodeCircuitCommand({std::string(CIRCUIT_COMMAND_MAX, 'x'), std::array<int32_t, 3>{}})},
        {"inventory", encodeRelay({0, Bytes(PKT_RELAY_MAX_BYTES - 5, 1)})},
        {"mod message", encodeGameEvent(modEvent)},
        {"notice", encodeGameEvent(std::string(GAME_EVENT_NOTICE_MAX, 'n'))},
        {"mod list", encodeNameList(PKT_CLIENT_MOD_LIST, {std::vector<std::string>(MOD_LIST_MAX_NAMES, std::string(MOD_NAME_MAX, 'm'))})},
        {"quest sync", encodeQuestSync(quest)},
        {"catch", encodeLeaderboardSubmitPkt({0, 30.0f, name, std::string(FISH_SPECIES_NAME_MAX, 's')})},
        {"host command", encodeHostCommand(std::string(PKT_HOST_COMMAND_MAX, 'h'))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Stops the test on an empty packet, because the next line reads its first byte as the
        // type that selects the limit.
        ASSERT_FALSE(r.packet.empty());
        EXPECT_LE(r.packet.size(), playerPacketReadMax(r.packet[0]));
    }
    // The largest mod message must also pass the text limiter, not just fit the read limit.
    std::string ok = modEvent;
    EXPECT_TRUE(limitGameEvent(ok));
    // The fixed records are read as their readers read them.
    for (uint8_t t : {uint8_t(PKT_PLAYER_STATE), uint8_t(PKT_NPC_DAMAGE), uint8_t(PKT_EMOTE), uint8_t(PKT_STATS)})
        EXPECT_EQ(playerPacketReadMax(t), SIZE_MAX);
}
