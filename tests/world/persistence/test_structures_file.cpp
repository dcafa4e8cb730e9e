/*
 * Checks the .structures file kept beside a world, which holds the spawn ledger's keys and the
 * dungeon records. The fixture's tests go through World: they claim keys or register records,
 * save, and load into another world, often after damaging the bytes in between. The StructuresFile
 * tests call the encoder and decoder directly, to tell faults in the framing of records from
 * faults in their payloads. Throughout, a bad record costs itself and not its whole neighbours,
 * and loading replaces what the world held before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "world/dungeon_records_file.h"
#include "world/save_all.h"
#include "world/structures_file.h"
#include "world_file_helpers.h"

namespace {

// Distinct numbers give distinct keys, since the x coordinate grows by 16 each time. keyNo(5) has
// first field 3 and position {-79920, 5, -35}, so negative coordinates are covered as well.
StructureKey keyNo(int i) {
    return StructureKey{static_cast<uint16_t>(1 + i % 3), {i * 16 - 80000, i % 256, -i * 7}};
}

struct StructuresScene : ::testing::Test {
    TempDir dir;
    // Built from dir, so it must stay declared after it.
    std::string path = dir.file("w.vxl");
    World world{WorldThreads::None};
    // Loads the file into a fresh world and returns what its ledger holds,
    // with standard error.
    std::pair<std::vector<StructureKey>, std::string> loadBack() {
        World back(WorldThreads::None);
        back.spawnLedger.claim(keyNo(999999));  // replaced by what the file holds
        // Started after the claim, so the text returned comes from loading alone.
        testing::internal::CaptureStderr();
        back.loadStructures(path);
        return {back.spawnLedger.sortedKeys(), testing::internal::GetCapturedStderr()};
    }
};

}  // namespace

TEST_F(StructuresScene, TenThousandKeysRoundTrip) {
    for (int i = 0; i < 10000; ++i) world.spawnLedger.claim(keyNo(i));
    ASSERT_TRUE(world.saveStructures(path));
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".structures.tmp"));
    auto [keys, err] = loadBack();
    // Both sides come sorted, so the order of claiming does not matter.
    EXPECT_EQ(keys, world.spawnLedger.sortedKeys());
    EXPECT_EQ(keys.size(), 10000u);
    EXPECT_EQ(err, "");
    // The same ledger always writes the same bytes.
    const std::string first = readFile(path + ".structures");
    ASSERT_TRUE(world.saveStructures(path));
    EXPECT_EQ(readFile(path + ".structures"), first);
}

TEST_F(StructuresScene, MissingFileIsAnEmptyLedger) {
    // The key loadBack plants beforehand must be gone too: a missing file still empties the
    // ledger, and silently.
    auto [keys, err] = loadBack();
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(err, "");
}

TEST_F(StructuresScene, DamageKeepsEveryWholeRecordAndSaysSoOnce) {
    for (int i = 0; i < 100; ++i) world.spawnLedger.claim(keyNo(i));
    ASSERT_TRUE(world.saveStructures(path));
    const std::string whole = readFile(path + ".structures");
    const std::vector<StructureKey> all = world.spawnLedger.sortedKeys();
    // One ledger record is 24 bytes: a 2-byte tag, a 4-byte length, the 14-byte key and 4 closing
    // bytes. With the 8-byte header, 100 keys make 2408 bytes.
    constexpr size_t RECORD = 2 + 4 + 14 + 4;
    ASSERT_EQ(whole.size(), 8 + 100 * RECORD);

    struct Case {
        const char* what;
        std::string bytes;
        size_t kept;        // the first `kept` keys survive (all of them when a middle one is hit)
        bool message;
    };
    // Keeps 979 bytes: the header, records 0 to 39 whole, and 11 bytes of the next.
    std::string cut = whole.substr(0, 8 + 40 * RECORD + 11);      // cut inside record 40
    std::string flipped = whole;
    // Offset 9 lies past the tag and length, so the record's framing stays readable and the 92
    // records after it can still be found.
    flipped[8 + 7 * RECORD + 9] ^= 0x5A;                            // a byte of record 7's payload
    std::string header = whole;
    header[0] = 'X';
    std::string newer = whole;
    newer[4] = 2;                                                   // a version this game cannot read
    // A bare header is a valid empty ledger and loads without a word. A file of no bytes is not
    // the same as a missing one: it gets a message.
    const Case cases[] = {
        {"cut in its middle", cut, 40, true},
        {"a flipped byte", flipped, 99, true},
        {"a foreign header", header, 0, true},
        {"a newer version", newer, 0, true},
        {"the header alone", whole.substr(0, 8), 0, false},
        {"three bytes", whole.substr(0, 3), 0, true},
        {"empty", std::string(), 0, true},
    };
    for (const Case& c : cases) {
        writeFile(path + ".structures", c.bytes);
        auto [keys, err] = loadBack();
        EXPECT_EQ(keys.size(), c.kept) << c.what;
        // Records are written in sorted key order, so the survivors must equal the start of the
        // sorted list.
        if (c.kept == 40) {
            EXPECT_TRUE(std::equal(keys.begin(), keys.end(), all.begin())) << c.what;
        }
        if (c.kept == 99) {
            // By the same order, record 7 holds all[7], the one key that must be lost.
            EXPECT_EQ(std::count(keys.begin(), keys.end(), all[7]), 0) << c.what;
        }
        EXPECT_EQ(err.empty(), !c.message) << c.what << ": " << err;
        if (c.message) {
            // Searching from position 0 backwards can match only at the very start of the text.
            EXPECT_EQ(err.rfind("[World::loadStructures] ", 0), 0u) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

// Decoding keeps well-framed records whatever their tag or payload. ledgerKeysOf then passes over
// tag 77 without counting it, and counts the ledger record of the wrong size as bad.
TEST(StructuresFile, UnknownTagsAreSkippedAndBadKeysDropped) {
    std::vector<StructuresFileRecord> recs = {
        {static_cast<uint16_t>(StructureRecordTag::LedgerKey), encodeLedgerKey(keyNo(1))},
        {77, "a record of a later kind"},
        {static_cast<uint16_t>(StructureRecordTag::LedgerKey), "short"},
        {static_cast<uint16_t>(StructureRecordTag::LedgerKey), encodeLedgerKey(keyNo(2))},
    };
    const StructuresDecoded d = decodeStructuresFile(encodeStructuresFile(recs));
    EXPECT_FALSE(d.badHeader || d.truncated);
    // The "short" payload is framed correctly, so it is no damage at this level.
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
    for (int i = 0; i < 4; ++i) bytes[second + 2 + i] = static_cast<char>(0xFF);
    const StructuresDecoded d = decodeStructuresFile(bytes);
    EXPECT_TRUE(d.truncated);
    ASSERT_EQ(d.records.size(), 1u);
}

TEST_F(StructuresScene, SaveEverythingWritesIt) {
    // This fixture does not reset the global hooks itself, so the test starts from empty ones.
    g_saveHooks = SaveAllHooks{};
    world.spawnLedger.claim(keyNo(5));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(saveEverything(path, world, {0.0f, 100.0f, 0.0f}));
    testing::internal::GetCapturedStdout();
    // loadBack opens its own capture of standard error, and googletest allows one at a time, so it
    // must run before the capture below.
    EXPECT_EQ(loadBack().first, (std::vector<StructureKey>{keyNo(5)}));
    // A save folder that cannot be written: false and a message, nothing thrown.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(world.saveStructures(dir.file("no/such/folder/w.vxl")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[World::saveStructures]"), std::string::npos);
}

// Dungeon records: a round trip keeps every field and state (mirror beams
// are traced afresh), and a record out of range is dropped with one message.
TEST_F(StructuresScene, DungeonRecordsRoundTripWithTheirState) {
    World::TrapCell t;
    t.kind = 2;
    t.pos = {-3000, 77, 12};
    t.dir = {0, 0, -22};
    t.timer = 1.25f;
    t.latched = true;
    t.disabled = true;
    // 65530 needs all 16 bits unsigned; read back as a signed 16-bit value it would be -6.
    t.floor = 0xFFFA;
    world.registerTrap(t);
    World::DungeonPuzzle p;
    // Nine plates in a 3 by 3 grid with the order reversed: plate 5 is at {31, 110, 9} with order
    // 3, and order[8] is 0.
    for (int i = 0; i < 9; ++i) {
        p.plates[i] = {30 + i / 3, 110, 7 + i % 3};
        p.order[i] = 8 - i;
    }
    p.count = 4;
    p.progress = 2;
    p.gate = {28, 111, 8};
    p.chest = {32, 111, 10};
    p.tier = 3;
    world.registerDungeonPuzzle(puzzleKey(28, 111, 8), p);
    World::DungeonFloodRoom f;
    f.trigger = {8, 92, -6};
    f.roomMin = {3, 93, -11};
    f.roomMax = {13, 98, -1};
    f.exit = {8, 93, -1};
    f.chest = {8, 94, -10};
    f.armed = f.solved = true;
    f.elapsed = 9.5f;
    f.tier = 1;
    world.registerFloodRoom(puzzleKey(8, 92, -6), f);
    World::MirrorPuzzle m;
    m.emitter = {8, 76, 27};
    m.dir = {0.0f, 0.0f, -1.0f};
    m.target = {5, 76, 19};
    m.door = {8, 75, 16};
    m.chest = {8, 75, 17};
    m.solved = true;
    m.tier = 4;
    // A beam piece that must not come back, so the empty beam after loading proves it was not
    // restored.
    m.beam.push_back({{0, 0, 0}, {1, 1, 1}});
    world.registerMirrorPuzzle(puzzleKey(8, 76, 27), m);
    ASSERT_TRUE(world.saveStructures(path));

    World back(WorldThreads::None);
    back.registerTrap(World::TrapCell{});  // replaced by what the file holds
    back.loadStructures(path);
    ASSERT_EQ(back.traps.size(), 1u);
    // This reference and those below point into containers of back that the second load refills,
    // so they must not be used after it.
    const World::TrapCell& bt = back.traps[0];
    EXPECT_EQ(bt.kind, 2);
    EXPECT_EQ(bt.pos, t.pos);
    EXPECT_EQ(bt.dir, t.dir);
    EXPECT_EQ(bt.timer, 1.25f);
    EXPECT_TRUE(bt.latched && bt.disabled);
    EXPECT_EQ(bt.floor, 0xFFFA);
    const World::DungeonPuzzle& bp = back.dungeonPuzzles.at(puzzleKey(28, 111, 8));
    EXPECT_EQ(bp.plates[5], p.plates[5]);
    EXPECT_EQ(bp.order[8], 0);
    EXPECT_EQ(bp.progress, 2);
    EXPECT_EQ(bp.gate, p.gate);
    EXPECT_EQ(bp.chest, p.chest);
    EXPECT_EQ(bp.tier, 3);
    const World::DungeonFloodRoom& bf = back.floodRooms.at(puzzleKey(8, 92, -6));
    EXPECT_EQ(bf.roomMax, f.roomMax);
    EXPECT_EQ(bf.chest, f.chest);
    EXPECT_TRUE(bf.armed && bf.solved);
    EXPECT_EQ(bf.elapsed, 9.5f);
    const World::MirrorPuzzle& bm = back.mirrorPuzzles.at(puzzleKey(8, 76, 27));
    EXPECT_EQ(bm.target, m.target);
    EXPECT_EQ(bm.dir, m.dir);
    EXPECT_TRUE(bm.solved);
    EXPECT_EQ(bm.tier, 4);
    EXPECT_TRUE(bm.beam.empty());

    // Out of range: each dropped, the rest kept, one message.
    World::DungeonPuzzle wild = p;
    // One past the highest plate index, 8.
    wild.order[4] = 9;
    World::DungeonPuzzle ahead = p;
    // Ahead of the puzzle's count of 4.
    ahead.progress = 5;
    World::DungeonFloodRoom turned = f;
    // Puts the room's top at 92, below its bottom at 93.
    turned.roomMax.y = f.roomMin.y - 1;
    World::DungeonFloodRoom nan = f;
    nan.elapsed = std::nanf("");
    // Six bad records, then a good one. The trap is one byte too long and the mirror puzzle is cut
    // to 20 bytes. The keys differ, so the survivor can be told by its key, 6.
    std::vector<StructuresFileRecord> recs = {
        {static_cast<uint16_t>(StructureRecordTag::PlatePuzzle), encodePlatePuzzle(1, wild)},
        {static_cast<uint16_t>(StructureRecordTag::PlatePuzzle), encodePlatePuzzle(2, ahead)},
        {static_cast<uint16_t>(StructureRecordTag::FloodRoom), encodeFloodRoom(3, turned)},
        {static_cast<uint16_t>(StructureRecordTag::FloodRoom), encodeFloodRoom(4, nan)},
        {static_cast<uint16_t>(StructureRecordTag::Trap), encodeTrap(t) + "x"},
        {static_cast<uint16_t>(StructureRecordTag::MirrorPuzzle), encodeMirrorPuzzle(5, m).substr(0, 20)},
        {static_cast<uint16_t>(StructureRecordTag::FloodRoom), encodeFloodRoom(6, f)},
    };
    writeFile(path + ".structures", encodeStructuresFile(recs));
    testing::internal::CaptureStderr();
    back.loadStructures(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("6 record(s) dropped"), std::string::npos) << err;
    // Empty means two things here: the bad records were refused, and those from the first load
    // were cleared.
    EXPECT_TRUE(back.traps.empty());
    EXPECT_TRUE(back.dungeonPuzzles.empty());
    EXPECT_TRUE(back.mirrorPuzzles.empty());
    ASSERT_EQ(back.floodRooms.size(), 1u);
    EXPECT_EQ(back.floodRooms.count(6), 1u);
    // No file at all: nothing left of the world before.
    std::filesystem::remove(path + ".structures");
    // Room 6 is still held at this point, so the load has something to clear.
    back.loadStructures(path);
    EXPECT_TRUE(back.floodRooms.empty());
}
