/*
 * Tests how a world's spawn ledger is written next to the world file and read back. The scene
 * tests claim keys, save them to a temporary folder, sometimes overwrite the saved bytes, then
 * load them into a second world and compare the sorted keys and the standard error text. The two
 * plain tests call the encoder and decoder directly, with no file, to tell a damaged file from a
 * sound record whose content is unusable.
 */
#include <gtest/gtest.h>

#include "world/save_all.h"
#include "world/structures_file.h"
#include "world_file_helpers.h"

namespace {

StructureKey keyNo(int i) {
    // The x step of 16 makes keys distinct across the range used: i from 0 to 9999 gives x from
    // -80000 to 79984. Negative and positive coordinates both go through the encoding.
    return StructureKey{static_cast<uint16_t>(1 + i % 3), {i * 16 - 80000, i % 256, -i * 7}};
}

struct StructuresScene : ::testing::Test {
    TempDir dir;
    std::string path = dir.file("w.vxl");
    World world{WorldThreads::None};
    // Loads the file into a fresh world and returns what its ledger holds,
    // with standard error.
    std::pair<std::vector<StructureKey>, std::string> loadBack() {
        World back(WorldThreads::None);
        // A load that merged instead of replacing, or left the ledger alone when the file is
        // missing, would keep this key and make every expected count one too high.
        back.spawnLedger.claim(keyNo(999999));  // replaced by what the file holds
        // GoogleTest allows one stderr capture at a time, so each call must also end its own,
        // which GetCapturedStderr does below.
        testing::internal::CaptureStderr();
        back.loadStructures(path);
        return {back.spawnLedger.sortedKeys(), testing::internal::GetCapturedStderr()};
    }
};

}  // namespace

TEST_F(StructuresScene, TenThousandKeysRoundTrip) {
    for (int i = 0; i < 10000; ++i) world.spawnLedger.claim(keyNo(i));
    ASSERT_TRUE(world.saveStructures(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".structures.tmp"));
    auto [keys, err] = loadBack();
    EXPECT_EQ(keys, world.spawnLedger.sortedKeys());
    EXPECT_EQ(keys.size(), 10000u);
    EXPECT_EQ(err, "");
    // The same ledger always writes the same bytes.
    const std::string first = readFile(path + ".structures");
    ASSERT_TRUE(world.saveStructures(path));
    EXPECT_EQ(readFile(path + ".structures"), first);
}

TEST_F(StructuresScene, MissingFileIsAnEmptyLedger) {
    auto [keys, err] = loadBack();
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(err, "");
}

TEST_F(StructuresScene, DamageKeepsEveryWholeRecordAndSaysSoOnce) {
    for (int i = 0; i < 100; ++i) world.spawnLedger.claim(keyNo(i));
    ASSERT_TRUE(world.saveStructures(path));
    const std::string whole = readFile(path + ".structures");
    const std::vector<StructureKey> all = world.spawnLedger.sortedKeys();
    // Tag, length, key payload and four trailing bytes, 24 in all. With the 8-byte header, 100
    // keys make 2408 bytes.
    constexpr size_t RECORD = 2 + 4 + 14 + 4;
    ASSERT_EQ(whole.size(), 8 + 100 * RECORD);

    struct Case {
        const char* what;
        std::string bytes;
        size_t kept;        // the first `kept` keys survive (all of them when a middle one is hit)
        bool message;
    };
    // 8 + 960 + 11 = 979 bytes: records 0 to 39 are whole and the next one has only 11 of its 24
    // bytes.
    std::string cut = whole.substr(0, 8 + 40 * RECORD + 11);      // cut inside record 40
    std::string flipped = whole;
    // Offset 9 in the record lies past the 6 bytes of tag and length, so the length stays right
    // and the reader can still find record 8.
    flipped[8 + 7 * RECORD + 9] ^= 0x5A;                            // a byte of record 7's payload
    std::string header = whole;
    header[0] = 'X';
    std::string newer = whole;
    newer[4] = 2;                                                   // a version this game cannot read
    const Case cases[] = {
        {"cut in its middle", cut, 40, true},
        {"a flipped byte", flipped, 99, true},
        {"a foreign header", header, 0, true},
        {"a newer version", newer, 0, true},
        {"the header alone", whole.substr(0, 8), 0, false},
        {"three bytes", whole.substr(0, 3), 0, true},
        {"empty", std::string(), 0, true},
    };
    // The bare header is a valid file with no records and loads silently. A file of zero bytes
    // lacks even that and must be reported, unlike a file that does not exist.
    for (const Case& c : cases) {
        writeFile(path + ".structures", c.bytes);
        auto [keys, err] = loadBack();
        EXPECT_EQ(keys.size(), c.kept) << c.what;
        // The kept count also selects the extra checks, since 40 and 99 each occur in one case
        // only.
        if (c.kept == 40) {
            EXPECT_TRUE(std::equal(keys.begin(), keys.end(), all.begin())) << c.what;
        }
        if (c.kept == 99) {
            // Records are written in sorted key order, so record 7 holds all[7].
            EXPECT_EQ(std::count(keys.begin(), keys.end(), all[7]), 0) << c.what;
        }
        EXPECT_EQ(err.empty(), !c.message) << c.what << ": " << err;
        if (c.message) {
            // With start position 0, rfind matches only at the beginning, so this is a prefix
            // test.
            EXPECT_EQ(err.rfind("[World::loadStructures] ", 0), 0u) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

TEST(StructuresFile, UnknownTagsAreSkippedAndBadKeysDropped) {
    std::vector<StructuresFileRecord> recs = {
        {static_cast<uint16_t>(StructureRecordTag::LedgerKey), encodeLedgerKey(keyNo(1))},
        {77, "a record of a later kind"},
        {static_cast<uint16_t>(StructureRecordTag::LedgerKey), "short"},
        {static_cast<uint16_t>(StructureRecordTag::LedgerKey), encodeLedgerKey(keyNo(2))},
    };
    const StructuresDecoded d = decodeStructuresFile(encodeStructuresFile(recs));
    EXPECT_FALSE(d.badHeader || d.truncated);
    // Tag 77 and the 5-byte "short" are intact as records. Only ledgerKeysOf judges content: it
    // passes over the foreign tag uncounted and counts the short key as bad.
    EXPECT_EQ(d.damaged, 0);
    ASSERT_EQ(d.records.size(), 4u);
    EXPECT_EQ(d.records[1].payload, "a record of a later kind");
    int bad = 0;
    EXPECT_EQ(ledgerKeysOf(d, &bad), (std::vector<StructureKey>{keyNo(1), keyNo(2)}));
    EXPECT_EQ(bad, 1);
}

TEST(StructuresFile, LengthBeyondTheEndStopsWithoutReadingPastIt) {
    std::string bytes = encodeStructuresFile({{1, encodeLedgerKey(keyNo(1))}, {1, encodeLedgerKey(keyNo(2))}});
    // The second record claims four gigabytes.
    const size_t second = 8 + 24;
    // The length field follows the 2-byte tag, so bytes 34 to 37 become 0xFF. The first record,
    // ending at byte 32, must still come through.
    for (int i = 0; i < 4; ++i) bytes[second + 2 + i] = static_cast<char>(0xFF);
    const StructuresDecoded d = decodeStructuresFile(bytes);
    EXPECT_TRUE(d.truncated);
    ASSERT_EQ(d.records.size(), 1u);
}

TEST_F(StructuresScene, SaveEverythingWritesIt) {
    // The hooks are global, so ones set by another test would otherwise still be in place during
    // this save.
    g_saveHooks = SaveAllHooks{};
    world.spawnLedger.claim(keyNo(5));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(saveEverything(path, world, {0.0f, 100.0f, 0.0f}));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loadBack().first, (std::vector<StructureKey>{keyNo(5)}));
    // A save folder that cannot be written: false and a message, nothing thrown.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(world.saveStructures(dir.file("no/such/folder/w.vxl")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[World::saveStructures]"), std::string::npos);
}
