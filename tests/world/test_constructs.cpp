/*
 * Checks that blueprints survive the trips between world, memory and disk, and that bad ones are
 * refused at every stage. The file tests either write raw bytes and load them, so the reader is
 * checked apart from the writer, or save a definition and load it back. The folder tests check
 * where blueprints are looked for and which names count. The placing tests run capture and place
 * against the small loaded world of PlaceScene. Each file and folder test opens a TempHome first,
 * since its paths are relative or hang off HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/temp_home.h"
#include "support/world_fixture.h"
#include "world/constructs/construct_loader.h"

namespace fs = std::filesystem;

namespace {
// Low byte first, whatever the machine's own order: 1025 (0x401) becomes 01 04 00 00. The cast
// keeps just the lowest eight bits of each shift.
void putU32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}

// A ".vcs" file written byte by byte: header with the given sizes and anchor,
// then `entries` block values.
std::string vcsBytes(const std::string& name, int32_t sx, int32_t sy, int32_t sz, std::vector<uint16_t> entries,
                     int32_t ax = 0, int32_t ay = 0, int32_t az = 0, uint32_t magic = 0x31534356) {
    // The header comes to 80 bytes: 4 for the magic, 52 for the name, 6 * 4 for sizes and anchor.
    // Entries are not compared with the sides, so a test can write a body that contradicts its
    // header.
    std::string s;
    putU32(s, magic);
    std::string field(52, '\0');
    // As many bytes are replaced as are put in, so the field stays 52 long and zero-padded, and
    // the sizes start at byte 56 for any name.
    field.replace(0, std::min<size_t>(name.size(), 52), name.substr(0, 52));
    s += field;
    for (int32_t v : {sx, sy, sz, ax, ay, az}) putU32(s, static_cast<uint32_t>(v));
    // Two bytes per entry, low byte first: 60000 (0xEA60) is written as 60 EA.
    for (uint16_t e : entries) s.push_back(static_cast<char>(e & 0xFF)), s.push_back(static_cast<char>(e >> 8));
    return s;
}
// The stream is a temporary: it is flushed and closed at the end of the statement, so a load right
// after sees the whole file. An older file of that name is truncated.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

ConstructDef cube(int sx, int sy, int sz, BlockType fill) {
    ConstructDef d;
    d.name = "cube";
    d.sizeX = sx, d.sizeY = sy, d.sizeZ = sz;
    // The cast makes the whole product size_t, so large sides do not overflow int.
    d.blocks.assign(static_cast<size_t>(sx) * sy * sz, fill);
    return d;
}
}  // namespace

TEST(ConstructFile, NameKeepsItsFirst51Bytes) {
    TempHome t("dm_constructs_");
    ConstructDef d = cube(2, 1, 1, B_STONE);
    d.name = std::string(60, 'n');
    // Index 50 is the 51st byte, the last one kept. The different letter there shows that the cut
    // comes after it and not one byte earlier.
    d.name[50] = 'L';
    ASSERT_TRUE(ConstructLoader::save("long.vcs", d));
    ConstructDef back;
    ASSERT_TRUE(ConstructLoader::load("long.vcs", back));
    EXPECT_EQ(back.name, d.name.substr(0, 51));
    EXPECT_EQ(back.sourcePath, "long.vcs");
    EXPECT_EQ(back.blocks, d.blocks);
}

TEST(ConstructFile, SizesAndHeadersAreChecked) {
    TempHome t("dm_constructs_");
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    };
    // Pairs on either side of each limit. 1024 * 256 * 256 is exactly 64 Mi and loads, while 1024
    // * 1024 * 65 is 65 Mi and does not, though each of its sides is allowed. The wrapping sides
    // carry four entries, matching their wrapped product, so a check on the product alone would
    // accept them. 79 bytes is one short of a header. For a side of 2 the anchor may be 0 or 1.
    const Case cases[] = {
        {"a side of 0", vcsBytes("x", 1, 1, 0, {}), false},
        {"a negative side", vcsBytes("x", -1, 1, 1, {1}), false},
        {"a side above 1024", vcsBytes("x", 1025, 1, 1, {}), false},
        {"exactly 64 Mi cells", vcsBytes("x", 1024, 256, 256, {}), true},
        {"above 64 Mi cells", vcsBytes("x", 1024, 1024, 65, {}), false},
        // 769546 * 494770 * 48448661 is 4 modulo 2^64.
        {"sides whose product wraps", vcsBytes("x", 769546, 494770, 48448661, {1, 1, 1, 1}), false},
        {"another magic", vcsBytes("x", 1, 1, 1, {1}, 0, 0, 0, 0x32534356), false},
        {"a short header", vcsBytes("x", 1, 1, 1, {1}).substr(0, 79), false},
        {"an anchor outside the box", vcsBytes("x", 2, 2, 2, std::vector<uint16_t>(8, 1), 2, 0, 0), false},
        {"a negative anchor", vcsBytes("x", 2, 2, 2, std::vector<uint16_t>(8, 1), 0, -1, 0), false},
        {"an anchor in the far corner", vcsBytes("x", 2, 2, 2, std::vector<uint16_t>(8, 1), 1, 1, 1), true},
    };
    for (const Case& c : cases) {
        writeFile("c.vcs", c.bytes);
        ConstructDef d;
        EXPECT_EQ(ConstructLoader::load("c.vcs", d), c.loads) << c.what;
        // Holds for the 64 Mi case too, whose file has no entries at all: the cells are filled in,
        // not left out.
        if (c.loads) EXPECT_EQ(d.blocks.size(), constructVolume(d)) << c.what;
    }
    ConstructDef d;
    EXPECT_FALSE(ConstructLoader::load("missing.vcs", d));
}

TEST(ConstructFile, ShortBodyAndUnknownBlocksReadAsAir) {
    TempHome t("dm_constructs_");
    // 2 x 2 x 1 with two entries; the second names no block kind.
    writeFile("short.vcs", vcsBytes("s", 2, 2, 1, {B_STONE, 60000}) + "\x07");
    ConstructDef d;
    d.blocks.assign(9, B_GOLD_BLOCK);  // a reused definition keeps nothing of before
    ASSERT_TRUE(ConstructLoader::load("short.vcs", d));
    // The file ends in a single odd byte after its two entries. Half an entry must not turn into a
    // block, so the third cell is Air like the fourth.
    EXPECT_EQ(d.blocks, (std::vector<BlockType>{B_STONE, B_AIR, B_AIR, B_AIR}));
}

TEST(ConstructFile, SaveMessagesAndRefusals) {
    TempHome t("dm_constructs_");
    ConstructDef d = cube(2, 1, 3, B_STONE);
    // Only one stderr capture can be open at a time, so every CaptureStderr here is closed by a
    // GetCapturedStderr before the next begins.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ConstructLoader::save("ok.vcs", d));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ConstructLoader::save called with path: ok.vcs\n"
              "  def.sizeX=2, sizeY=1, sizeZ=3\n"
              "  def.blocks.size()=6\n"
              "  Header written, now writing blocks...\n"
              "  File write complete, ok=1\n");
    // The 80-byte header plus 2 * 1 * 3 = 6 cells of two bytes each.
    EXPECT_EQ(fs::file_size("ok.vcs"), 80u + 12u);
    EXPECT_FALSE(fs::exists("ok.vcs.tmp"));

    // An empty definition is refused and writes nothing.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ConstructLoader::save("empty.vcs", ConstructDef{}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ConstructLoader::save called with path: empty.vcs\n"
              "  def.sizeX=0, sizeY=0, sizeZ=0\n"
              "  def.blocks.size()=0\n"
              "WARNING: blocks vector is empty!\n");
    EXPECT_FALSE(fs::exists("empty.vcs"));

    // A definition load would refuse is not saved over a good file.
    ConstructDef shortDef = cube(2, 2, 2, B_STONE);
    // Five entries for 2 * 2 * 2 = 8 cells.
    shortDef.blocks.resize(5);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ConstructLoader::save("ok.vcs", shortDef));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: construct not saved"), std::string::npos);
    ConstructDef back;
    ASSERT_TRUE(ConstructLoader::load("ok.vcs", back));
    // The side of 3 comes from the first save; the refused definition would have left 2.
    EXPECT_EQ(back.sizeZ, 3);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ConstructLoader::save("no/such/folder/x.vcs", d));
    // Kept in a variable because reading the capture also ends it, and two messages are looked
    // for.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ERROR: Could not open file for writing: no/such/folder/x.vcs\n"), std::string::npos) << err;
    EXPECT_NE(err.find("  File write complete, ok=0\n"), std::string::npos) << err;
}

TEST(ConstructFolder, ListsExactExtensionByFullPathInByteOrder) {
    TempHome t("dm_constructs_");
    const std::string dir = (t.root / ".config/Brackenhold/constructs").string();
    testing::internal::CaptureStderr();
    // The first call creates the folder and says so. The listing further down finds it there and
    // prints just the first line, so this call has to come before the files are written.
    EXPECT_EQ(ConstructLoader::constructDir(), dir);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ConstructLoader::constructDir() returning: " + dir + "\nCreated directory: " + dir + "\n");
    for (const char* f : {"tower.vcs", "tower.VCS", "b.vcs", "B.vcs", "notes.txt", "x.vcs.bak", ".vcs", "vcs"})
        writeFile(fs::path(dir) / f, "x");
    testing::internal::CaptureStderr();
    // In byte order '.' comes before 'B', and capitals before small letters. The name ".vcs" needs
    // care: std::filesystem gives it an empty extension, so a filter on path::extension() would
    // drop it.
    const std::vector<std::string> got = ConstructLoader::listAll();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ConstructLoader::constructDir() returning: " + dir + "\n");
    // A file named by the extension alone is a blueprint like any other.
    EXPECT_EQ(got, (std::vector<std::string>{dir + "/.vcs", dir + "/B.vcs", dir + "/b.vcs", dir + "/tower.vcs"}));
}

TEST(ConstructFolder, WithoutHomeTheFolderIsRelative) {
    TempHome t("dm_constructs_");
    // Must follow TempHome, whose folder is where the relative path then lands.
    unsetenv("HOME");
    EXPECT_EQ(ConstructLoader::constructDir(), "constructs");
    EXPECT_TRUE(fs::is_directory(t.root / "constructs"));
    writeFile(t.root / "constructs" / "a.vcs", "x");
    EXPECT_EQ(ConstructLoader::listAll(), (std::vector<std::string>{"constructs/a.vcs"}));
    // A folder that cannot be made (a file stands there) is reported and lists nothing.
    fs::remove_all(t.root / "constructs");
    writeFile(t.root / "constructs", "x");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ConstructLoader::listAll().empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR creating directory constructs: "),
              std::string::npos);
}

namespace {
// Sixteen loaded chunks covering x and z from -16 to 47, with the mesh counter installed once all
// of them are there.
struct PlaceScene : ::testing::Test {
    World w{WorldThreads::None};
    MeshCounter meshes;
    void SetUp() override {
        for (int cx = -1; cx <= 2; ++cx)
            for (int cz = -1; cz <= 2; ++cz) addChunk(w, cx, cz);
        meshes.install(w);
    }
};
}  // namespace

TEST_F(PlaceScene, CaptureTakesTheBoxBetweenTwoCorners) {
    poke(w, 2, 60, 3, B_STONE);        // box cell (0, 0, 0)
    poke(w, 5, 60, 3, B_GOLD_BLOCK);   // (3, 0, 0)
    poke(w, 2, 70, 3, B_OBSIDIAN);     // (0, 10, 0)
    poke(w, 5, 70, 8, B_EMERALD);      // (3, 10, 5)
    poke(w, 1, 60, 3, B_BOOKSHELF);    // outside the box
    // The corners are mixed on purpose: the low x and y come from the second, the low z from the
    // first. Sorted per axis they give (2, 60, 3) to (5, 70, 8), both ends included, hence 4 x 11
    // x 6.
    const ConstructDef d = ConstructLoader::capture(w, {5, 70, 3}, {2, 60, 8}, "box");
    ASSERT_EQ(d.sizeX, 4);
    ASSERT_EQ(d.sizeY, 11);
    ASSERT_EQ(d.sizeZ, 6);
    EXPECT_EQ(d.name, "box");
    EXPECT_EQ(d.anchorX + d.anchorY + d.anchorZ, 0);
    ASSERT_EQ(d.blocks.size(), 4u * 11u * 6u);
    // x runs fastest, then y, then z. The far corner (3, 10, 5) is 3 + 4 * (10 + 11 * 5) = 263,
    // the last of 264 entries.
    auto at = [&](int x, int y, int z) { return d.blocks[x + 4 * (y + 11 * z)]; };
    EXPECT_EQ(at(0, 0, 0), B_STONE);
    EXPECT_EQ(at(3, 0, 0), B_GOLD_BLOCK);
    EXPECT_EQ(at(0, 10, 0), B_OBSIDIAN);
    EXPECT_EQ(at(3, 10, 5), B_EMERALD);
    EXPECT_EQ(std::count(d.blocks.begin(), d.blocks.end(), B_AIR), 4 * 11 * 6 - 4);
    // Cells above the world and in chunks not loaded read as Air.
    const ConstructDef far = ConstructLoader::capture(w, {500, 255, 500}, {501, 256, 501}, "far");
    EXPECT_EQ(far.blocks, std::vector<BlockType>(8, B_AIR));
}

TEST_F(PlaceScene, OversizedCaptureIsRefused) {
    // The last box spans the whole int range: its side is 2^32, which would wrap to 0 in 32 bits
    // and look harmless. Its low end is written as a subtraction because 2147483648 does not fit
    // an int literal.
    const glm::ivec3 boxes[][2] = {{{0, 0, 0}, {1024, 0, 0}},            // a side of 1025
                                   {{0, 0, 0}, {1023, 255, 1023}},       // 256 Mi cells
                                   {{-2147483647 - 1, 0, 0}, {2147483647, 0, 0}}};
    for (const auto& b : boxes) {
        testing::internal::CaptureStderr();
        const ConstructDef d = ConstructLoader::capture(w, b[0], b[1], "huge");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing captured"), std::string::npos);
        EXPECT_TRUE(d.blocks.empty());
        EXPECT_EQ(d.sizeX, 0);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ConstructLoader::save("huge.vcs", d));
        // The text is not checked, but the capture must be closed before the next round opens one.
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(PlaceScene, PlacedByItsAnchorAndAirLeavesTheWorld) {
    ConstructDef d = cube(3, 2, 3, B_STONE);
    // With the anchor at (1, 0, 1) and the target (10, 64, 10), the box starts at (9, 64, 9) and
    // ends at (11, 65, 11). The entry cleared below is index 1 + 3 * (1 + 2 * 1) = 10.
    d.anchorX = 1, d.anchorZ = 1;
    d.blocks[1 + 3 * (1 + 2 * 1)] = B_AIR;  // box cell (1, 1, 1)
    poke(w, 10, 65, 10, B_GOLD_BLOCK);      // where that Air cell lands
    ConstructLoader::place(d, w, 10, 64, 10, true);
    EXPECT_EQ(w.getBlock(9, 64, 9), B_STONE);    // the box corner
    EXPECT_EQ(w.getBlock(11, 65, 11), B_STONE);  // the far corner
    EXPECT_EQ(w.getBlock(10, 65, 10), B_GOLD_BLOCK);
    EXPECT_EQ(w.getBlock(8, 64, 9), B_AIR);
    EXPECT_EQ(w.getBlock(12, 64, 11), B_AIR);
}

TEST_F(PlaceScene, PlacingMeshesEachTouchedChunkOnce) {
    // From x 14 to 17 and z 14 to 17: four chunks, and the border neighbours.
    ConstructLoader::place(cube(4, 3, 4, B_STONE), w, 14, 64, 14, true);
    EXPECT_EQ(w.getBlock(17, 66, 17), B_STONE);
    ASSERT_FALSE(meshes.builds.empty());
    // 48 cells are written, yet no chunk may be built twice. Neighbours may appear in the map; the
    // four touched chunks must.
    for (const auto& [pos, n] : meshes.builds) EXPECT_EQ(n, 1) << pos.first << "," << pos.second;
    for (auto p : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) EXPECT_EQ(meshes.builds.count(p), 1u);
}

TEST_F(PlaceScene, PlaceRefusesADefinitionWithoutEnoughEntries) {
    ConstructDef d = cube(2, 2, 2, B_STONE);
    d.blocks.resize(7);
    testing::internal::CaptureStderr();
    ConstructLoader::place(d, w, 0, 64, 0, true);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not placed"), std::string::npos);
    EXPECT_EQ(w.getBlock(0, 64, 0), B_AIR);
    EXPECT_EQ(meshes.total(), 0);
    // Sides that multiply past the cell limit are refused the same way.
    ConstructDef wraps;
    // The product wraps to 4, the number of entries given, so comparing the two without checking
    // the sides first would let this through.
    wraps.sizeX = 769546, wraps.sizeY = 494770, wraps.sizeZ = 48448661;
    wraps.blocks.assign(4, B_STONE);
    testing::internal::CaptureStderr();
    ConstructLoader::place(wraps, w, 0, 64, 0, true);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(meshes.total(), 0);
}
