/*
 * Checks the byte layout of the network packets by encoding records and decoding them again in
 * memory, with no connection involved. The table built by catalogue() pairs sample packets with
 * sizes written by hand, and three tests walk it: one compares sizes and round trips, one cuts off
 * the last byte, one damages the bytes at random. The other tests pin what such a walk cannot
 * show: byte offsets, text limits, how readers take short or extended packets, and which counts
 * and values they refuse. The tests share only that table, made afresh per call, and the constant
 * kOffer, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "net/packets.h"
#include "net/wire_bytes.h"
#include "packet_round_trip.h"

namespace {

// One catalogue row: the bytes an encoder wrote, the size the wire format
// fixes, and whether decoding them gave back the record.
struct Row {
    // Begins with the packet's type number, and is what SCOPED_TRACE prints when a check on this
    // row fails.
    std::string name;
    Bytes bytes;
    // Written out by hand in the table, never computed from the encoder, so an encoder that gains
    // or loses a byte is caught even when its decoder changed along with it.
    size_t size;
    // Settled inside row(), the last place where the record's type T is still known; a Row itself
    // keeps only bytes.
    bool roundTrip;
};

// Encodes the value, decodes the bytes into a default-made T and compares the two with ==, so T
// needs a default constructor and an equality that covers its fields. A field missing from that
// equality could be lost on the wire unnoticed.
template <class T, class Enc, class Dec>
Row row(const std::string& name, const T& value, Enc enc, Dec dec, size_t size) {
    Bytes b = enc(value);
    T back{};
    // This must come before b is moved into the row below, because the span looks into b's own
    // storage.
    const bool ok = dec(ByteSpan(b), back) && back == value;
    return {name, std::move(b), size, ok};
}

// Fills the first slot of one side and the last slot of the other, so a shifted or shortened slot
// array shows. The 74 bytes are 1 for the type, 4 + 4 for the two ids, 16 slots of 4, and 1 for
// the state. State 4 is accepted, while 5 is refused in the out-of-range test.
const PktTradeOffer kOffer = [] {
    PktTradeOffer t;
    t.from = 0xFFFFFFFFu;
    t.to = 7;
    t.mine[0] = {50003, 64};
    t.theirs[7] = {12, 1};
    t.state = 4;
    return t;
}();

// A new packet type needs a row here to be covered by the size, cut and damage tests. Sizes with a
// variable part are written as sums: the wallet row is 15 fixed bytes plus the 9 letters of
// "dm1wallet" and their 0, which gives 15 + 10.
std::vector<Row> catalogue() {
    // The same sync in three lengths: bare at 53 bytes, with a 144-byte settings head at 197, and
    // with the protocol number after that at 199. The first two show that the number takes no
    // bytes while it is left at its default.
    PktWorldSync ws{9, -123456, 0.5f, 1.5f, 62, -10.5f, 83.0f, 0.5f, 1, 2, 3, 4, 5, {}};
    PktWorldSync wsHead = ws;
    wsHead.settingsHead.assign(144, 0xAB);
    PktWorldSync wsNumbered = wsHead;
    wsNumbered.protocol = NET_PROTOCOL_VERSION;
    // Two records, one with extreme and negative values and one nearly all zero. The size is 1
    // type byte, a 4-byte count and 28 bytes per record: 5 + 56.
    PktNpcSnapshots snaps{{{0xFFFFFFFFu, -1, 2, -3, 90, 20, 4, 2, 1}, {5, 0, 0, 0, 0, 0, 0, 0, 0}}};
    PktProjectileSpawn shot;
    shot.shooter = 3;
    shot.x = -1;
    shot.vz = 20;
    shot.type = 2;
    shot.damage = 6;
    shot.param = 0.5f;
    std::array<uint8_t, 32> proof{};
    proof[31] = 9;
    // Sets the last hotbar slot and the first bag slot, the two that sit on either side of the
    // bag's count byte. The 187 bytes are type 1, id 4, count 1, 9 slots of 4, count 1, and 36
    // slots of 4.
    PktInventory inventory;
    inventory.id = 4;
    inventory.hotbar[8] = {200, 65535};
    inventory.bag[0] = {1, 2};
    using namespace std::placeholders;
    // Binds the type number to the general text encoder, giving the one-argument form that row()
    // calls. The inner lambda copies t, since it outlives the call that made it.
    auto text = [](uint8_t t) { return [t](const PktText& p) { return encodeTextPkt(t, p.text); }; };
    // The reading counterpart. It must be given the same number as text(), because the number is
    // what the decoder is asked to expect.
    auto untext = [](uint8_t t) { return [t](ByteSpan b, PktText& p) { return decodeTextPkt(t, b, p); }; };
    return {
        row("0 state", PktPlayerState{0xFFFFFFFFu, -5.5f, 70, -1e6f, 359, -89}, encodePlayerState, decodePlayerState, 25),
        row("1 place", PktBlockPlace{-1, -64, -2147483647, 65535, {}}, encodeBlockPlacePkt, decodeBlockPlace, 15),
        row("1 place + wallet", PktBlockPlace{1, 2, 3, 40, "dm1wallet"}, encodeBlockPlacePkt, decodeBlockPlace, 15 + 10),
        row("2 break", PktBlockBreak{-7, 0, 7}, encodeBlockBreakPkt, decodeBlockBreak, 13),
        // Channel, then speaker, target and text, each with its 0.
        row("4 say", PktChat{0, "Ann", "", "hi: there"}, encodeChat, decodeChat, 2 + 4 + 1 + 10),
        row("4 whisper", PktChat{2, "Ann", "Cid", "psst"}, encodeChat, decodeChat, 2 + 4 + 4 + 5),
        row("4 party", PktChat{4, "", "Bob\nCid", "go"}, encodeChat, decodeChat, 2 + 1 + 8 + 3),
        row("4 typed tag", PktChat{0, "Ann", "", "[SHOUT] x"}, encodeChat, decodeChat, 2 + 4 + 1 + 10),
        row("5 kick", PktText{"You are banned from this server"}, text(5), untext(5), 2 + 31),
        row("6 teleport", PktTeleport{-1, 2, -3}, encodeTeleport, decodeTeleport, 13),
        row("7 role", PktRoleChange{5}, encodeRoleChange, decodeRoleChange, 2),
        row("8 hello", PktHello{"Ann", {}}, encodeHello, decodeHello, 5 + 2),
        row("8 hello + proof", PktHello{"Ann", proof}, encodeHello, decodeHello, 5 + 32 + 2),
        row("8 announcement", PktPlayerJoin{0xFFFFFFFFu, "Bob"}, encodePlayerJoin, decodePlayerJoin, 9),
        row("9 leave", PktPlayerLeave{0xFFFFFFFFu}, encodePlayerLeave, decodePlayerLeave, 5),
        row("10 sync", ws, encodeWorldSyncPkt, decodeWorldSync, 53),
        row("10 sync + head", wsHead, encodeWorldSyncPkt, decodeWorldSync, 53 + 144),
        row("10 sync + head + protocol", wsNumbered, encodeWorldSyncPkt, decodeWorldSync, 53 + 144 + 2),
        row("11 snapshots", snaps, encodeNpcSnapshotsPkt, decodeNpcSnapshots, 5 + 56),
        row("11 none", PktNpcSnapshots{}, encodeNpcSnapshotsPkt, decodeNpcSnapshots, 5),
        row("12 npc damage", PktNpcDamage{0xFFFFFFFFu, 2.5f, 0}, encodeNpcDamage, decodeNpcDamage, 13),
        row("13 player damage", PktPlayerDamage{4, 0, 0xFFFFFFFFu}, encodePlayerDamage, decodePlayerDamage, 13),
        row("14 command", PktCircuitCommand{"ls /home", {}}, encodeCircuitCommand, decodeCircuitCommand, 2 + 8),
        row("14 command + computer", PktCircuitCommand{"", std::array<int32_t, 3>{-1, 64, -300}},
            encodeCircuitCommand, decodeCircuitCommand, 2 + 12),
        row("15 weather", PktWeather{3}, encodeWeatherPkt, decodeWeatherPkt, 2),
        row("16 season", PktSeason{2, -5}, encodeSeasonPkt, decodeSeasonPkt, 4),
        row("17 equipment", PktEquipmentSync{3, {{{1, 229, 191, 25}, {}, {}, {}, {1, 1, 2, 3}}}, 1},
            encodeEquipmentSync, decodeEquipmentSync, 26),
        row("18 action", PktPlayerAction{1, 0xFFFFFFFFu, ACTION_CAUGHT}, encodePlayerAction, decodePlayerAction, 10),
        row("19 hologram", PktHologramSync{-1, 2, 3, std::string(31, 'h')}, encodeHologram, decodeHologram, 45),
        row("19 hologram empty", PktHologramSync{0, 0, 0, ""}, encodeHologram, decodeHologram, 45),
        row("20 trade", kOffer, encodeTradeOffer, decodeTradeOffer, 74),
        row("21 trade response", PktTradeResponse{0xFFFFFFFFu, 0}, encodeTradeResponse, decodeTradeResponse, 6),
        row("22 circuit state", PktBlob{{1, 2, 0, 4}}, encodeCircuitStatePkt, decodeCircuitStatePkt, 9),
        row("22 circuit state empty", PktBlob{}, encodeCircuitStatePkt, decodeCircuitStatePkt, 5),
        row("23 achievement", PktAchievement{2, 17}, encodeAchievement, decodeAchievement, 6),
        row("24 fishing", PktFishingEvent{2, FISH_ESCAPED, -1, 60, 1}, encodeFishingEventPkt, decodeFishingEventPkt, 18),
        row("25 emote", PktEmote{2, 7}, encodeEmote, decodeEmote, 6),
        row("26 projectile", shot, encodeProjectile, decodeProjectile, 38),
        row("27 stats", PktPlayerStats{2, 50, 100, 3, 10, 65535}, encodePlayerStats, decodePlayerStats, 23),
        row("28 relay", PktRelay{2, Bytes(182, 7)}, encodeRelay, decodeRelay, 187),
        row("28 relay empty", PktRelay{2, {}}, encodeRelay, decodeRelay, 5),
        row("28 inventory", inventory, encodeInventoryPkt, decodeInventory, 187),
        row("29 game event with a 0 inside", PktText{std::string("a\0b", 3)},
            [](const PktText& p) { return encodeGameEvent(p.text); }, decodeGameEvent, 4),
        row("30 npc spawn", PktNpcSpawn{0xFFFFFFFFu, 3, -1, 2, -3, 0.1f, 0.2f, 0.3f, 77, 1}, encodeNpcSpawn,
            decodeNpcSpawn, 35),
        row("31 npc killed", PktNpcKilled{0xFFFFFFFFu}, encodeNpcKilled, decodeNpcKilled, 5),
        row("32 day time", PktDayTime{0.25f}, encodeDayTimePkt, decodeDayTimePkt, 5),
        row("33 mod list", PktNameList{{"alpha", "beta"}}, std::bind(encodeNameList, 33, _1),
            std::bind(decodeNameList, 33, _1, _2), 2 + 10),
        row("34 client mods empty", PktNameList{}, std::bind(encodeNameList, 34, _1),
            std::bind(decodeNameList, 34, _1, _2), 2),
        row("35 quest", PktQuestSync{4, 1, 2, "Mira", {1, 65535}}, encodeQuestSync, decodeQuestSync, 9 + 4 + 4),
        row("36 submit", PktLeaderboardSubmit{1, 12.5f, "Ann", ""}, encodeLeaderboardSubmitPkt,
            decodeLeaderboardSubmitPkt, 8 + 3),
        row("37 board", PktBlob{{1, 2, 3}}, encodeLeaderboardData, decodeLeaderboardData, 4),
        row("37 board one byte", PktBlob{}, encodeLeaderboardData, decodeLeaderboardData, 1),
        row("38 chunk", PktChunkData{-1, -2147483647 - 1, {9, 8, 7}}, encodeChunkData, decodeChunkData, 16),
        row("39 protection", PktProtectionCopy{"g", "", "c1\nc2"}, encodeProtectionCopy, decodeProtectionCopy, 1 + 2 + 1 + 6),
        row("40 host command", PktText{std::string(256, 'x')},
            [](const PktText& p) { return encodeHostCommand(p.text); }, decodeHostCommand, 258),
        row("41 host reply", PktText{"line one\nline two"}, text(41), untext(41), 2 + 17),
        row("42 placement refused", PktPlaceRefused{-1, -64, -2147483647, 65535}, encodePlaceRefused,
            decodePlaceRefused, 15),
    };
}

}  // namespace

// Expectations rather than assertions, so one bad row does not hide those after it.
TEST(PacketCodec, EveryTypeHasItsSizeAndReadsBackWhatWasWritten) {
    for (const Row& r : catalogue()) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.bytes.size(), r.size);
        EXPECT_TRUE(r.roundTrip);
    }
}

// A round trip still passes when writer and reader swap two fields together; fixed offsets do not.
// They follow from the sizes before them: the last float of a player state is at 1 + 4 + 4 * 4 =
// 21.
TEST(PacketCodec, FieldsSitAtTheirOffsets) {
    const Bytes state = encodePlayerState({7, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f});
    EXPECT_EQ(state[0], 0);
    EXPECT_EQ(getU32(&state[1]), 7u);
    EXPECT_EQ(getF32(&state[21]), 5.0f);
    const Bytes place = encodeBlockPlacePkt({-1, 2, 3, 0x1234, "w"});
    EXPECT_EQ(getI32(&place[1]), -1);
    // The low byte comes first: 0x1234 is stored as 0x34, 0x12.
    EXPECT_EQ(place[13], 0x34);
    EXPECT_EQ(place[14], 0x12);
    EXPECT_EQ(place[15], 'w');
    EXPECT_EQ(place[16], 0);
    const Bytes trade = encodeTradeOffer(kOffer);
    // The second id follows the type byte and the first id, at 1 + 4. The slots begin at 9, and
    // the state is the last byte, at 9 + 64 = 73.
    EXPECT_EQ(getU32(&trade[5]), 7u);
    EXPECT_EQ(trade[9] | (trade[10] << 8), 50003);
    EXPECT_EQ(trade[73], 4);
    const Bytes chunk = encodeChunkData({-1, 5, {9}});
    EXPECT_EQ(getI32(&chunk[1]), -1);
    // The count follows the type and two 4-byte coordinates, at 1 + 4 + 4, and the chunk's bytes
    // begin right after it, at 13.
    EXPECT_EQ(getU32(&chunk[9]), 1u);
    EXPECT_EQ(chunk[13], 9);
    const Bytes cmd = encodeCircuitCommand({"ab", std::array<int32_t, 3>{1, -2, 3}});
    // The text "ab" takes bytes 1 and 2 and its 0 is byte 3, so the three coordinates start at 4,
    // 8 and 12. With a longer text they move along.
    EXPECT_EQ(cmd[3], 0);
    EXPECT_EQ(getI32(&cmd[8]), -2);
    const Bytes quest = encodeQuestSync({1, 2, 3, "M", {9}});
    // After the 4-byte id come two single bytes at 5 and 6, then the number of progress values at
    // 7, then the name.
    EXPECT_EQ(quest[5], 2);
    EXPECT_EQ(quest[7], 1);
    EXPECT_EQ(quest[8], 'M');
}

// The text has a fixed field of 32 bytes after the 13 bytes of type and position, so the packet is
// 45 bytes whatever the text. Lengths 31, 32 and 40 are the longest that fits whole and two that
// are cut.
TEST(PacketCodec, HologramTextsKeepAtMost31Bytes) {
    for (size_t n : {31u, 32u, 40u}) {
        SCOPED_TRACE(n);
        const Bytes b = encodeHologram({1, 2, 3, std::string(n, 'q')});
        ASSERT_EQ(b.size(), 45u);
        EXPECT_EQ(b[44], 0);
        PktHologramSync h;
        ASSERT_TRUE(decodeHologram(ByteSpan(b), h));
        EXPECT_EQ(h.text, std::string(31, 'q'));
    }
    // A sender that fills all 32 bytes still gives 31.
    Bytes full = encodeHologram({0, 0, 0, ""});
    // Overwrites the closing 0 as well, so the reader has to stop by the field's length and not by
    // finding a 0.
    std::fill(full.begin() + 13, full.end(), 'z');
    PktHologramSync h;
    ASSERT_TRUE(decodeHologram(ByteSpan(full), h));
    EXPECT_EQ(h.text.size(), 31u);
}

TEST(PacketCodec, ReadersTakeWhatThePacketHoldsAndNoMore) {
    // A quest whose count byte says 3 but which carries 5 values.
    Bytes q = encodeQuestSync({1, 0, 0, "Giver", {1, 2, 3, 4, 5}});
    // Byte 7 is the count. The result below shows that the reader goes by the bytes present and
    // not by this number.
    q[7] = 3;
    PktQuestSync quest;
    ASSERT_TRUE(decodeQuestSync(ByteSpan(q), quest));
    EXPECT_EQ(quest.progress, (std::vector<uint16_t>{1, 2, 3, 4, 5}));
    // A mod list with an empty line between two names.
    PktNameList mods;
    // The span looks into a temporary that is gone after this statement, which is fine because the
    // names are kept as strings of their own.
    ASSERT_TRUE(decodeNameList(33, ByteSpan(encodeTextPkt(33, "a\n\nb")), mods));
    EXPECT_EQ(mods.names, (std::vector<std::string>{"a", "b"}));
    // A text without its 0 byte ends at the packet's end.
    const Bytes cut = {14, 'l', 's'};
    PktCircuitCommand c;
    ASSERT_TRUE(decodeCircuitCommand(ByteSpan(cut), c));
    EXPECT_EQ(c.text, "ls");
    // The computer's position is optional, and here there is nothing after the text to read it
    // from.
    EXPECT_FALSE(c.computer);
    // Appended fields: absent leaves the older reading.
    PktBlockPlace p;
    ASSERT_TRUE(decodeBlockPlace(ByteSpan(encodeBlockPlacePkt({1, 2, 3, 4, {}})), p));
    EXPECT_FALSE(p.wallet);
    PktHello h;
    ASSERT_TRUE(decodeHello(ByteSpan(encodeHello({"Ann", {}})), h));
    EXPECT_FALSE(h.proof);
    EXPECT_EQ(h.protocol, NET_PROTOCOL_VERSION);
    // A hello of the builds before the protocol number, with and without its
    // proof, reads as number 1; the proof stays the proof.
    Bytes old = {8, 'A', 'n', 'n', 0};
    ASSERT_TRUE(decodeHello(ByteSpan(old), h));
    EXPECT_FALSE(h.proof);
    EXPECT_EQ(h.protocol, NET_PROTOCOL_UNNUMBERED);
    // What follows the name is told apart by its length: nothing, 2 bytes for the number, 32 for
    // the proof, or 34 for proof and number. So 32 bytes must not be taken as a number with
    // something after it.
    old.insert(old.end(), 32, 7);
    ASSERT_TRUE(decodeHello(ByteSpan(old), h));
    ASSERT_TRUE(h.proof);
    EXPECT_EQ((*h.proof)[31], 7);
    EXPECT_EQ(h.protocol, NET_PROTOCOL_UNNUMBERED);
    // The number right after the name, or after the proof, is read little-endian.
    ASSERT_TRUE(decodeHello(ByteSpan(Bytes{8, 'A', 0, 0x34, 0x12}), h));
    EXPECT_EQ(h.protocol, 0x1234);
    // h still held the proof from the decode before, so this also shows that reading a hello
    // without one clears it.
    EXPECT_FALSE(h.proof);
    // A chat packet cut after its channel has empty fields, as any text at
    // the packet's end.
    PktChat chat;
    ASSERT_TRUE(decodeChat(ByteSpan(Bytes{4, 1}), chat));
    EXPECT_EQ(chat, (PktChat{1, "", "", ""}));
    PktWorldSync ws;
    ASSERT_TRUE(decodeWorldSync(ByteSpan(encodeWorldSyncPkt({})), ws));
    EXPECT_TRUE(ws.settingsHead.empty());
    // A 30-byte player state reads its 25 bytes.
    Bytes state = encodePlayerState({3, 1, 2, 3, 4, 5});
    // Adds five bytes of filler. For this type a longer packet is accepted and its tail ignored,
    // while a shorter one is refused, as the one-byte-short test shows.
    state.resize(30, 0xEE);
    PktPlayerState s;
    ASSERT_TRUE(decodePlayerState(ByteSpan(state), s));
    EXPECT_EQ(s, (PktPlayerState{3, 1, 2, 3, 4, 5}));
}

// Most of these packets start out well formed and have a single byte or number spoiled by hand, so
// a refusal points at that one field.
TEST(PacketCodec, CountsAndValuesOutOfRangeAreRefused) {
    struct Bad {
        const char* name;
        Bytes bytes;
        // Wraps a decoder together with its own record type, so that readers of different records
        // fit in one list. The decoded record is dropped; only the verdict counts.
        std::function<bool(ByteSpan)> read;
    };
    // Makes a snapshot packet of len zero bytes that claims n records, leaving the claim and the
    // real length independent of each other.
    auto n11 = [](uint32_t n, size_t len) {
        Bytes b(len, 0);
        b[0] = 11;
        putU32(&b[1], n);
        return b;
    };
    Bytes b22(9, 0);
    b22[0] = 22;
    // Nine bytes hold a 4-byte payload. Added in 32 bits, 5 + 0xFFFFFFFF would wrap to 4 and seem
    // to fit.
    putU32(&b22[1], 0xFFFFFFFFu);
    Bytes chunk = encodeChunkData({0, 0, {1, 2, 3}});
    putU32(&chunk[9], 4);  // n passes the packet's end
    Bytes nanDamage = encodeNpcDamage({1, 1, 0});
    // Damage sits at offset 5 in both damage packets, after the type byte and one 4-byte id.
    putF32(&nanDamage[5], std::numeric_limits<float>::quiet_NaN());
    Bytes hugeDamage = encodePlayerDamage({1, 1, 0});
    putF32(&hugeDamage[5], 1e30f);
    Bytes badAction = encodePlayerAction({1, 2, 0});
    badAction[9] = 3;
    Bytes badTrade = encodeTradeOffer({});
    badTrade[73] = 5;
    Bytes badFish = encodeFishingEventPkt({});
    badFish[5] = 4;
    Bytes infState = encodePlayerState({});
    // Offset 9 is y: type 1, id 4, x 4.
    putF32(&infState[9], std::numeric_limits<float>::infinity());
    Bytes cutProtection = encodeProtectionCopy({"a", "b", "c"});
    // This type needs its closing 0, unlike the circuit command, whose text may end at the
    // packet's end.
    cutProtection.pop_back();
    // In the first row the count times 28 bytes is 153391690 * 28 = 2^32 + 24. Cut to 32 bits that
    // is 24, and 5 + 24 is exactly the 29 bytes given, so only a check that does not overflow
    // refuses it. In the second, three records need 5 + 84 = 89 bytes and 80 are there.
    const std::vector<Bad> bad = {
        {"11 n wraps 32 bits", n11(0x0924924Au, 29), [](ByteSpan b) { PktNpcSnapshots p; return decodeNpcSnapshots(b, p); }},
        {"11 three records in 80 bytes", n11(3, 80), [](ByteSpan b) { PktNpcSnapshots p; return decodeNpcSnapshots(b, p); }},
        {"22 n = 0xFFFFFFFF in 9 bytes", b22, [](ByteSpan b) { PktBlob p; return decodeCircuitStatePkt(b, p); }},
        {"38 n past the end", chunk, [](ByteSpan b) { PktChunkData p; return decodeChunkData(b, p); }},
        {"12 NaN damage", nanDamage, [](ByteSpan b) { PktNpcDamage p; return decodeNpcDamage(b, p); }},
        {"13 damage 1e30", hugeDamage, [](ByteSpan b) { PktPlayerDamage p; return decodePlayerDamage(b, p); }},
        {"18 action 3", badAction, [](ByteSpan b) { PktPlayerAction p; return decodePlayerAction(b, p); }},
        {"20 state 5", badTrade, [](ByteSpan b) { PktTradeOffer p; return decodeTradeOffer(b, p); }},
        {"24 event 4", badFish, [](ByteSpan b) { PktFishingEvent p; return decodeFishingEventPkt(b, p); }},
        {"0 infinite y", infState, [](ByteSpan b) { PktPlayerState p; return decodePlayerState(b, p); }},
        {"39 without its last 0", cutProtection, [](ByteSpan b) { PktProtectionCopy p; return decodeProtectionCopy(b, p); }},
        {"40 line of 257", encodeTextPkt(40, std::string(257, 'x')), [](ByteSpan b) { PktText p; return decodeHostCommand(b, p); }},
        {"7 role 6", Bytes{7, 6}, [](ByteSpan b) { PktRoleChange p; return decodeRoleChange(b, p); }},
        {"4 channel 7", Bytes{4, 7, 'A', 0, 0, 'h', 'i', 0}, [](ByteSpan b) { PktChat p; return decodeChat(b, p); }},
        {"4 channel 255", Bytes{4, 255, 0, 0, 'h', 0}, [](ByteSpan b) { PktChat p; return decodeChat(b, p); }},
        {"4 no channel", Bytes{4}, [](ByteSpan b) { PktChat p; return decodeChat(b, p); }},
        {"wrong type", encodeEmote({1, 1}), [](ByteSpan b) { PktAchievement p; return decodeAchievement(b, p); }},
        {"empty", Bytes{}, [](ByteSpan b) { PktText p; return decodeGameEvent(b, p); }},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.read(ByteSpan(c.bytes)));
    }
    // The writer keeps the same limit as the reader and answers an overlong line with no bytes at
    // all. The longest line allowed, 256, is in the catalogue as a 258-byte packet.
    EXPECT_TRUE(encodeHostCommand(std::string(257, 'x')).empty());
}

TEST(PacketCodec, EveryFixedRecordOneByteShortIsRefused) {
    for (const Row& r : catalogue()) {
        // Texts may end at the packet's end; the fixed part must be whole.
        if (r.bytes.size() < 2) continue;
        Bytes shortBytes(r.bytes.begin(), r.bytes.end() - 1);
        const uint8_t type = r.bytes[0];
        // Picks the rows whose last byte belongs to a part of fixed or counted length. A placement
        // qualifies only without its wallet and a world sync only at its bare 53 bytes, since a
        // cut there cannot merely shorten an optional tail. Type 28 is left out: a relay's payload
        // may have other lengths, and the inventory shares its number, so the type byte does not
        // name one decoder.
        const bool fixed = type == 0 || (type == 1 && r.bytes.size() == 15) || type == 2 || type == 6 || type == 9 || type == 12 || type == 13 ||
                           type == 17 || type == 18 || type == 19 || type == 20 || type == 21 || type == 23 ||
                           type == 24 || type == 25 || type == 26 || type == 27 || type == 30 || type == 31 ||
                           type == 32 || (type == 10 && r.bytes.size() == 53) || (type == 11 && r.bytes.size() > 5) ||
                           (type == 22 && r.bytes.size() > 5) || type == 38 || type == 42;
        if (!fixed) continue;
        SCOPED_TRACE(r.name);
        // Re-read through the same row's decoder: rebuild by type.
        bool ok = true;
        const ByteSpan s(shortBytes);
        // ok starts as true, so a type listed in fixed but given no case here fails the test
        // instead of passing unread.
        switch (type) {
            case 0: { PktPlayerState p; ok = decodePlayerState(s, p); break; }
            case 1: { PktBlockPlace p; ok = decodeBlockPlace(s, p); break; }
            case 2: { PktBlockBreak p; ok = decodeBlockBreak(s, p); break; }
            case 6: { PktTeleport p; ok = decodeTeleport(s, p); break; }
            case 9: { PktPlayerLeave p; ok = decodePlayerLeave(s, p); break; }
            case 10: { PktWorldSync p; ok = decodeWorldSync(s, p); break; }
            case 11: { PktNpcSnapshots p; ok = decodeNpcSnapshots(s, p); break; }
            case 12: { PktNpcDamage p; ok = decodeNpcDamage(s, p); break; }
            case 13: { PktPlayerDamage p; ok = decodePlayerDamage(s, p); break; }
            case 17: { PktEquipmentSync p; ok = decodeEquipmentSync(s, p); break; }
            case 18: { PktPlayerAction p; ok = decodePlayerAction(s, p); break; }
            case 19: { PktHologramSync p; ok = decodeHologram(s, p); break; }
            case 20: { PktTradeOffer p; ok = decodeTradeOffer(s, p); break; }
            case 21: { PktTradeResponse p; ok = decodeTradeResponse(s, p); break; }
            case 22: { PktBlob p; ok = decodeCircuitStatePkt(s, p); break; }
            case 23: { PktAchievement p; ok = decodeAchievement(s, p); break; }
            case 24: { PktFishingEvent p; ok = decodeFishingEventPkt(s, p); break; }
            case 25: { PktEmote p; ok = decodeEmote(s, p); break; }
            case 26: { PktProjectileSpawn p; ok = decodeProjectile(s, p); break; }
            case 27: { PktPlayerStats p; ok = decodePlayerStats(s, p); break; }
            case 30: { PktNpcSpawn p; ok = decodeNpcSpawn(s, p); break; }
            case 31: { PktNpcKilled p; ok = decodeNpcKilled(s, p); break; }
            case 32: { PktDayTime p; ok = decodeDayTimePkt(s, p); break; }
            case 38: { PktChunkData p; ok = decodeChunkData(s, p); break; }
            case 42: { PktPlaceRefused p; ok = decodePlaceRefused(s, p); break; }
        }
        EXPECT_FALSE(ok);
    }
}

// The seed is fixed, so a failing packet comes up again on the next run.
TEST(PacketCodec, WhatAnyReaderTakesWritesBackToTheSameRecord) {
    // Every catalogue packet, and bytes of it flipped, cut and lengthened:
    // a reader and its writer follow the same description.
    std::mt19937 rng(150);
    for (const Row& r : catalogue()) {
        SCOPED_TRACE(r.name);
        // Round 0 leaves the packet as it was written. After that i % 4 decides: 1 cuts it to any
        // length from nothing to whole, 2 adds up to 39 bytes of one value, and 0 and 3 keep the
        // length. All rounds but the first then overwrite one to three bytes.
        for (int i = 0; i < 400; ++i) {
            Bytes b = r.bytes;
            if (i % 4 == 1) b.resize(rng() % (b.size() + 1));
            if (i % 4 == 2) b.resize(b.size() + rng() % 40, static_cast<uint8_t>(rng()));
            // Byte 0 is spared so the type number stays and the damage reaches that type's reader.
            // Packets of one byte or none are left alone, which also keeps the modulo below from
            // dividing by zero. About a third of the writes put in a 0, the byte that ends a text,
            // so texts are often split or cut short.
            for (int f = i ? 1 + rng() % 3 : 0; f > 0 && b.size() > 1; --f)
                b[1 + rng() % (b.size() - 1)] = static_cast<uint8_t>(rng() % 3 ? rng() : 0);
            // Null means nothing broke; otherwise the string says what did, and it becomes the
            // failure message.
            const char* broken = packet_round_trip::firstBroken(ByteSpan(b));
            EXPECT_EQ(broken, nullptr) << broken;
            // One report per row is enough; the walk goes on with the next packet.
            if (broken) break;
        }
    }
}

// Both counts are fixed by the record, so a packet that names another number is refused even
// though its length is right.
TEST(PacketCodec, InventoryCountsAreThoseOfTheBagsTheyCarry) {
    Bytes b = encodeInventoryPkt({});
    PktInventory p;
    ASSERT_TRUE(decodeInventory(ByteSpan(b), p));
    // Byte 5 follows the type and the 4-byte id.
    b[5] = 10;  // the hotbar's 9
    EXPECT_FALSE(decodeInventory(ByteSpan(b), p));
    // Written anew so that the hotbar's count is right again and the bag's is the only wrong one.
    b = encodeInventoryPkt({});
    // The bag's count comes after the nine hotbar slots, at 6 + 36 = 42. One too few is refused
    // just as one too many was above.
    b[6 + 9 * 4] = 35;  // the bag's 36
    EXPECT_FALSE(decodeInventory(ByteSpan(b), p));
}
