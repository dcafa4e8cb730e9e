// The NPC file: round trip, byte layout, the reader's verdicts on whole,
// old, damaged and hostile files, and the writer's failures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "npc/npc_manager.h"
#include "world/block_type.h"
#include "world/item_type.h"
#include "npc_file_fixture.h"
#include "world/persistence/temp_dir.h"

using namespace npcfix;
using FileStatus = NPCManager::NpcFileStatus;

namespace {

// Offsets inside a record whose strings and lists are empty and that has no
// shop, from the field widths: kind 1, position 12, yaw 4, tint 12, ...
constexpr size_t REC = 12;  // the first record follows the header
constexpr size_t CUSTOM_NAME = 29, NAME = 33, TIER = 38, HP = 39, MAX_HP = 43, STATUE = 56;
constexpr size_t QUEST_STATUS = 187, GENDER = 212, ROLE = 213, TRAIT = 370, MEMORIES = 371, IS_COMPANION = 375;
constexpr size_t POWERS = 392, MOOD = 420, GEM = 442, STAGE = 446;
constexpr size_t RANK = 37, SLOTS = 75;
constexpr size_t PLAIN_RECORD = 462;      // fields 1-31: 212 bytes, 32-58: 250 bytes
constexpr size_t SHOP_BYTES = 27 * 12 + 27 * 4;

NPC plain(MobKind kind) {
    NPC n;
    n.kind = kind;
    n.persistent = true;
    return n;
}

std::string fileOf(std::initializer_list<NPC> list, std::initializer_list<NPCManager::StoredCompanion> stored = {}) {
    NPCManager m;
    for (const NPC& n : list) EXPECT_NE(m.admit(n), NO_NPC);
    m.storedCompanions.assign(stored.begin(), stored.end());
    return m.npcFileBytes();
}

}  // namespace

TEST(NpcFileRoundTrip, EveryKeptFieldComesBackEqualAndTheRestAtDefaults) {
    NPCManager src;
    const NPC t = trader();
    const NpcId traderId = src.admit(t);
    NPC notKept = plain(MobKind::Sheep);
    notKept.persistent = false;
    const NpcId sheepId = src.admit(notKept);
    NPC wolf = plain(MobKind::Wolf);  // a downed companion that follows the trader
    wolf.customName = "Fang";
    wolf.isCompanion = true;
    wolf.owner = ownerFromNpc(traderId);
    wolf.downed = true;
    wolf.downedTimer = 3.0f;
    wolf.saddled = true;
    wolf.storage[2] = {9, 0, 5};
    src.admit(wolf);
    NPC stray = plain(MobKind::Dingo);  // its owner is not written
    stray.owner = ownerFromNpc(sheepId);
    src.admit(stray);
    NPCManager::StoredCompanion second;
    second.kind = MobKind::Goat;
    second.name = "Nib";
    second.hp = second.maxHp = 12.0f;
    second.storage[4] = {12, 0, 1};
    second.saddled = true;
    src.storedCompanions = {storedHorse(), second};

    TempDir dir;
    const std::string save = dir.file("w.vxl");
    ASSERT_TRUE(src.saveNPCs(save + ".npcs"));
    EXPECT_FALSE(std::filesystem::exists(save + ".npcs.tmp"));

    NPCManager dst;  // NPCs already present shift nothing
    dst.admit(plain(MobKind::Pig));
    dst.admit(plain(MobKind::Cat));
    ASSERT_TRUE(dst.loadNPCs(save));
    ASSERT_EQ(dst.npcs.size(), 5u);
    const NPC& tr = dst.npcs[2];
    expectFirstPartEqual(tr, t);
    expectSecondPartEqual(tr, t);
    EXPECT_EQ(tr.owner, 0);  // the player
    expectUnkeptAtDefaults(tr);

    const NPC& w = dst.npcs[3];
    EXPECT_EQ(w.customName, "Fang");
    EXPECT_TRUE(w.downed);
    EXPECT_EQ(w.downedTimer, 3.0f);
    EXPECT_EQ(w.owner, ownerFromNpc(tr.id));
    // A live companion keeps what it carried and loses its saddle.
    EXPECT_FALSE(w.saddled);
    EXPECT_EQ(w.storage[2].block, 9);
    EXPECT_EQ(w.storage[2].count, 5);
    EXPECT_EQ(dst.npcs[4].kind, MobKind::Dingo);
    EXPECT_EQ(dst.npcs[4].owner, OWNER_NONE);
    for (const NPC& n : dst.npcs) EXPECT_EQ(dst.find(n.id), &n);

    ASSERT_EQ(dst.storedCompanions.size(), 2u);
    expectStoredEqual(dst.storedCompanions[0], storedHorse());
    expectStoredEqual(dst.storedCompanions[1], second);  // stored ones keep storage and saddle
}

TEST(NpcFileLayout, HeaderRecordsShopsAndStrings) {
    // Nothing to keep: magic "VCPN", version 3, no NPC, no stored companion.
    NPCManager none;
    none.admit(plain(MobKind::Sheep));
    none.npcs[0].persistent = false;
    EXPECT_EQ(none.npcFileBytes(), std::string("VCPN") + le32(3) + le32(0) + le32(0));

    const std::string one = fileOf({plain(MobKind::Sheep)});
    EXPECT_EQ(one.size(), 12 + PLAIN_RECORD + 4);
    EXPECT_EQ(u32Of(one, 8), 1u);
    EXPECT_EQ(static_cast<uint8_t>(one[REC]), static_cast<uint8_t>(MobKind::Sheep));
    // An empty string is a zero length and nothing else.
    EXPECT_EQ(one.substr(REC + CUSTOM_NAME, 8), std::string(8, '\0'));

    NPC named = plain(MobKind::Sheep);
    named.customName = "Ann";
    const std::string n = fileOf({named});
    EXPECT_EQ(n.size(), one.size() + 3);
    EXPECT_EQ(n.substr(REC + CUSTOM_NAME, 7), le32(3) + "Ann");

    NPC shop = plain(MobKind::Human);
    shop.hasShop = true;
    shop.shop[26] = {0, 7, 999};
    shop.shopPrices[26] = 55;
    const std::string s = fileOf({shop});
    EXPECT_EQ(s.size(), one.size() + SHOP_BYTES);
    // The last slot and the last price close the shop block.
    const size_t shopAt = REC + 75 + 9 * 12;
    EXPECT_EQ(u32Of(s, shopAt + 26 * 12 + 4), 7u);
    EXPECT_EQ(u32Of(s, shopAt + 26 * 12 + 8), 999u);
    EXPECT_EQ(u32Of(s, shopAt + 27 * 12 + 26 * 4), 55u);

    // Only persistent NPCs are written, and the count says how many.
    NPC gone = plain(MobKind::Pig);
    gone.persistent = false;
    const std::string two = fileOf({plain(MobKind::Sheep), gone, plain(MobKind::Wolf)});
    EXPECT_EQ(u32Of(two, 8), 2u);
    EXPECT_EQ(two.size(), 12 + 2 * PLAIN_RECORD + 4);
}

TEST(NpcFileReader, RefusedFilesChangeNothing) {
    const std::string good = fileOf({plain(MobKind::Sheep)});
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string v0 = good, v4 = good;
    u32At(v0, 4, 0);
    u32At(v4, 4, 4);
    struct Row {
        const char* name;
        std::optional<std::string> bytes;  // none: no file at all
    } rows[] = {{"wrong magic", badMagic}, {"version 0", v0}, {"version 4", v4}, {"empty file", std::string()},
                {"half a header", good.substr(0, 6)}, {"missing file", std::nullopt}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir dir;
        const std::string save = dir.file("w.vxl");
        if (r.bytes) writeFile(save + ".npcs", *r.bytes);
        NPCManager m;
        m.admit(plain(MobKind::Pig));
        m.storedCompanions = {storedHorse()};
        EXPECT_FALSE(m.loadNPCs(save));
        EXPECT_EQ(m.npcs.size(), 1u);
        EXPECT_EQ(m.storedCompanions.size(), 1u);
    }
}

TEST(NpcFileReader, VersionsOneToThree) {
    const NPC t = trader();
    const std::string v3 = fileOf({t});
    const std::string record = v3.substr(12, v3.size() - 12 - 4);
    // What versions 2 and 3 add to the trader's record: 250 bytes plus its
    // two tags (7 + 11), three memories (14 + 12 + 12) and three powers.
    const size_t secondPart = 250 + 7 + 11 + 38 + 3;
    const std::string v1 = header(1, 1) + record.substr(0, record.size() - secondPart);
    const std::string v2 = header(2, 1) + record;

    {
        SCOPED_TRACE("version 1");
        NPCManager m;
        m.storedCompanions = {storedHorse()};
        ASSERT_EQ(loadBytes(m, v1), FileStatus::Loaded);
        ASSERT_EQ(m.npcs.size(), 1u);
        expectFirstPartEqual(m.npcs[0], t);
        const NPC d;
        EXPECT_EQ(m.npcs[0].coins, 200);
        EXPECT_EQ(m.npcs[0].role, d.role);
        EXPECT_EQ(m.npcs[0].groupTag, "");
        EXPECT_TRUE(m.npcs[0].memories.empty());
        EXPECT_FALSE(m.npcs[0].isCompanion);
        EXPECT_EQ(m.npcs[0].owner, OWNER_NONE);
        EXPECT_EQ(m.storedCompanions.size(), 1u);  // untouched
    }
    {
        SCOPED_TRACE("version 2");
        NPCManager m;
        m.storedCompanions = {storedHorse()};
        ASSERT_EQ(loadBytes(m, v2), FileStatus::Loaded);
        ASSERT_EQ(m.npcs.size(), 1u);
        expectFirstPartEqual(m.npcs[0], t);
        expectSecondPartEqual(m.npcs[0], t);
        EXPECT_EQ(m.storedCompanions.size(), 1u);
    }
    struct Row {
        const char* name;
        std::string bytes;
        FileStatus status;
        size_t stored;  // stored companions after, from one before
    } rows[] = {
        {"version 3, no stored companion", header(3, 0) + le32(0), FileStatus::Loaded, 0},
        {"version 3, header only", header(3, 0), FileStatus::Damaged, 1},
        {"version 1, header only", header(1, 0), FileStatus::Loaded, 1},
        {"version 2, header only", header(2, 0), FileStatus::Loaded, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        NPCManager m;
        m.storedCompanions = {storedHorse()};
        EXPECT_EQ(loadBytes(m, r.bytes), r.status);
        EXPECT_TRUE(m.npcs.empty());
        EXPECT_EQ(m.storedCompanions.size(), r.stored);
    }
}

TEST(NpcFileReader, FlagBytesAndLoadingTwice) {
    std::string b = fileOf({plain(MobKind::Sheep)});
    b[REC + STATUE] = 2;
    b[REC + IS_COMPANION] = 2;
    NPCManager m;
    ASSERT_EQ(loadBytes(m, b), FileStatus::Loaded);
    ASSERT_EQ(loadBytes(m, b), FileStatus::Loaded);
    ASSERT_EQ(m.npcs.size(), 2u);
    EXPECT_TRUE(m.npcs[0].statue);
    EXPECT_TRUE(m.npcs[0].isCompanion);
    EXPECT_NE(m.npcs[0].id, m.npcs[1].id);
}

// Every cut of a valid file: no crash or stray read (the sanitizer builds run
// this), nothing zero-filled, only the records that lie whole before the cut,
// and never "loaded".
TEST(NpcFileReader, EveryTruncationIsRefusedAndKeepsOnlyWholeRecords) {
    NPC talker = plain(MobKind::Human);
    talker.name = "Ida";
    talker.dialogueLines = {"one", "two"};
    talker.memories = {"a long day"};
    const NPC list[] = {trader(), talker, plain(MobKind::Crab)};
    NPCManager::StoredCompanion nib;
    nib.kind = MobKind::Goat;
    nib.name = "Nib";
    nib.hp = nib.maxHp = 12.0f;
    const std::string full = fileOf({list[0], list[1], list[2]}, {storedHorse(), nib});
    // Where each record ends: the header, then each record's own length.
    size_t ends[3];
    size_t at = 12;
    for (int i = 0; i < 3; ++i) {
        at += fileOf({list[i]}).size() - 16;
        ends[i] = at;
    }
    const size_t companionsAt = ends[2] + 4;
    const size_t firstCompanionEnd = companionsAt + fileOf({}, {storedHorse()}).size() - 16;
    ASSERT_EQ(full.size(), firstCompanionEnd + fileOf({}, {nib}).size() - 16);

    NPCManager::StoredCompanion old;
    old.kind = MobKind::Pig;
    old.name = "Old";
    for (size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        // Exactly the bytes kept, so a read past the cut is a read past the buffer.
        std::vector<uint8_t> bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        NPCManager m;
        m.storedCompanions = {old};
        EXPECT_NE(m.loadNPCBytes(bytes.data(), bytes.size()), FileStatus::Loaded);
        size_t whole = 0;
        while (whole < 3 && ends[whole] <= cut) ++whole;
        ASSERT_EQ(m.npcs.size(), cut < 12 ? 0 : whole);
        for (size_t i = 0; i < m.npcs.size(); ++i) {
            EXPECT_EQ(m.npcs[i].kind, list[i].kind);
            EXPECT_EQ(m.npcs[i].name, list[i].name);
            EXPECT_EQ(m.npcs[i].hp, list[i].hp);
        }
        if (cut < companionsAt) {
            ASSERT_EQ(m.storedCompanions.size(), 1u);
            EXPECT_EQ(m.storedCompanions[0].name, "Old");
        } else {
            ASSERT_EQ(m.storedCompanions.size(), cut >= firstCompanionEnd ? 1u : 0u);
            if (!m.storedCompanions.empty()) expectStoredEqual(m.storedCompanions[0], storedHorse());
        }
    }
}

TEST(NpcFileReader, HostileSizesNeitherCrashNorShiftLaterRecords) {
    const std::string two = fileOf({plain(MobKind::Sheep), plain(MobKind::Wolf)});
    struct Row {
        const char* name;
        std::string bytes;
        FileStatus status;
        std::vector<MobKind> kinds;  // of the NPCs loaded, in order
    };
    std::string hugeString = two, hugeCount = two, badKind = two;
    u32At(hugeString, REC + CUSTOM_NAME, 0xFFFFFFFFu);
    u32At(hugeCount, 8, 4000000000u);
    badKind[REC] = static_cast<char>(200);
    // A 4097-byte name that is really there: skipped whole, read as empty.
    const std::string longName = two.substr(0, REC + CUSTOM_NAME) + le32(4097) + std::string(4097, 'x') +
                                 two.substr(REC + CUSTOM_NAME + 4);
    // A dialogue count the file cannot hold.
    std::string manyLines = two;
    u32At(manyLines, REC + 71, 0x40000000u);
    const Row rows[] = {
        {"string length 0xFFFFFFFF", hugeString, FileStatus::Damaged, {}},
        {"NPC count of four billion", hugeCount, FileStatus::Damaged, {MobKind::Sheep, MobKind::Wolf}},
        {"kind 200", badKind, FileStatus::Loaded, {MobKind::Wolf}},
        {"string of 4097 bytes", longName, FileStatus::Loaded, {MobKind::Sheep, MobKind::Wolf}},
        {"a billion dialogue lines", manyLines, FileStatus::Damaged, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        NPCManager m;
        EXPECT_EQ(loadBytes(m, r.bytes), r.status);
        std::vector<MobKind> kinds;
        for (const NPC& n : m.npcs) kinds.push_back(n.kind);
        EXPECT_EQ(kinds, r.kinds);
        for (const NPC& n : m.npcs) EXPECT_EQ(n.customName, "");
    }
}

TEST(NpcFileReader, ValuesAreBroughtIntoRange) {
    auto patched = [](auto patch) {
        std::string b = fileOf({plain(MobKind::Sheep), plain(MobKind::Wolf)});
        patch(b);
        NPCManager m;
        EXPECT_EQ(loadBytes(m, b), FileStatus::Loaded);
        EXPECT_EQ(m.npcs.size(), 2u);
        EXPECT_EQ(m.npcs.size() > 1 ? m.npcs[1].kind : MobKind::Human, MobKind::Wolf);
        return m.npcs.empty() ? NPC() : m.npcs[0];
    };
    EXPECT_EQ(patched([](std::string& b) { b[REC + ROLE] = static_cast<char>(200); }).role, NPC_ROLE_MAX);
    EXPECT_EQ(patched([](std::string& b) { b[REC + TRAIT] = 50; }).trait, NPC_TRAIT_MAX);
    EXPECT_EQ(patched([](std::string& b) { b[REC + TIER] = 9; }).tier, 4);
    EXPECT_EQ(patched([](std::string& b) { b[REC + TIER] = 0; }).tier, 1);
    EXPECT_EQ(patched([](std::string& b) { b[REC + GENDER] = 5; }).gender, 0);
    EXPECT_EQ(patched([](std::string& b) { b[REC + QUEST_STATUS] = 9; }).quest.status, 0);
    EXPECT_EQ(patched([](std::string& b) { b[REC + MOOD] = 9; }).mood, 0);
    EXPECT_EQ(patched([](std::string& b) { u32At(b, REC + GEM, 200); }).gem, 0);
    EXPECT_EQ(patched([](std::string& b) { u32At(b, REC + GEM, 100); }).gem, 100);
    EXPECT_EQ(patched([](std::string& b) { u32At(b, REC + STAGE, 7); }).evolutionStage, 3);
    // A companion's level, written just before its powers, stops at the bound
    // every raise stops at; below zero reads as none.
    const struct {
        uint32_t written;
        int32_t level;
    } levels[] = {{7, 7}, {0, 0}, {50, MAX_COMPANION_LEVEL}, {51, MAX_COMPANION_LEVEL},
                  {0x7FFFFFFFu, MAX_COMPANION_LEVEL}, {0xFFFFFFFBu, 0}};
    for (const auto& c : levels)
        EXPECT_EQ(patched([&](std::string& b) { u32At(b, REC + POWERS - 4, c.written); }).companionLevel, c.level)
            << c.written;
    // The rank, and the blocks and items of the slots, against their tables.
    EXPECT_EQ(patched([](std::string& b) { b[REC + RANK] = static_cast<char>(200); }).rank, NPC_RANK_MAX);
    EXPECT_EQ(patched([](std::string& b) { b[REC + RANK] = 6; }).rank, 6);
    const struct {
        uint32_t block, item;
        ShopSlot want;
    } slots[] = {
        {B_STONE, 0, {B_STONE, 0, 5}},
        {0, IT_IRON_SWORD, {0, IT_IRON_SWORD, 5}},
        {60000, 0, {}},
        {0, IT_UNUSED_149, {}},
        {0, 250, {}},
        {BUILTIN_BLOCK_COUNT, 0, {}},
    };
    for (const auto& c : slots) {
        SCOPED_TRACE(c.block * 1000 + c.item);
        const NPC n = patched([&](std::string& b) {
            u32At(b, REC + SLOTS, c.block);
            u32At(b, REC + SLOTS + 4, c.item);
            u32At(b, REC + SLOTS + 8, 5);
        });
        EXPECT_EQ(n.inventory[0].block, c.want.block);
        EXPECT_EQ(n.inventory[0].item, c.want.item);
        EXPECT_EQ(n.inventory[0].count, c.want.count);
    }
    // Floats: not finite keeps the default (20 health); a maximum below 1 becomes 1.
    const NPC nan = patched([](std::string& b) {
        u32At(b, REC + HP, 0x7FC00000u);
        u32At(b, REC + MAX_HP, 0x7F800000u);
    });
    EXPECT_EQ(nan.hp, 20.0f);
    EXPECT_EQ(nan.maxHp, 20.0f);
    const NPC zero = patched([](std::string& b) {
        u32At(b, REC + HP, 0x40A00000u);  // 5
        u32At(b, REC + MAX_HP, 0);
    });
    EXPECT_EQ(zero.maxHp, 1.0f);
    EXPECT_EQ(zero.hp, 1.0f);
    // Powers: 0, 19 and the seventh good one are skipped.
    const NPC powers = patched([](std::string& b) {
        const std::string list = {0, 1, 19, 2, 3, 4, 5, 6, 7};
        b = b.substr(0, REC + POWERS) + le32(9) + list + b.substr(REC + POWERS + 4);
    });
    EXPECT_EQ(powers.powers, (std::vector<PetPower>{1, 2, 3, 4, 5, 6}));
    // Twenty-five memories: the newest twenty stay, oldest first.
    const NPC memories = patched([](std::string& b) {
        std::string list = le32(25);
        for (int i = 0; i < 25; ++i) list += le32(i < 10 ? 2 : 3) + "m" + std::to_string(i);
        b = b.substr(0, REC + MEMORIES) + list + b.substr(REC + MEMORIES + 4);
    });
    ASSERT_EQ(memories.memories.size(), 20u);
    EXPECT_EQ(memories.memories.front(), "m5");
    EXPECT_EQ(memories.memories.back(), "m24");
}

TEST(NpcFileReader, StoredCompanionWithSevenPowersKeepsSixAndTheNextStillReads) {
    NPCManager::StoredCompanion a, b;
    a.kind = MobKind::Cat;
    a.powers = {1, 2, 3, 4, 5, 6};
    b.kind = MobKind::Wolf;
    b.name = "Rex";
    b.level = 9;
    a.maxHp = b.maxHp = b.hp = 15.0f;
    std::string f = fileOf({}, {a, b});
    // Header 12, count 4, then the first record: power count at 46.
    const size_t count = 16 + 46;
    ASSERT_EQ(u32Of(f, count), 6u);
    f = f.substr(0, count) + le32(7) + f.substr(count + 4, 6) + std::string(1, 7) + f.substr(count + 10);
    std::string badKind = fileOf({}, {a, b});
    badKind[16] = static_cast<char>(200);
    NPCManager m, k;
    EXPECT_EQ(loadBytes(m, f), FileStatus::Loaded);
    ASSERT_EQ(m.storedCompanions.size(), 2u);
    EXPECT_EQ(m.storedCompanions[0].powers, a.powers);
    expectStoredEqual(m.storedCompanions[1], b);
    EXPECT_EQ(loadBytes(k, badKind), FileStatus::Loaded);
    ASSERT_EQ(k.storedCompanions.size(), 1u);
    expectStoredEqual(k.storedCompanions[0], b);
}

TEST(NpcFileReader, AStoredCompanionsLevelIsBroughtIntoRange) {
    NPCManager::StoredCompanion a;
    a.kind = MobKind::Cat;
    a.maxHp = a.hp = 15.0f;
    // Header 12, count 4, then the record: its level just before the power
    // count at 46.
    const size_t level = 16 + 42;
    for (const auto& [written, want] : {std::pair<uint32_t, int32_t>{12, 12}, {0x7FFFFFFFu, MAX_COMPANION_LEVEL},
                                        {0x80000000u, 0}}) {
        a.companionLevel = 12;
        std::string f = fileOf({}, {a});
        ASSERT_EQ(u32Of(f, level), 12u);
        u32At(f, level, written);
        NPCManager m;
        EXPECT_EQ(loadBytes(m, f), FileStatus::Loaded);
        ASSERT_EQ(m.storedCompanions.size(), 1u);
        EXPECT_EQ(m.storedCompanions[0].companionLevel, want) << written;
    }
}

TEST(NpcFileWriter, LongStringsAreCutOnACharacterBoundaryAndShiftNothing) {
    std::string euros;
    for (int i = 0; i < 1666; ++i) euros += "\xE2\x82\xAC";  // three bytes each
    NPC talker = plain(MobKind::Human);
    talker.memories = {euros + "ab"};                  // 5000 bytes
    talker.dialogueLines = {std::string(4096, 'y'), std::string(4097, 'z')};
    NPC after = trader();
    NPCManager src;
    src.admit(talker);
    src.admit(after);
    src.storedCompanions = {storedHorse()};
    NPCManager m;
    ASSERT_EQ(loadBytes(m, src.npcFileBytes()), FileStatus::Loaded);
    ASSERT_EQ(m.npcs.size(), 2u);
    // 4096 / 3 = 1365 whole characters: 4095 bytes.
    EXPECT_EQ(m.npcs[0].memories, std::vector<std::string>{euros.substr(0, 4095)});
    EXPECT_EQ(m.npcs[0].dialogueLines,
              (std::vector<std::string>{std::string(4096, 'y'), std::string(4096, 'z')}));
    expectFirstPartEqual(m.npcs[1], after);
    expectSecondPartEqual(m.npcs[1], after);
    ASSERT_EQ(m.storedCompanions.size(), 1u);
    expectStoredEqual(m.storedCompanions[0], storedHorse());
}

TEST(NpcFileWriter, ADirectoryInTheWayFailsAndKeepsTheOldFile) {
    TempDir dir;
    const std::string file = dir.file("w.vxl.npcs");
    NPCManager first;
    first.admit(plain(MobKind::Sheep));
    ASSERT_TRUE(first.saveNPCs(file));
    const std::string before = readFile(file);
    std::filesystem::create_directory(file + ".tmp");
    NPCManager second;
    second.admit(plain(MobKind::Wolf));
    second.admit(plain(MobKind::Crab));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(second.saveNPCs(file));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(file), std::string::npos);
    EXPECT_EQ(readFile(file), before);
}

// A list that came in longer than twenty (an old file) shrinks at the next line.
TEST(NpcMemories, AddingToAnOverlongListKeepsTheNewestTwenty) {
    NPC n;
    for (int i = 0; i < 25; ++i) n.memories.push_back("m" + std::to_string(i));
    n.addMemory("new");
    ASSERT_EQ(n.memories.size(), 20u);
    EXPECT_EQ(n.memories.front(), "m6");  // 26 lines, the oldest six dropped
    EXPECT_EQ(n.memories.back(), "new");
}

// An NPC with a home keeps the flag beside its home position; a file written
// before the flag was kept loads with every flag clear.
TEST(NpcFileRoundTrip, TheHomeFlagComesBack) {
    NPC housed = plain(MobKind::Human);
    housed.hasHome = true;
    housed.home = glm::vec3(10.0f, 64.0f, -3.0f);
    NPC roaming = plain(MobKind::Human);
    roaming.home = glm::vec3(1.0f, 2.0f, 3.0f);
    NPC gone = plain(MobKind::Pig);
    gone.persistent = false;
    gone.hasHome = true;
    const std::string bytes = fileOf({roaming, gone, housed});
    NPCManager m;
    ASSERT_EQ(loadBytes(m, bytes), FileStatus::Loaded);
    ASSERT_EQ(m.npcs.size(), 2u);
    EXPECT_FALSE(m.npcs[0].hasHome);
    EXPECT_TRUE(m.npcs[1].hasHome);
    EXPECT_EQ(m.npcs[1].home, housed.home);

    // Without a home the file is as it always was.
    EXPECT_EQ(fileOf({roaming}).size(), 12 + PLAIN_RECORD + 4);
    const std::string old = bytes.substr(0, bytes.size() - 8 - 2);
    NPCManager before;
    ASSERT_EQ(loadBytes(before, old), FileStatus::Loaded);
    ASSERT_EQ(before.npcs.size(), 2u);
    EXPECT_FALSE(before.npcs[1].hasHome);
    EXPECT_EQ(before.npcs[1].home, housed.home);
}

// A live companion's storage comes back with it, with and without home flags
// before it; a file without storage loads with empty storage, and a storage
// block whose count does not match the records is ignored.
TEST(NpcFileRoundTrip, CompanionStorageComesBack) {
    NPC wolf = plain(MobKind::Wolf);
    wolf.isCompanion = true;
    wolf.owner = 0;
    wolf.storage[3] = {0, static_cast<uint8_t>(IT_NPC_WAND), 2};
    wolf.storage[9] = {static_cast<uint16_t>(B_WOOD), 0, 40};
    NPC housed = plain(MobKind::Human);
    housed.hasHome = true;
    for (const bool homes : {false, true}) {
        const std::string bytes = homes ? fileOf({housed, wolf}) : fileOf({wolf});
        NPCManager m;
        ASSERT_EQ(loadBytes(m, bytes), FileStatus::Loaded) << homes;
        const NPC& back = m.npcs[m.npcs.size() - 1];
        EXPECT_EQ(back.storage[3].item, IT_NPC_WAND);
        EXPECT_EQ(back.storage[3].count, 2);
        EXPECT_EQ(back.storage[9].block, B_WOOD);
        EXPECT_EQ(back.storage[9].count, 40);
        EXPECT_TRUE(back.storage[0].empty());
        if (homes) EXPECT_TRUE(m.npcs[0].hasHome);
        // Cut before the storage block: the records load, the storage is empty.
        NPCManager cut;
        ASSERT_EQ(loadBytes(cut, bytes.substr(0, bytes.size() - 8 - (homes ? 2 : 1) * 10 * 12)), FileStatus::Loaded);
        EXPECT_TRUE(cut.npcs[cut.npcs.size() - 1].storage[3].empty());
    }
    // Nothing stored: the file is as it always was.
    EXPECT_EQ(fileOf({plain(MobKind::Wolf)}).size(), 12 + PLAIN_RECORD + 4);
}

// A companion stored on a disk stays on its disk after a reload, with or
// without the home and storage blocks before its flags; a file written
// before the flags were kept (or cut before them) loads every companion
// active, as it always did.
TEST(NpcFileRoundTrip, TheOnDiskFlagComesBack) {
    NPC stored = plain(MobKind::Cat);
    stored.isCompanion = true;
    stored.owner = 0;
    stored.onDisk = true;
    NPC active = plain(MobKind::Wolf);
    active.isCompanion = true;
    active.owner = 0;
    NPC housed = plain(MobKind::Human);
    housed.hasHome = true;
    NPC carrying = active;
    carrying.storage[1] = {static_cast<uint16_t>(B_WOOD), 0, 3};
    struct Case {
        const char* what;
        std::initializer_list<NPC> npcs;
    };
    const Case cases[] = {
        {"flags alone", {active, stored}},
        {"after the home flags", {housed, stored, active}},
        {"after the storage", {carrying, stored}},
        {"after both", {housed, carrying, stored}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = fileOf(c.npcs);
        NPCManager m;
        ASSERT_EQ(loadBytes(m, bytes), FileStatus::Loaded);
        ASSERT_EQ(m.npcs.size(), c.npcs.size());
        size_t i = 0;
        for (const NPC& n : c.npcs) EXPECT_EQ(m.npcs[i++].onDisk, n.onDisk) << i;
        // Saved again, the same bytes: nothing else moved.
        EXPECT_EQ(m.npcFileBytes(), bytes);
        // Cut before the flags: every record loads, none on a disk.
        NPCManager old;
        ASSERT_EQ(loadBytes(old, bytes.substr(0, bytes.size() - 8 - c.npcs.size())), FileStatus::Loaded);
        for (const NPC& n : old.npcs) EXPECT_FALSE(n.onDisk);
    }
    // Nobody on a disk: the file is as it always was.
    EXPECT_EQ(fileOf({active}).size(), 12 + PLAIN_RECORD + 4);
}

// Each NPC's temper comes back: a companion of a fierce kind that the
// player made gentle stays gentle, a world boss stays hostile, and a
// provoked or calmed NPC keeps the time it has left. A file without the
// block (older, or nothing to keep) loads every NPC neutral, as it did.
TEST(NpcFileRoundTrip, TheTemperComesBack) {
    NPC pet = plain(MobKind::Wolf);
    pet.isCompanion = true;
    pet.owner = 0;
    pet.customName = "My Wolf";
    pet.disposition = Neutral;
    NPC boss = plain(MobKind::Kraken);
    boss.disposition = Hostile;
    NPC struck = plain(MobKind::Human);
    struck.disposition = Hostile;
    struck.provokedTimer = 12.5f;
    NPC calmed = plain(MobKind::Bear);
    calmed.disposition = Neutral;
    calmed.calmTimer = 4.0f;
    const std::string bytes = fileOf({pet, boss, struck, calmed});
    NPCManager m;
    ASSERT_EQ(loadBytes(m, bytes), FileStatus::Loaded);
    ASSERT_EQ(m.npcs.size(), 4u);
    EXPECT_EQ(m.npcs[0].disposition, Neutral);
    EXPECT_TRUE(m.npcs[0].isCompanion);
    EXPECT_EQ(m.npcs[0].owner, 0);
    EXPECT_EQ(m.npcs[1].disposition, Hostile);
    EXPECT_EQ(m.npcs[2].disposition, Hostile);
    EXPECT_FLOAT_EQ(m.npcs[2].provokedTimer, 12.5f);
    EXPECT_FLOAT_EQ(m.npcs[3].calmTimer, 4.0f);

    // The block is the file's tail: tag, count, 9 bytes a record.
    const size_t block = 8 + 4 * 9;
    EXPECT_EQ(u32Of(bytes, bytes.size() - block), 0x504D4554u);
    NPCManager old;
    ASSERT_EQ(loadBytes(old, bytes.substr(0, bytes.size() - block)), FileStatus::Loaded);
    ASSERT_EQ(old.npcs.size(), 4u);
    for (const NPC& n : old.npcs) EXPECT_EQ(n.disposition, Neutral);

    // Out-of-range values: an unknown temper is neutral, a timer bounded.
    std::string bad = bytes;
    bad[bytes.size() - block + 8] = static_cast<char>(7);
    u32At(bad, bytes.size() - block + 8 + 9 * 2 + 1, 0x7F800000u);  // the struck one's timer: infinity
    NPCManager odd;
    ASSERT_EQ(loadBytes(odd, bad), FileStatus::Loaded);
    EXPECT_EQ(odd.npcs[0].disposition, Neutral);
    EXPECT_EQ(odd.npcs[2].provokedTimer, 0.0f);

    // Nobody with a temper to keep: the file is as it always was.
    EXPECT_EQ(fileOf({plain(MobKind::Wolf)}).size(), 12 + PLAIN_RECORD + 4);
}
