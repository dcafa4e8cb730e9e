// The bytes every packet type puts on the wire, written down once from the
// encoders: a build whose bytes differ from these cannot play with one that
// writes them. Chat's fields and the hello's protocol number came with
// protocol 2 (the number two builds compare at the door).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "net/packets.h"

namespace {

// Writes two lower-case digits a byte with nothing between them, the form the expected strings
// below are typed in. An empty packet gives an empty string.
std::string hex(const Bytes& b) {
    std::string s;
    // Two digits and the closing zero: a uint8_t goes no higher than ff, so snprintf has room for
    // the whole byte.
    char d[3];
    for (uint8_t c : b) {
        std::snprintf(d, sizeof d, "%02x", c);
        s += d;
    }
    return s;
}

// Some encoders return a fixed-size array instead of Bytes. Copying it lets both kinds share the
// Golden rows; the length N comes from the array's type, so the full array is compared, padding
// included.
template <size_t N>
Bytes bytes(const std::array<uint8_t, N>& a) {
    return Bytes(a.begin(), a.end());
}

// One packet as encoded now beside the hex it must equal. The two pointers refer to string
// literals, so a row can be copied freely.
struct Golden {
    const char* name;
    Bytes bytes;
    const char* hex;
};

// Builds the larger packets field by field, then encodes one row per case. Neighbouring fields
// mostly hold different values, so swapping two of them, changing a width or turning the byte
// order round alters the hex.
std::vector<Golden> golden() {
    // The first two numbers show the integer layout: 9 becomes 09000000 and -123456, which is
    // fffe1dc0 in two's complement, becomes c01dfeff.
    PktWorldSync ws{9, -123456, 0.5f, 1.5f, 62, -10.5f, 83.0f, 0.5f, 1, 2, 3, 4, 5, {1, 2, 3}};
    PktTradeOffer offer;
    offer.from = 0xFFFFFFFFu;
    offer.to = 7;
    // Slots are four bytes, item then count, both 16 bits: 50003 is c353 and 64 is 0040, giving
    // 53c34000. This first slot follows the two ids, and theirs[7] ends as 0c000100 right before
    // the state byte 04, so the pair pins where the slot block begins and ends.
    offer.mine[0] = {50003, 64};
    offer.theirs[7] = {12, 1};
    offer.state = 4;
    PktProjectileSpawn shot{3, -1, 2, 3, 0.5f, 0, 20, 2, 6, 0.5f};
    std::array<uint8_t, 32> proof{};
    // The bytes differ from one another, so a shifted or reordered proof shows. The largest is 31
    // * 7 = 217, or d9, which still fits a byte.
    for (size_t i = 0; i < proof.size(); ++i) proof[i] = static_cast<uint8_t>(i * 7);
    ArmorLook look;
    // The first and last pieces are filled and the three between stay zero. The row then reads
    // 01e5bf19, twelve zero bytes, 01000009 and the wings byte, which proves that unworn pieces
    // still take their four bytes.
    look.worn[0] = 1;
    look.rgb[0][0] = 229;
    look.rgb[0][1] = 191;
    look.rgb[0][2] = 25;
    look.worn[4] = 1;
    look.rgb[4][2] = 9;
    look.wings = 1;
    ItemStack hotbar[9];
    ItemStack bag[36];
    hotbar[0].block = B_STONE;
    // The count travels in 16 bits: 70000 is 11170 in hex, the low half 1170 is kept, and the row
    // shows 7011. The stats row with 70000 ends the same way.
    hotbar[0].count = 70000;
    hotbar[8].item = IT_NONE;
    // The last bag slot closes the packet as c8000300: item 200 in the first byte, the count 3 in
    // the last two. Lost or added slots would move it.
    bag[35].count = 3;
    bag[35].item = static_cast<ItemType>(200);
    // Rows start with the type byte, and wider numbers follow low byte first: the edit at {-1,
    // 300, 5} with 0x1234 reads 01, ffffffff, 2c010000, 05000000, 3412. Types 8 and 28 have two
    // layouts apiece. Where one type has two encoders, both are pinned, because the receiver can't
    // tell which one wrote the bytes. Some rows fix what happens to oversized input: weather 259
    // is sent as 03, and a 40-letter hologram text is cut so that a zero still ends its field. The
    // game event is the exception among texts: its inner zero is kept and no closing zero is
    // added.
    return {
        {"0 state", encodePlayerState({0xFFFFFFFFu, -5.5f, 70, -1e6f, 359, -89}),
         "00ffffffff0000b0c000008c42002474c90080b3430000b2c2"},
        {"1 place", encodeBlockPlacePkt({-1, -64, -2147483647, 65535, {}}), "01ffffffffc0ffffff01000080ffff"},
        {"1 place + wallet", encodeBlockPlacePkt({1, 2, 3, 40, "dm1wallet"}),
         "010100000002000000030000002800646d3177616c6c657400"},
        {"1 place, edit road", bytes(encodeBlockPlace({-1, 300, 5}, 0x1234)), "01ffffffff2c010000050000003412"},
        {"2 break", encodeBlockBreakPkt({-7, 0, 7}), "02f9ffffff0000000007000000"},
        {"2 break, edit road", bytes(encodeBlockBreak({-7, 0, 7})), "02f9ffffff0000000007000000"},
        {"4 chat", encodeChat({2, "Ann", "Bob", "hi"}), "0402416e6e00426f6200686900"},
        {"5 kick", encodeTextPkt(5, "bye"), "0562796500"},
        {"6 teleport", encodeTeleport({-1, 2, -3}), "06000080bf00000040000040c0"},
        {"7 role", encodeRoleChange({5}), "0705"},
        {"8 hello", encodeHello({"Ann", {}}), "08416e6e000200"},
        {"8 hello + proof", encodeHello({"Ann", proof}),
         "08416e6e0000070e151c232a31383f464d545b626970777e858c939aa1a8afb6bdc4cbd2d90200"},
        {"8 announcement", encodePlayerJoin({0xFFFFFFFEu, "Bob"}), "08feffffff426f6200"},
        {"9 leave", encodePlayerLeave({0x01020304u}), "0904030201"},
        {"10 sync + head", encodeWorldSyncPkt(ws),
         "0a09000000c01dfeff0000003f0000c03f3e000000000028c10000a6420000003f0000803f0000004000004040000080"
         "400000a040010203"},
        {"11 snapshots",
         encodeNpcSnapshotsPkt({{{0xFFFFFFFFu, -1, 2, -3, 90, 20, 4, 2, 1}, {5, 0, 0, 0, 0, 0, 0, 0, 0}}}),
         "0b02000000ffffffff000080bf00000040000040c00000b4420000a0410402010005000000000000000000000000000000"
         "000000000000000000000000"},
        {"11 none", encodeNpcSnapshotsPkt({}), "0b00000000"},
        {"12 npc damage", encodeNpcDamage({0xFFFFFFFFu, 2.5f, 0}), "0cffffffff0000204000000000"},
        {"13 player damage", encodePlayerDamage({4, 0.25f, 0xFFFFFFFFu}), "0d040000000000803effffffff"},
        {"14 command", encodeCircuitCommand({"ls", {}}), "0e6c7300"},
        {"14 command + computer", encodeCircuitCommand({"x", std::array<int32_t, 3>{-1, 64, -300}}),
         "0e7800ffffffff40000000d4feffff"},
        {"15 weather", encodeWeatherPkt({3}), "0f03"},
        {"15 weather, surroundings", bytes(encodeWeather(259)), "0f03"},
        {"16 season", encodeSeasonPkt({2, -5}), "1002fbff"},
        {"16 season, surroundings", bytes(encodeSeason(1, 200)), "1001c800"},
        {"17 equipment", encodeEquipmentSync({3, {{{1, 229, 191, 25}, {}, {}, {}, {1, 1, 2, 3}}}, 1}),
         "110300000001e5bf190000000000000000000000000101020301"},
        {"17 equipment, worn", bytes(encodeEquipment(0x01020304u, look)),
         "110403020101e5bf190000000000000000000000000100000901"},
        {"18 action", encodePlayerAction({1, 0xFFFFFFFFu, ACTION_CAUGHT}), "1201000000ffffffff02"},
        {"19 hologram", encodeHologram({-1, 2, 3, "hello"}),
         "13000080bf000000400000404068656c6c6f000000000000000000000000000000000000000000000000000000"},
        {"19 hologram, 40 bytes", bytes(encodeHologramSync(1, 2, 3, std::string(40, 'h'))),
         "130000803f00000040000040406868686868686868686868686868686868686868686868686868686868686800"},
        {"20 trade", encodeTradeOffer(offer),
         "14ffffffff0700000053c340000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000c00010004"},
        {"21 trade response", encodeTradeResponse({0xFFFFFFFFu, 1}), "15ffffffff01"},
        {"22 circuit state", encodeCircuitStatePkt({{1, 2, 0, 4}}), "160400000001020004"},
        {"22 circuit state, surroundings", encodeCircuitState({9, 8}), "16020000000908"},
        {"23 achievement", encodeAchievement({2, 17}), "170200000011"},
        {"24 fishing", encodeFishingEventPkt({2, FISH_ESCAPED, -1, 60, 1}), "180200000003000080bf000070420000803f"},
        {"24 fishing, rod", bytes(encodeFishingEvent(0x01020304, FISH_CAUGHT, 1.0f, -2.0f, 3.5f)),
         "1804030201020000803f000000c000006040"},
        {"25 emote", encodeEmote({2, 7}), "190200000007"},
        {"26 projectile", encodeProjectile(shot),
         "1a03000000000080bf00000040000040400000003f000000000000a041020000c0400000003f"},
        {"26 projectile, shot", bytes(encodeProjectileSpawn(shot)),
         "1a03000000000080bf00000040000040400000003f000000000000a041020000c0400000003f"},
        {"27 stats", encodePlayerStats({2, 50, 100, 3, 10, 65535}), "1b02000000000048420000c8420000404000002041ffff"},
        {"27 stats, player", bytes(encodeStats(2, StatsPacketValues{12.5f, 20.0f, 3.0f, 10.0f, 70000})),
         "1b02000000000048410000a04100004040000020417011"},
        {"28 relay", encodeRelay({2, {9, 1, 0, 2, 0}}), "1c020000000901000200"},
        {"28 inventory", bytes(encodeInventory(0x01020304u, hotbar, bag)),
         "1c0403020109000070110000000000000000000000000000000000000000000000000000000000000000240000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000c8000300"},
        {"29 game event", encodeGameEvent(std::string("a\0b", 3)), "1d610062"},
        {"30 npc spawn", encodeNpcSpawn({0xFFFFFFFFu, 3, -1, 2, -3, 0.1f, 0.2f, 0.3f, 77, 1}),
         "1effffffff03000080bf00000040000040c0cdcccc3dcdcc4c3e9a99993e4d00000001"},
        {"31 npc killed", encodeNpcKilled({0xFFFFFFFFu}), "1fffffffff"},
        {"32 day time", encodeDayTimePkt({0.25f}), "200000803e"},
        {"32 day time, sky", bytes(encodeDayTime(0.75f)), "200000403f"},
        {"33 mod list", encodeNameList(33, {{"alpha", "beta"}}), "21616c7068610a6265746100"},
        {"34 client mods", encodeNameList(34, {}), "2200"},
        {"35 quest", encodeQuestSync({4, 1, 2, "Mira", {1, 65535}}), "23040000000102024d697261000100ffff"},
        {"36 submit", encodeLeaderboardSubmitPkt({1, 12.5f, "Ann", "x"}), "240100004841416e6e007800"},
        {"36 submit, rod", encodeLeaderboardSubmit(0, 42.0f, "Amy", "Tuna"), "240000002842416d790054756e6100"},
        {"37 board", encodeLeaderboardData({{1, 2, 3}}), "25010203"},
        {"38 chunk", encodeChunkData({-1, -2147483647 - 1, {9, 8, 7}}), "26ffffffff0000008003000000090807"},
        {"39 protection", encodeProtectionCopy({"g", "", "c1\nc2"}), "2767000063310a633200"},
        {"40 host command", encodeHostCommand("/list"), "282f6c69737400"},
        {"41 host reply", encodeTextPkt(41, "ok"), "296f6b00"},
        {"42 placement refused", encodePlaceRefused({-1, 300, 5, 0x1234}), "2affffffff2c010000050000003412"},
    };
}

}  // namespace

TEST(PacketGolden, EveryTypeWritesTheBytesOlderBuildsRead) {
    for (const Golden& g : golden()) {
        // The trace adds the row's name to a failure; without it the loop would report two hex
        // strings and not say which packet they belong to.
        SCOPED_TRACE(g.name);
        // EXPECT lets the loop go on, so one run lists the packets that changed. hex returns a
        // std::string, so this compares text and not pointers.
        EXPECT_EQ(hex(g.bytes), g.hex);
    }
}
