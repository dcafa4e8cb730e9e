// The player's constructs in generation: host tests, report lines, the file
// kept per world, and constructs that come out whole across chunk borders.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "gen_support.h"
#include "struct_harness.h"
#include "world/constructs/construct_loader.h"
#include "world/gen/column_probe.h"
#include "world/gen/structures/user_constructs.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a scratch directory of its own, with the process id and the test's name in its
// path, so that test processes running side by side do not delete each other's files. make()
// returns the path it wrote, which the tests use both as the file to load and as the placement's
// name.
struct ConstructFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("dm_userconstructs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A sx x sy x sz construct: Gold Block at its corner, Air at its middle,
    // `fill` elsewhere; saved under `file`.
    std::string make(const std::string& file, int sx, int sy, int sz, BlockType fill = B_STONE) {
        ConstructDef d;
        d.name = file;
        d.sizeX = sx, d.sizeY = sy, d.sizeZ = sz;
        d.blocks.assign(static_cast<size_t>(sx) * sy * sz, fill);
        d.blocks[0] = B_GOLD_BLOCK;
        // Cells are stored with x running fastest, then y, then z: for 3 x 3 x 3 this is 1 + 3 *
        // (1 + 3 * 1) = 13, the middle of 27. At least one side must be 2 or more, or this write
        // would land on the Gold Block in cell 0.
        d.blocks[sx / 2 + sx * (sy / 2 + sy * (sz / 2))] = B_AIR;
        const std::string path = (dir / file).string();
        // Keeps what save() prints out of the test output. GoogleTest allows one stderr capture at
        // a time, so make() must not be called while a test has a capture open.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ConstructLoader::save(path, d));
        testing::internal::GetCapturedStderr();
        return path;
    }
};

WorldConfig::ConstructPlacement placement(const std::string& name, int rarity, int biome, bool enabled = true) {
    WorldConfig::ConstructPlacement p;
    p.name = name, p.rarity = rarity, p.biome = biome, p.enabled = enabled;
    return p;
}

std::string generateAndReport(World& w, int cx, int cz) {
    testing::internal::CaptureStderr();
    generatedChunk(w, cx, cz);
    return testing::internal::GetCapturedStderr();
}
}  // namespace

TEST(UserConstructs, NameHashTakesBytesAsSigned) {
    // The values follow h * 31 + byte in 32 bits, starting from 0: "ab" gives 97 * 31 + 98 = 3105.
    EXPECT_EQ(constructNameHash(""), 0u);
    EXPECT_EQ(constructNameHash("a"), 97u);
    EXPECT_EQ(constructNameHash("ab"), 97u * 31u + 98u);
    // As a signed byte 0xff is -1, which wraps to 0xFFFFFFFF; read as unsigned it would give 255
    // and so other sites for paths with such bytes.
    EXPECT_EQ(constructNameHash("\xff"), 0xFFFFFFFFu);
    // The literal is split because "\x80a" would be read as one hex escape. -128 * 31 + 97 =
    // -3871, which wraps to 4294963425.
    EXPECT_EQ(constructNameHash("\x80" "a"), static_cast<uint32_t>(-128 * 31 + 97));
}

TEST_F(ConstructFiles, ReportLinesOfTheHostChunk) {
    const std::string path = make("cube.vcs", 3, 3, 3);
    World w{WorldThreads::None};
    w.config.flatWorld = true;  // every column 98 high, Plains
    EXPECT_EQ(generateAndReport(w, 0, 0), "");  // no placements: not a line

    // Disabled entries still count in the first line, but get no checking line after it.
    w.config.constructs = {placement(path, 1, 0, false), placement(path, 1, 0, false)};
    EXPECT_EQ(generateAndReport(w, 0, 0), "DEBUG: Found 2 construct placements\n");

    // The path holds the process id, so the hash and the position change from run to run and have
    // to be worked out here. Bits 0 to 2 give rx and bits 8 to 10 give rz, each from 4 to 11.
    const uint32_t h = cellHash(0, 0, constructNameHash(path));
    const int rx = 4 + (h & 7), rz = 4 + ((h >> 8) & 7);
    const std::string found = "DEBUG: Found 1 construct placements\n";
    const std::string checking = "DEBUG: Checking construct " + path + " (rarity=1, biome=";
    const std::string matched = "DEBUG: Biome matched! Trying to place at chunk 0,0 rx=" + std::to_string(rx) +
                                " rz=" + std::to_string(rz) + " ry=";
    struct Case {
        WorldConfig::ConstructPlacement p;
        int waterLevel;
        std::string lines;
    };
    const std::string missing = (dir / "gone.vcs").string();
    // Filter 0 takes any biome; a filter f above 0 takes biome f - 1, so 2 matches the biome
    // reported as 1, while 14 and -1 do not. A rarity of 0 or less ends after the checking line.
    // The flat surface follows the water level 2 above it: 98 at level 96, and 216 at level 214,
    // where the height is refused.
    const Case cases[] = {
        {placement(path, 1, 0), 96,
         found + checking + "0)\n" + matched + "98\n" + "DEBUG: SUCCESS! Placed construct " + path + " at " +
             std::to_string(rx) + ",98," + std::to_string(rz) + "\n"},
        {placement(path, 1, 2), 96, found + checking + "2)\n" + matched + "98\n" + "DEBUG: SUCCESS! Placed construct " +
                                        path + " at " + std::to_string(rx) + ",98," + std::to_string(rz) + "\n"},
        {placement(path, 1, 14), 96, found + checking + "14)\nDEBUG: Biome mismatch - chunk biome=1 filter=14\n"},
        {placement(path, 1, -1), 96, found + checking + "-1)\nDEBUG: Biome mismatch - chunk biome=1 filter=-1\n"},
        {placement(path, 1, 0), 214,
         found + checking + "0)\n" + matched + "216\nDEBUG: Surface height 216 out of valid range (wl=214)\n"},
        {placement(path, 0, 0), 96, found + "DEBUG: Checking construct " + path + " (rarity=0, biome=0)\n"},
        {placement(path, -3, 0), 96, found + "DEBUG: Checking construct " + path + " (rarity=-3, biome=0)\n"},
    };
    for (const Case& c : cases) {
        w.config.constructs = {c.p};
        w.config.waterLevel = c.waterLevel;
        EXPECT_EQ(generateAndReport(w, 0, 0), c.lines) << c.p.rarity << " " << c.p.biome;
    }

    // A missing file costs its line in every passing chunk, and the next entry still places.
    w.config.waterLevel = 96;
    // The missing file comes first: if a failed load ended the walk over the placements, the
    // second construct would be lost.
    w.config.constructs = {placement(missing, 1, 0), placement(path, 1, 0)};
    for (int cx : {0, 1}) {
        auto c = std::make_unique<Chunk>(ChunkPos{cx, 0});
        testing::internal::CaptureStderr();
        w.generateChunk(*c);
        const std::string out = testing::internal::GetCapturedStderr();
        EXPECT_NE(out.find("DEBUG: Failed to load construct from " + missing + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("DEBUG: SUCCESS! Placed construct " + path), std::string::npos) << out;
        const uint32_t hc = cellHash(static_cast<uint32_t>(cx), 0, constructNameHash(path));
        EXPECT_EQ(c->get(cellIndex(4 + (hc & 7), 98, 4 + ((hc >> 8) & 7))), B_GOLD_BLOCK) << cx;
    }
}

TEST_F(ConstructFiles, FlatWorldConstructsStandOnTheGrassInChunkZero) {
    const std::string path = make("cube.vcs", 3, 3, 3);
    World w{WorldThreads::None};
    w.config.flatWorld = true;
    w.config.constructs = {placement(path, 1, 0)};
    testing::internal::CaptureStderr();
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) {
            auto c = generatedChunk(w, cx, cz);
            // Negative chunk coordinates wrap in the cast: -1 enters the hash as 0xFFFFFFFF.
            const uint32_t h = cellHash(static_cast<uint32_t>(cx), static_cast<uint32_t>(cz), constructNameHash(path));
            const int rx = 4 + (h & 7), rz = 4 + ((h >> 8) & 7);
            // A 3-wide box from rx 4..11 stays inside its host chunk.
            EXPECT_EQ(c->get(cellIndex(rx, 98, rz)), B_GOLD_BLOCK) << cx << "," << cz;
            // The box starts at 98, the first free height, so the grass under it at 97 stays in
            // place.
            EXPECT_EQ(c->get(cellIndex(rx, 97, rz)), B_GRASS);
            EXPECT_EQ(c->get(cellIndex(rx + 2, 100, rz + 2)), B_STONE);
            EXPECT_EQ(c->get(cellIndex(rx + 1, 99, rz + 1)), B_AIR);  // its Air cell
            EXPECT_EQ(c->get(cellIndex(rx + 3, 98, rz)), B_AIR);
        }
    testing::internal::GetCapturedStderr();
}

TEST(UserConstructs, RarityAndBiomeFilter) {
    World w{WorldThreads::None};
    GenNoise& n = GenNoise::forThisThread();
    std::set<int> biomes;
    for (int cx = -12; cx < 12; cx += 3)
        for (int cz = -12; cz < 12; cz += 3) {
            // The biome a filter is held against is that of the chunk's middle column, offset 8 in
            // x and z, not that of the spot where the construct stands.
            const int b = probeColumn(n, w.config, 16 * cx + 8, 16 * cz + 8).biome;
            biomes.insert(b);
            const ConstructSite any = constructSite(placement("p", 1, 0), cx, cz, n, w.config);
            EXPECT_NE(any.verdict, ConstructSite::NotChosen);  // rarity 1 passes everywhere
            EXPECT_NE(any.verdict, ConstructSite::BiomeMismatch);
            EXPECT_EQ(any.biome, b);
            EXPECT_EQ(constructSite(placement("p", 1, 14), cx, cz, n, w.config).verdict, ConstructSite::BiomeMismatch);
            for (int f = 1; f <= 13; ++f) {
                const bool pass = constructSite(placement("p", 1, f), cx, cz, n, w.config).verdict !=
                                  ConstructSite::BiomeMismatch;
                // Filter f stands for biome f - 1, so 1 to 13 cover biomes 0 to 12, and 14 above
                // matches none of the chunks tried.
                EXPECT_EQ(pass, b == f - 1) << f << " " << b;
            }
        }
    EXPECT_GE(biomes.size(), 2u);  // the filter was tried against more than one biome
}

TEST(UserConstructs, AnotherPathStringPicksOtherHosts) {
    World w{WorldThreads::None};
    w.config.flatWorld = true;
    GenNoise& n = GenNoise::forThisThread();
    auto hosts = [&](const std::string& name) {
        std::set<std::pair<int, int>> s;
        for (int cx = 0; cx < 20; ++cx)
            for (int cz = 0; cz < 20; ++cz)
                if (constructSite(placement(name, 7, 0), cx, cz, n, w.config).verdict == ConstructSite::Placed)
                    s.insert({cx, cz});
        return s;
    };
    // Both strings lead to the same file, but the hash takes the characters as written, so the two
    // spellings choose different chunks.
    const auto a = hosts("/c/tower.vcs"), b = hosts("/c/./tower.vcs");
    // One chunk in 7 out of 20 * 20 = 400 is about 57; the bounds leave room for chance yet catch
    // a rarity that is ignored or lets nothing through.
    EXPECT_GT(a.size(), 20u);
    EXPECT_LT(a.size(), 100u);
    EXPECT_NE(a, b);
}

TEST_F(ConstructFiles, SpanningConstructIsWholeInAnyOrder) {
    const std::string path = make("wide.vcs", 20, 6, 20, B_BRICKS);
    ConstructDef def;
    ASSERT_TRUE(ConstructLoader::load(path, def));
    World w{WorldThreads::None};
    const WorldConfig cfg = w.config;
    // Every host of a rarity of 2 with 20-wide boxes: overlaps whose later
    // host must win the same way in every chunk.
    const auto p = placement(path, 2, 0);
    const BaseRegion base = generatedBase(w, 3, -2, 4, 4);
    const StructBuild build = [&](StructCanvas& cv) {
        // The noise is fetched inside the callback, so a build run on another thread uses that
        // thread's own instance.
        placeConstructHosts(cv, p, def, GenNoise::forThisThread(), cfg);
    };
    for (uint32_t seed : {1u, 2u, 3u}) {
        const HarnessResult r = runBorderHarness(base, build, seed, 4);
        // 1200 cells are half of one 20 x 6 x 20 box, so a window in which no construct landed
        // cannot pass.
        EXPECT_GT(r.changedCells, 20 * 20 * 3);
    }
}

TEST_F(ConstructFiles, LoneConstructLandsWhereItsHostPutsIt) {
    const std::string path = make("wide.vcs", 20, 6, 20, B_BRICKS);
    ConstructDef def;
    ASSERT_TRUE(ConstructLoader::load(path, def));
    World w{WorldThreads::None};
    const WorldConfig cfg = w.config;
    GenNoise& n = GenNoise::forThisThread();
    // A host of a rare placement whose box crosses into three more chunks.
    const auto p = placement(path, 1000, 0);
    int hi = 0;
    ConstructSite s;
    // At one chunk in 1000, 20000 tries should meet about 20 hosts. A box covers rx to rx + 19:
    // from rx 4 it ends at 23, past the border at 16, and the same in z makes four chunks. hi and
    // s keep the site found.
    for (hi = 0; hi < 20000; ++hi) {
        s = constructSite(p, hi, 0, n, cfg);
        if (s.verdict == ConstructSite::Placed && s.rx + 19 >= 16 && s.rz + 19 >= 16) break;
    }
    ASSERT_LT(hi, 20000);
    // The window starts one chunk west and north of the host, so the box and the one-cell margin
    // checked below lie inside it.
    const BaseRegion base = generatedBase(w, hi - 1, -1, 4, 4);
    CanvasCopy one(base), bare(base);
    // Hosts examined: the window's four chunks and two more to the west and north, per axis.
    EXPECT_EQ(placeConstructHosts(one.cv(), p, def, n, cfg), 6 * 6);
    const int x0 = 16 * hi + s.rx, z0 = s.rz;
    int bricks = 0;
    for (int x = x0 - 1; x <= x0 + 20; ++x)
        for (int z = z0 - 1; z <= z0 + 20; ++z)
            for (int y = s.ry - 1; y <= s.ry + 6; ++y) {
                const bool inBox = x >= x0 && x < x0 + 20 && z >= z0 && z < z0 + 20 && y >= s.ry && y < s.ry + 6;
                const bool middle = x == x0 + 10 && y == s.ry + 3 && z == z0 + 10;
                if (!inBox || middle) {
                    // Outside the box and at its Air cell the terrain stays.
                    EXPECT_EQ(one.cv().get(x, y, z), bare.cv().get(x, y, z)) << x << " " << y << " " << z;
                } else {
                    // Counts the cells that hold what the file says, the gold corner included; 20
                    // * 6 * 20 less the Air cell makes 2399.
                    bricks += one.cv().get(x, y, z) == (x == x0 && y == s.ry && z == z0 ? B_GOLD_BLOCK : B_BRICKS);
                }
            }
    EXPECT_EQ(bricks, 20 * 6 * 20 - 1);
    runBorderHarness(base, [&](StructCanvas& cv) { placeConstructHosts(cv, p, def, GenNoise::forThisThread(), cfg); },
                     7u, 4);
}

TEST_F(ConstructFiles, TheFileIsReadOncePerWorld) {
    const std::string path = make("once.vcs", 3, 3, 3);
    World w{WorldThreads::None};
    w.config.flatWorld = true;
    w.config.constructs = {placement(path, 1, 0)};
    const uint32_t h = cellHash(2, 2, constructNameHash(path));
    const int idx = cellIndex(4 + (h & 7), 98, 4 + ((h >> 8) & 7));
    testing::internal::CaptureStderr();
    EXPECT_EQ(generatedChunk(w, 2, 2)->get(idx), B_GOLD_BLOCK);
    testing::internal::GetCapturedStderr();
    // Same path and size, but cut short on the next line. A second read would turn the corner to
    // Air, as the last check of this test shows.
    make("once.vcs", 3, 3, 3, B_STONE);
    fs::resize_file(path, 80);  // now all Air: still the kept contents
    testing::internal::CaptureStderr();
    EXPECT_EQ(generatedChunk(w, 2, 2)->get(idx), B_GOLD_BLOCK);

    // Handed to another world under the same key, even where the file is gone.
    const auto kept = w.constructStore.kept();
    ASSERT_EQ(kept.count(path), 1u);
    ASSERT_TRUE(kept.at(path));
    World joiner{WorldThreads::None};
    joiner.config = w.config;
    // The key has to be the path string of the placement, since that is what generation looks up.
    EXPECT_TRUE(joiner.constructStore.install(path, kept.at(path).get()));
    EXPECT_EQ(generatedChunk(joiner, 2, 2)->get(idx), B_GOLD_BLOCK);
    ConstructDef bad;
    EXPECT_FALSE(joiner.constructStore.install("other", &bad));

    // Another world reads the file again.
    w.resetChunks(&w.config);
    EXPECT_EQ(generatedChunk(w, 2, 2)->get(idx), B_AIR);
    testing::internal::GetCapturedStderr();
}

TEST_F(ConstructFiles, WorkersShareOneReadOfTheFile) {
    const std::string path = make("shared.vcs", 20, 4, 20, B_BRICKS);
    auto world = [&] {
        auto w = std::make_unique<World>(WorldThreads::None);
        w->config.flatWorld = true;
        w->config.constructs = {placement(path, 3, 0)};
        return w;
    };
    auto serial = world(), threaded = world();
    testing::internal::CaptureStderr();
    // Sized beforehand, so that each worker writes only elements of its own and no lock is needed.
    std::vector<uint64_t> want(32), got(32);
    for (int k = 0; k < 32; ++k) want[k] = chunkDigest(*generatedChunk(*serial, k % 8, k / 8));
    // Four workers, each first to need the file in some chunk.
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; ++t)
        pool.emplace_back([&, t] {
            // Worker t takes k = t, t + 4 and so on, so chunks next to each other in x go to
            // different workers.
            for (int k = t; k < 32; k += 4) got[k] = chunkDigest(*generatedChunk(*threaded, k % 8, k / 8));
        });
    // The workers must be done before the capture is closed and before got is compared.
    for (auto& th : pool) th.join();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, want);
    EXPECT_EQ(threaded->constructStore.kept().size(), 1u);
}
