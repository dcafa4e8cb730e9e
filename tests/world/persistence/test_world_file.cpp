#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>

#include "fluid_scene.h"
#include "world_file_helpers.h"
#include "world/settled_levels.h"

namespace {

// A layered column with a few features that vary per chunk.
void layeredChunk(World& w, int cx, int cz) {
    Chunk* c = addChunk(w, cx, cz);
    for (int lx = 0; lx < 16; ++lx)
        for (int lz = 0; lz < 16; ++lz) {
            const int top = 60 + ((lx * 7 + lz * 3 + cx * 5 + cz * 11) & 7);
            for (int y = 0; y <= top; ++y)
                c->set(cellIndex(lx, y, lz), y == 0 ? B_OBSIDIAN : y < top - 3 ? B_STONE : y < top ? B_DIRT : B_GRASS);
        }
}

ChestContents sampleChest(int k) {
    ChestContents s{};
    s[0] = {B_STONE, 10 + k, IT_NONE};
    s[5] = {B_AIR, 1, IT_IRON_SWORD};
    s[26] = {B_PLANKS, 64, IT_NONE};
    return s;
}

std::string errOf(const std::function<void()>& f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

// Save, load into a fresh world: blocks, fluid levels, meta bytes, chests,
// furnaces and the player position all come back, including chunks that
// streamed out (and back) after they were edited.
TEST(WorldFile, RoundTripKeepsEverything) {
    TempDir dir;
    const std::string path = dir.file("saves/round.vxl");
    World a(WorldThreads::None);
    a.config.seed = -4242;
    a.config.pyramidRarity = 77;
    auto generate = [&a](int cx, int cz) {
        Chunk* c = addChunk(a, cx, cz);
        a.generateChunk(*c);
        return c;
    };
    for (int cx = -3; cx <= 3; ++cx)
        for (int cz = -3; cz <= 3; ++cz) generate(cx, cz);  // 49 chunks around the player
    std::mt19937 rng(7);
    for (int i = 0; i < 20; ++i) {
        const int x = static_cast<int>(rng() % 96) - 48, z = static_cast<int>(rng() % 96) - 48;
        a.setBlock(x, 200 + (i % 40), z, i % 2 ? B_GLASS : B_BRICKS);
    }
    a.setBlock(3, 210, 4, B_RAIL, 2);  // oriented rail
    a.setBlock(-5, 211, 6, B_DOOR, 5);
    // Flowing water and lava on a stone floor high above the terrain.
    fillBox(a, 20, 229, 20, 30, 229, 30, B_STONE);
    fillBox(a, -30, 229, -30, -20, 229, -20, B_STONE);
    a.setBlock(25, 230, 25, B_WATER);
    a.setBlock(-25, 230, -25, B_LAVA);
    for (int i = 0; i < 3; ++i) {
        a.updateWater();
        a.updateLava();
    }
    ASSERT_EQ(waterLevelAt(a, 27, 230, 25), 6);
    // Far chunks edited, streamed out (kept packed in memory); two of them
    // came back and were edited again before the save.
    for (int cx = 10; cx < 14; ++cx) {
        Chunk* c = generate(cx, 0);
        a.setBlock(cx * 16 + 1, 220, 1, B_GOLD_BLOCK, 3);
        a.storeEditedChunk(*c);
        std::lock_guard<std::mutex> lk(a.chunkMutex);
        a.chunks.erase(c->pos);
        delete c;
    }
    for (int cx = 10; cx < 12; ++cx) {
        Chunk* back = new Chunk({cx, 0});
        ASSERT_TRUE(a.takeStoredChunk(*back));
        {
            std::lock_guard<std::mutex> lk(a.chunkMutex);
            a.chunks[back->pos] = back;
        }
        a.setBlock(cx * 16 + 2, 221, 2, B_IRON_BLOCK);
    }
    ASSERT_EQ(a.chunks.size() + a.storedChunkCount(), 53u);
    for (int k = 0; k < 3; ++k) a.getChest({5 * k, 70, -3}) = sampleChest(k);
    FurnaceContents& f1 = a.getFurnace({1, 2, 3});
    f1.input = {B_IRON_ORE, 3, IT_NONE};
    f1.fuel = {B_COAL_ORE, 2, IT_NONE};
    f1.output = {B_AIR, 4, IT_IRON_INGOT};
    f1.progress = 1.5f;
    f1.fuelLeft = 7.25f;
    a.getFurnace({-8, 65, 9}).input = {B_SAND, 12, IT_NONE};
    const auto before = worldImage(a);
    ASSERT_EQ(before.size(), 53u);
    ASSERT_TRUE(a.save(path, 12.5f, 81.0f, -3.25f));

    World b(WorldThreads::None);
    glm::vec3 pos(0.0f);
    ASSERT_TRUE(b.load(path, &pos));
    EXPECT_EQ(pos, glm::vec3(12.5f, 81.0f, -3.25f));
    EXPECT_EQ(b.config.seed, -4242);
    EXPECT_EQ(b.config.pyramidRarity, 77);
    const auto after = worldImage(b);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [p, im] : before) {
        auto it = after.find(p);
        ASSERT_NE(it, after.end()) << p.first << "," << p.second;
        EXPECT_TRUE(it->second == im) << "chunk " << p.first << "," << p.second;
    }
    for (int k = 0; k < 3; ++k) {
        const ChestContents& c = b.getChest({5 * k, 70, -3});
        EXPECT_EQ(c[0].count, 10 + k);
        EXPECT_EQ(c[5].item, IT_IRON_SWORD);
        EXPECT_EQ(c[26].block, B_PLANKS);
    }
    const FurnaceContents& g1 = b.getFurnace({1, 2, 3});
    EXPECT_EQ(g1.input.block, B_IRON_ORE);
    EXPECT_EQ(g1.fuel.count, 2);
    EXPECT_EQ(g1.output.item, IT_IRON_INGOT);
    EXPECT_EQ(g1.output.count, 4);
    EXPECT_FLOAT_EQ(g1.progress, 1.5f);
    EXPECT_FLOAT_EQ(g1.fuelLeft, 7.25f);
    EXPECT_EQ(b.getFurnace({-8, 65, 9}).input.count, 12);
    // Loaded chunks count as edited, so they are kept when they stream out.
    std::lock_guard<std::mutex> lk(b.chunkMutex);
    for (auto& kv : b.chunks) {
        EXPECT_TRUE(kv.second->genDone.load());
        EXPECT_TRUE(kv.second->modified.load());
        EXPECT_TRUE(kv.second->needsRemesh.load());
    }
}

// A generated chunk saved and loaded again keeps the level byte of every
// cell, not only its meaning: the full sea, the water structures lay, and
// the caves, trunks and kelp that generation cut out of the sea.
TEST(WorldFile, GeneratedFluidLevelsComeBackByteForByte) {
    TempDir dir;
    const std::string path = dir.file("saves/sea.vxl");
    World a(WorldThreads::None);
    a.config.seed = 9001;
    for (int cx = -2; cx <= 2; ++cx)
        for (int cz = -2; cz <= 2; ++cz) a.generateChunk(*addChunk(a, cx, cz));
    using Levels = std::map<std::pair<int, int>, std::vector<uint8_t>>;
    const auto levels = [](World& w) {
        Levels out;
        const auto take = [&out](const Chunk& c) {
            std::vector<uint8_t>& v = out[{c.pos.x, c.pos.z}];
            for (int i = 0; i < CHUNK_CELLS; ++i) {
                v.push_back(c.water(i));
                v.push_back(c.lava(i));
            }
        };
        {
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            for (auto& kv : w.chunks) take(*kv.second);
        }
        w.forEachStoredChunk(take);
        return out;
    };
    const Levels before = levels(a);
    size_t waterCells = 0;
    {
        std::lock_guard<std::mutex> lk(a.chunkMutex);
        for (auto& kv : a.chunks)
            for (int i = 0; i < CHUNK_CELLS; ++i) waterCells += kv.second->get(i) == B_WATER;
    }
    ASSERT_GT(waterCells, 2000u);  // a stretch of sea lies in the patch
    ASSERT_TRUE(a.save(path, 0.5f, 120.0f, 0.5f));

    World b(WorldThreads::None);
    ASSERT_TRUE(b.load(path, nullptr));
    const Levels after = levels(b);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [p, v] : before) {
        SCOPED_TRACE(std::to_string(p.first) + "," + std::to_string(p.second));
        ASSERT_EQ(after.count(p), 1u);
        const std::vector<uint8_t>& w = after.at(p);
        size_t differ = 0;
        for (size_t i = 0; i < v.size(); ++i) differ += v[i] != w[i];
        EXPECT_EQ(differ, 0u);
    }
}

// Settling, cell by cell: a fluid block reading level 0 gets its full level,
// a fluid block's own level stays, every other cell's level goes. Stretches
// with fluid, with stale levels and no fluid, with both fluids, and blocks
// past the built-in ones whose low bits spell a fluid's number.
TEST(SettledLevels, EveryCellFollowsTheRule) {
    struct Case {
        const char* name;
        BlockType (*block)(int i);
        uint8_t (*water)(int i);
        uint8_t (*lava)(int i);
    };
    const Case cases[] = {
        {"stale levels, no fluid",
         [](int i) -> BlockType { return i % 5 ? B_STONE : B_AIR; },
         [](int i) -> uint8_t { return i % 7 == 0 ? 3 : 0; },
         [](int i) -> uint8_t { return i % 11 == 0 ? 2 : 0; }},
        {"water and lava with some levels kept",
         [](int i) -> BlockType { return i % 3 == 0 ? B_WATER : (i % 3 == 1 ? B_LAVA : B_SWAMP_WATER); },
         [](int i) -> uint8_t { return i % 4 == 0 ? 5 : 0; },
         [](int i) -> uint8_t { return i % 6 == 0 ? 4 : 0; }},
        {"fluid in some stretches only",
         [](int i) -> BlockType { return (i >> 8) % 3 == 0 ? B_WATER : ((i >> 8) % 3 == 1 ? B_STONE : B_LAVA); },
         [](int i) -> uint8_t { return i % 9 == 0 ? 6 : 0; },
         [](int i) -> uint8_t { return i % 13 == 0 ? 1 : 0; }},
        {"blocks past 512 that only look like fluid",
         [](int i) -> BlockType { return static_cast<BlockType>(i & 1 ? 1024 + B_LAVA : 512 + B_WATER); },
         [](int i) -> uint8_t { return i % 2 == 0 ? 7 : 0; },
         [](int i) -> uint8_t { return i % 3 == 0 ? 2 : 0; }},
    };
    for (const Case& k : cases) {
        auto c = std::make_unique<Chunk>(ChunkPos{0, 0});
        for (int i = 0; i < CHUNK_CELLS; ++i) {
            c->set(i, k.block(i));
            c->setWater(i, k.water(i));
            c->setLava(i, k.lava(i));
        }
        settleFullLevels(*c);
        int wrong = 0;
        for (int i = 0; i < CHUNK_CELLS; ++i) {
            const BlockType b = k.block(i);
            const bool water = b == B_WATER || b == B_SWAMP_WATER, lava = b == B_LAVA;
            const uint8_t w = water ? (k.water(i) ? k.water(i) : FULL_WATER_LEVEL) : 0;
            const uint8_t l = lava ? (k.lava(i) ? k.lava(i) : FULL_LAVA_LEVEL) : 0;
            wrong += c->get(i) != b || c->water(i) != w || c->lava(i) != l;
        }
        EXPECT_EQ(wrong, 0) << k.name;
    }
}

// Loading sets full levels run by run where the file has fluid: the levels
// (and the level memory) are those of settling the loaded cells one by one,
// from version 6 runs and from legacy raw cells alike, and a chunk without
// fluid keeps no level memory.
TEST(WorldFile, LoadedLevelsAreTheSettledOnes) {
    // Runs that start and end inside level bands and cross them.
    const auto kindAt = [](int i) -> BlockType {
        if (i >= 200 && i < 5000) return i % 977 < 40 ? B_SWAMP_WATER : B_WATER;
        if (i >= 5000 && i < 5300) return B_LAVA;
        if (i >= 40000 && i < 40017) return B_WATER;
        if (i >= 60000 && i < 65536) return i % 3 ? B_LAVA : B_STONE;
        return i < 30000 ? B_STONE : B_AIR;
    };
    Chunk expected({0, 0});
    for (int i = 0; i < CHUNK_CELLS; ++i) expected.set(i, kindAt(i));
    settleFullLevels(expected);
    const auto check = [&](World& w) {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        const Chunk* wet = w.findChunkLocked(0, 0);
        const Chunk* dry = w.findChunkLocked(1, 0);
        ASSERT_TRUE(wet && dry);
        size_t differ = 0;
        for (int i = 0; i < CHUNK_CELLS; ++i)
            differ += wet->get(i) != expected.get(i) || wet->water(i) != expected.water(i) ||
                      wet->lava(i) != expected.lava(i);
        EXPECT_EQ(differ, 0u);
        EXPECT_EQ(wet->storeBytes(), expected.storeBytes());
        EXPECT_FALSE(dry->hasWaterLevels());
        EXPECT_FALSE(dry->hasLavaLevels());
    };
    TempDir dir;
    {
        World a(WorldThreads::None);
        Chunk* wet = addChunk(a, 0, 0);
        for (int i = 0; i < CHUNK_CELLS; ++i) wet->set(i, kindAt(i));
        settleFullLevels(*wet);
        Chunk* dry = addChunk(a, 1, 0);
        for (int i = 0; i < 30000; ++i) dry->set(i, B_STONE);
        ASSERT_TRUE(a.save(dir.file("v6.vxl"), 0.5f, 80.0f, 0.5f));
        World b(WorldThreads::None);
        ASSERT_TRUE(b.load(dir.file("v6.vxl"), nullptr));
        check(b);
    }
    {
        SaveBuf b;
        b.w32(0x574C5856);
        b.w32(5);
        SaveBuf body = payloadStart(WorldConfig{}, {0.5f, 80.0f, 0.5f});
        b.wbytes(body.data.data(), body.size());
        b.w32(2);
        for (int k = 0; k < 2; ++k) {
            b.wi32(k);
            b.wi32(0);
            for (int i = 0; i < CHUNK_CELLS; ++i) b.w16(k == 0 ? kindAt(i) : i < 30000 ? B_STONE : B_AIR);
        }
        b.w32(0);  // chests
        b.w32(0);  // furnaces
        writeFile(dir.file("v5.vxl"), std::string(b.data.begin(), b.data.end()));
        World w(WorldThreads::None);
        ASSERT_TRUE(w.load(dir.file("v5.vxl"), nullptr));
        check(w);
    }
}

TEST(WorldFile, UniformChunkIsTwoRuns) {
    TempDir dir;
    World w(WorldThreads::None);
    Chunk* c = addChunk(w, 2, -1);
    for (int i = 0; i < CHUNK_CELLS; ++i) c->set(i, B_STONE);
    ASSERT_TRUE(w.save(dir.file("u.vxl"), 0, 0, 0));
    const std::vector<uint8_t> p = payloadOf(readFile(dir.file("u.vxl")));
    ByteCursor cur(p.data(), p.size());
    cur.skip(168 + 12);
    EXPECT_EQ(cur.r32(), 1u);
    EXPECT_EQ(cur.ri32(), 2);
    EXPECT_EQ(cur.ri32(), -1);
    EXPECT_EQ(cur.r32(), 8u);
    EXPECT_EQ(cur.r16(), 65535);
    EXPECT_EQ(cur.r16(), B_STONE);
    EXPECT_EQ(cur.r16(), 1);
    EXPECT_EQ(cur.r16(), B_STONE);
    EXPECT_EQ(cur.r32(), 0u);  // chests
    EXPECT_EQ(cur.r32(), 0u);  // furnaces
    EXPECT_TRUE(cur.atEnd());
}

TEST(WorldFile, EmptyWorldIsHeadPositionAndThreeZeroCounts) {
    TempDir dir;
    World w(WorldThreads::None);
    w.config.seed = 99;
    ASSERT_TRUE(w.save(dir.file("e.vxl"), 1.0f, 2.0f, 3.0f));
    const std::string file = readFile(dir.file("e.vxl"));
    ByteCursor h(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    EXPECT_EQ(h.r32(), 0x574C5856u);
    EXPECT_EQ(h.r32(), 6u);
    EXPECT_EQ(h.r32(), 168u + 12u + 12u);
    const std::vector<uint8_t> p = payloadOf(file);
    ASSERT_EQ(p.size(), 192u);
    uint8_t head[168] = {};
    w.config.writeHead(head);
    EXPECT_EQ(std::memcmp(p.data(), head, 168), 0);
    ByteCursor cur(p.data() + 168, 24);
    EXPECT_FLOAT_EQ(cur.rf32(), 1.0f);
    EXPECT_FLOAT_EQ(cur.rf32(), 2.0f);
    EXPECT_FLOAT_EQ(cur.rf32(), 3.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cur.r32(), 0u);
}

// Versions 4 and 5: uncompressed bodies with raw chunk arrays.
TEST(WorldFile, LegacyVersionsLoad) {
    for (uint32_t version : {4u, 5u}) {
        TempDir dir;
        WorldConfig cfg;
        cfg.seed = 4000 + static_cast<int>(version);
        SaveBuf b;
        b.w32(0x574C5856);
        b.w32(version);
        SaveBuf body = payloadStart(cfg, {7.0f, 90.0f, -7.0f});
        b.wbytes(body.data.data(), body.size());
        b.w32(2);
        for (int k = 0; k < 2; ++k) {
            b.wi32(k);
            b.wi32(-k);
            for (int i = 0; i < CHUNK_CELLS; ++i) b.w16(i < 300 ? B_STONE : (i == 5000 ? 60000 : B_AIR));
        }
        b.w32(1);  // one chest
        b.wi32(4);
        b.wi32(64);
        b.wi32(-4);
        for (int s = 0; s < 27; ++s) {
            b.w16(s == 0 ? B_AIR : B_DIRT);
            b.wi32(s == 0 ? 1 : -5);
            if (version == 5) b.w8(s == 0 ? IT_BOW : 0);
        }
        b.w32(1);  // one furnace
        b.wi32(0);
        b.wi32(1);
        b.wi32(2);
        for (int s = 0; s < 3; ++s) {
            b.w16(B_SAND);
            b.wi32(s + 1);
        }
        b.wf32(2.0f);
        b.wf32(3.0f);
        writeFile(dir.file("old.vxl"), std::string(b.data.begin(), b.data.end()));
        World w(WorldThreads::None);
        glm::vec3 pos(0.0f);
        ASSERT_TRUE(w.load(dir.file("old.vxl"), &pos)) << version;
        EXPECT_EQ(w.config.seed, cfg.seed);
        EXPECT_EQ(pos, glm::vec3(7.0f, 90.0f, -7.0f));
        EXPECT_EQ(w.getBlock(0, 0, 0), B_STONE);
        EXPECT_EQ(w.getBlock(16, 0, -16), B_STONE);
        // Cell 5000 held an unknown value: it reads as Air.
        EXPECT_EQ(w.getBlock(0, 56, 8), B_AIR);
        const ChestContents& c = w.getChest({4, 64, -4});
        EXPECT_EQ(c[0].item, version == 5 ? IT_BOW : IT_NONE);
        EXPECT_EQ(c[0].count, version == 5 ? 1 : 0);
        EXPECT_EQ(c[1].block, B_DIRT);
        EXPECT_EQ(c[1].count, 0);  // negative counts are clamped
        EXPECT_EQ(w.getFurnace({0, 1, 2}).output.count, 3);
        EXPECT_FLOAT_EQ(w.getFurnace({0, 1, 2}).fuelLeft, 3.0f);
        // Cut short anywhere in the body, a legacy file is refused whole.
        const std::string whole = readFile(dir.file("old.vxl"));
        writeFile(dir.file("cut.vxl"), whole.substr(0, whole.size() - 5));
        World x(WorldThreads::None);
        EXPECT_FALSE(x.load(dir.file("cut.vxl")));
        EXPECT_TRUE(x.chunks.empty());
        EXPECT_TRUE(x.chests.empty());
    }
}

namespace {

struct Refusal {
    const char* name;
    std::function<std::string()> build;  // the file's bytes
    std::string message;                 // exact standard error text
};

SaveBuf oneChunkPayload(const std::vector<std::pair<uint16_t, uint16_t>>& runs, int64_t runBytes = -1) {
    WorldConfig cfg;
    cfg.seed = 555;
    SaveBuf p = payloadStart(cfg, {1, 2, 3});
    p.w32(1);
    p.wi32(0);
    p.wi32(0);
    p.w32(runBytes >= 0 ? static_cast<uint32_t>(runBytes) : static_cast<uint32_t>(runs.size() * 4));
    for (auto [len, b] : runs) {
        p.w16(len);
        p.w16(b);
    }
    p.w32(0);
    p.w32(0);
    return p;
}

const std::vector<std::pair<uint16_t, uint16_t>> FULL = {{65535, B_STONE}, {1, B_DIRT}};

}  // namespace

class WorldFileRefusal : public ::testing::TestWithParam<Refusal> {};

// Every refusal prints its line and leaves the running world as it was.
TEST_P(WorldFileRefusal, RefusesAndChangesNothing) {
    const Refusal& r = GetParam();
    TempDir dir;
    const std::string path = dir.file("bad.vxl");
    writeFile(path, r.build());
    World w(WorldThreads::None);
    w.config.seed = 31337;
    poke(w, 0, 10, 0, B_GLASS);
    w.getChest({1, 1, 1})[0] = {B_STONE, 5, IT_NONE};
    glm::vec3 pos(-1.0f);
    bool ok = true;
    const std::string err = errOf([&] { ok = w.load(path, &pos); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, r.message == "CANNOT_OPEN" ? "[World::load] cannot open " + path + "\n"
                   : r.message == "BAD_MAGIC"  ? "[World::load] bad magic in " + path + "\n"
                                               : r.message);
    EXPECT_EQ(w.config.seed, 31337);
    EXPECT_EQ(pos, glm::vec3(-1.0f));
    EXPECT_EQ(w.chunks.size(), 1u);
    EXPECT_EQ(w.getBlock(0, 10, 0), B_GLASS);
    EXPECT_EQ(w.getChest({1, 1, 1})[0].count, 5);
    EXPECT_EQ(w.chests.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorldFileRefusal,
    ::testing::Values(
        Refusal{"BadMagic", [] { return std::string("VXLX\x06\0\0\0", 8) + std::string(40, '\0'); }, "BAD_MAGIC"},
        Refusal{"Empty", [] { return std::string(); }, "BAD_MAGIC"},
        Refusal{"Version3", [] { return v6File(oneChunkPayload(FULL), 3); },
                "[World::load] version mismatch (got 3, want 6) \u2014 please delete old save.\n"},
        Refusal{"Version7", [] { return v6File(oneChunkPayload(FULL), 7); },
                "[World::load] version mismatch (got 7, want 6) \u2014 please delete old save.\n"},
        Refusal{"ZeroRawSize", [] { return v6File(oneChunkPayload(FULL), 6, 0); }, "[World::load] bad v6 header\n"},
        Refusal{"ZeroPackedSize", [] { return v6File(oneChunkPayload(FULL), 6, -1, 0); },
                "[World::load] bad v6 header\n"},
        Refusal{"RawSizeBeyondAnyDeflate", [] { return v6File(oneChunkPayload(FULL), 6, 0x7fffffff, 100); },
                "[World::load] bad v6 header\n"},
        Refusal{"HeaderCut", [] { return v6File(oneChunkPayload(FULL)).substr(0, 12); },
                "[World::load] bad v6 header\n"},
        Refusal{"TruncatedBody", [] { return v6File(oneChunkPayload(FULL), 6, -1, -1, 10); },
                "[World::load] truncated v6 file\n"},
        Refusal{"RawSizeMismatch",
                [] {
                    SaveBuf p = oneChunkPayload(FULL);
                    return v6File(p, 6, static_cast<int64_t>(p.size()) + 1);
                },
                "[World::load] zlib decompress failed: 0\n"},
        Refusal{"RunOverrun", [] { return v6File(oneChunkPayload({{65535, B_STONE}, {2, B_DIRT}})); },
                "[World::load] RLE decode error at chunk 0\n"},
        Refusal{"RunUnderrun", [] { return v6File(oneChunkPayload({{65535, B_STONE}})); },
                "[World::load] RLE decode error at chunk 0\n"},
        Refusal{"RunBytesPastPayload", [] { return v6File(oneChunkPayload(FULL, 4000)); },
                "[World::load] RLE decode error at chunk 0\n"},
        Refusal{"RunBytesNotWholeRuns", [] { return v6File(oneChunkPayload(FULL, 6)); },
                "[World::load] RLE decode error at chunk 0\n"},
        Refusal{"ZeroRunsNeverAdvance", [] { return v6File(oneChunkPayload({{0, 1}, {0, 1}, {0, 1}})); },
                "[World::load] RLE decode error at chunk 0\n"},
        Refusal{"ChunkCountBeyondPayload",
                [] {
                    SaveBuf p = oneChunkPayload(FULL);
                    p.put32(168 + 12, 0xFFFFFFFFu);
                    return v6File(p);
                },
                "[World::load] RLE decode error at chunk 1\n"}),
    [](const auto& info) { return info.param.name; });

TEST(WorldFile, MissingFileIsRefused) {
    World w(WorldThreads::None);
    const std::string err = errOf([&] { EXPECT_FALSE(w.load("/nonexistent/dir/none.vxl")); });
    EXPECT_EQ(err, "[World::load] cannot open /nonexistent/dir/none.vxl\n");
}

// Values a file cannot be trusted with are made safe before they reach the game.
TEST(WorldFile, LoaderNormalisesUntrustedValues) {
    TempDir dir;
    WorldConfig cfg;
    cfg.pyramidRarity = 0;
    cfg.skylandGroveRarity = -3;
    cfg.whiteSanctuaryRarity = 9;
    SaveBuf p = payloadStart(cfg, {0, 0, 0});
    p.data[124] = 7;  // a bool byte other than 0 or 1
    p.w32(1);
    p.wi32(0);
    p.wi32(0);
    p.w32(12);
    p.w16(100);
    p.w16(9999);  // no block has this value
    p.w16(0);     // a zero-length run is skipped
    p.w16(B_STONE);
    p.w16(65436);
    p.w16(B_DIRT);
    p.w32(1);
    p.wi32(9);
    p.wi32(9);
    p.wi32(9);
    for (int s = 0; s < 27; ++s) {
        p.w16(s == 1 ? 30000 : B_AIR);
        p.wi32(s == 2 ? -40 : 3);
        p.w8(s == 0 ? 200 : (s == 3 ? 149 : IT_ARROW));  // 200 and 149 name no item
        p.w8(0);
    }
    p.w32(0);
    writeFile(dir.file("odd.vxl"), v6File(p));
    World w(WorldThreads::None);
    ASSERT_TRUE(w.load(dir.file("odd.vxl")));
    EXPECT_EQ(w.config.pyramidRarity, 1);
    EXPECT_EQ(w.config.skylandGroveRarity, 1);
    EXPECT_EQ(w.config.whiteSanctuaryRarity, 9);
    EXPECT_TRUE(w.config.starterStructures);
    EXPECT_EQ(w.getBlock(0, 0, 0), B_AIR);    // cells 0..99 held 9999
    EXPECT_EQ(w.getBlock(0, 100 / 16, 100 % 16), B_DIRT);
    const ChestContents& c = w.getChest({9, 9, 9});
    EXPECT_EQ(c[0].item, IT_NONE);
    EXPECT_EQ(c[0].count, 0);  // an item slot whose item is unknown is empty
    EXPECT_EQ(c[1].block, B_AIR);
    EXPECT_EQ(c[2].count, 0);
    EXPECT_EQ(c[3].item, IT_NONE);
    EXPECT_EQ(c[4].item, IT_ARROW);
    EXPECT_EQ(c[4].count, 3);
}

// A payload cut short in the chest section still loads; missing values are 0.
TEST(WorldFile, PayloadEndingInsideChestsLoads) {
    TempDir dir;
    SaveBuf p = oneChunkPayload(FULL);
    p.data.resize(p.size() - 8);  // drop the two zero counts
    p.w32(2);                     // two chests announced, one and a half present
    for (int i = 0; i < 3; ++i) p.wi32(i + 1);
    for (int s = 0; s < 27; ++s) {
        p.w16(B_STONE);
        p.wi32(s);
        p.w8(0);
        p.w8(0);
    }
    p.wi32(-1);
    writeFile(dir.file("short.vxl"), v6File(p));
    World w(WorldThreads::None);
    ASSERT_TRUE(w.load(dir.file("short.vxl")));
    EXPECT_EQ(w.chests.size(), 2u);
    EXPECT_EQ(w.getChest({1, 2, 3})[26].count, 26);
    EXPECT_EQ(w.getChest({-1, 0, 0})[0].block, B_AIR);
    EXPECT_TRUE(w.furnaces.empty());
}

// Loading over a loaded chunk replaces its blocks and asks for a new mesh; a
// stored chunk far from the saved position waits in the edited-chunk store.
TEST(WorldFile, LoadReplacesLoadedChunksAndStoresFarOnes) {
    TempDir dir;
    World a(WorldThreads::None);
    layeredChunk(a, 0, 0);
    layeredChunk(a, 400, 0);
    ASSERT_TRUE(a.save(dir.file("w.vxl"), 8.0f, 70.0f, 8.0f));
    World b(WorldThreads::None);
    Chunk* here = addChunk(b, 0, 0);
    here->set(cellIndex(3, 200, 3), B_GLASS);
    here->needsRemesh.store(false);
    ASSERT_TRUE(b.load(dir.file("w.vxl")));
    EXPECT_EQ(b.getBlock(3, 200, 3), B_AIR);
    EXPECT_EQ(b.getBlock(3, 0, 3), B_OBSIDIAN);
    EXPECT_TRUE(here->needsRemesh.load());
    EXPECT_EQ(b.chunks.size(), 1u);
    EXPECT_TRUE(b.hasStoredChunk({400, 0}));
    auto far = std::make_unique<Chunk>(ChunkPos{400, 0});
    ASSERT_TRUE(b.takeStoredChunk(*far));
    EXPECT_EQ(imageOf(*far), imageOf(*addChunk(a, 400, 0)));
}

// A chunk still being generated is not saved; a spell's temporary block is
// saved as the block it will restore, unless the player replaced it.
TEST(WorldFile, SavesOnlyFinishedChunksAndPendingRestores) {
    TempDir dir;
    World a(WorldThreads::None);
    layeredChunk(a, 0, 0);
    Chunk* raw = addChunk(a, 1, 0);
    raw->genDone.store(false);
    a.addTimedChange(2, 61, 2, B_LAVA, B_STONE, 30.0f);
    a.addTimedChange(4, 61, 4, B_AIR, B_DIRT, 30.0f);
    a.setBlock(4, 61, 4, B_CHEST);
    a.addTimedChange(6, 61, 6, B_ICE, B_WATER, 30.0f);
    a.addTimedChange(6, 61, 6, B_AIR, B_ICE, 30.0f);  // stacked: unwinds to Water
    ASSERT_TRUE(a.save(dir.file("t.vxl"), 0, 0, 0));
    World b(WorldThreads::None);
    ASSERT_TRUE(b.load(dir.file("t.vxl")));
    EXPECT_EQ(b.chunks.size(), 1u);
    EXPECT_EQ(b.getBlock(2, 61, 2), B_STONE);
    EXPECT_EQ(b.getBlock(4, 61, 4), B_CHEST);
    EXPECT_EQ(b.getBlock(6, 61, 6), B_WATER);
    EXPECT_EQ(a.getBlock(2, 61, 2), B_LAVA);  // saving changes nothing in the running world
}

// Blocks a collapse set falling stand in no cell until they land: a save made
// meanwhile (the last one before quitting) writes each where the running
// world lands it, and leaves the running world as it was.
TEST(WorldFile, FallingBlocksSavedWhereTheyComeToRest) {
    TempDir dir;
    World a(WorldThreads::None);
    layeredChunk(a, 0, 0);  // column (3, 3) has Grass at 66, column (5, 5) at 62
    for (int y = 69; y <= 72; ++y) poke(a, 3, y, 3, y == 70 ? B_PLANKS : B_STONE);
    poke(a, 3, 68, 3, B_STONE);
    a.setBlock(3, 68, 3, B_AIR);  // 69..72 lose their support, two cells over the Grass
    ASSERT_EQ(a.fallingBlocks.size(), 4u);
    a.tickFallingBlocks(0.35f);  // past the wobble: all four on their way
    a.tickFallingBlocks(0.05f);
    // Over water a body sinks to the bottom, finds the cell taken and is lost.
    poke(a, 5, 63, 5, B_WATER);
    FallingBlock sinking;
    sinking.pos = {5.5f, 75.0f, 5.5f};
    sinking.block = B_BRICKS;
    a.fallingBlocks.push_back(sinking);  // still wobbling (delay) when saved
    ASSERT_EQ(a.getBlock(3, 72, 3), B_AIR);
    const size_t falling = a.fallingBlocks.size();
    ASSERT_EQ(falling, 5u);
    ASSERT_TRUE(a.save(dir.file("f.vxl"), 0, 0, 0));
    EXPECT_EQ(a.fallingBlocks.size(), falling);

    World b(WorldThreads::None);
    ASSERT_TRUE(b.load(dir.file("f.vxl")));
    for (int steps = 0; !a.fallingBlocks.empty() && steps < 1000; ++steps) a.tickFallingBlocks(0.02f);
    ASSERT_TRUE(a.fallingBlocks.empty());
    for (auto [x, z] : {std::pair{3, 3}, std::pair{5, 5}})
        for (int y = 55; y <= 80; ++y) EXPECT_EQ(b.getBlock(x, y, z), a.getBlock(x, y, z)) << x << "," << y << "," << z;
    // The pillar stands on the Grass, the Planks second from the bottom.
    EXPECT_EQ(b.getBlock(3, 67, 3), B_STONE);
    EXPECT_EQ(b.getBlock(3, 68, 3), B_PLANKS);
    EXPECT_EQ(b.getBlock(3, 70, 3), B_STONE);
    EXPECT_EQ(b.getBlock(3, 71, 3), B_AIR);
    EXPECT_EQ(b.getBlock(5, 63, 5), B_WATER);
    EXPECT_EQ(b.getBlock(5, 64, 5), B_AIR);
}

// A directory where the temporary file should go: the save fails, says so,
// and the previous world file is left intact.
TEST(WorldFile, DirectoryInPlaceOfTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("w.vxl");
    World w(WorldThreads::None);
    layeredChunk(w, 0, 0);
    ASSERT_TRUE(w.save(path, 0, 0, 0));
    const std::string before = readFile(path);
    std::filesystem::create_directory(path + ".tmp");
    w.setBlock(1, 100, 1, B_GLASS);
    testing::internal::CaptureStdout();
    bool ok = true;
    const std::string err = errOf([&] { ok = w.save(path, 0, 0, 0); });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, "[World::save] cannot open " + path + ".tmp\n");
    EXPECT_EQ(out.find("[World::save]"), std::string::npos);  // no success line
    EXPECT_EQ(readFile(path), before);
}

// Killing the saving process at random moments never leaves a file that does
// not load: it holds either the previous save or the new one.
TEST(WorldFile, KilledSavesLeaveOldOrNewFile) {
    TempDir dir;
    const std::string path = dir.file("k.vxl");
    World w(WorldThreads::None);
    for (int cx = 0; cx < 3; ++cx)
        for (int cz = 0; cz < 3; ++cz) layeredChunk(w, cx, cz);
    w.config.seed = 0;
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(w.save(path, 0, 0, 0));
    const auto saveUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    const unsigned spread = static_cast<unsigned>(std::max<long long>(saveUs * 3, 2000));
    std::mt19937 rng(12345);
    int current = 0;
    for (int i = 1; i <= 100; ++i) {
        w.config.seed = i;
        poke(w, 0, 200, 0, static_cast<BlockType>(1 + i % 50));  // the save's number in a block too
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves over and over, telling the parent after each one.
            std::freopen("/dev/null", "w", stdout);
            for (;;)
                if (w.save(path, 0, 0, 0)) (void)!write(done[1], "s", 1);
        }
        close(done[1]);
        // Every other kill waits for one finished save first, so both outcomes
        // (killed before any new save, and during a later one) are covered.
        const bool waited = i % 2 == 0;
        char c;
        pollfd pfd{done[0], POLLIN, 0};
        const ssize_t got = !waited ? 1 : (poll(&pfd, 1, 30000) == 1 ? read(done[0], &c, 1) : 0);
        usleep(static_cast<useconds_t>(rng() % spread));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(done[0]);
        ASSERT_EQ(got, 1) << "the saving process never finished a save";
        World r(WorldThreads::None);
        testing::internal::CaptureStdout();
        const bool loaded = r.load(path);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << "after kill " << i;
        const int seed = r.config.seed;
        if (waited) {
            ASSERT_EQ(seed, i) << "a finished save was lost";
        }
        ASSERT_TRUE(seed == current || seed == i) << "save " << i << " left seed " << seed;
        if (seed == i) {
            EXPECT_EQ(r.getBlock(0, 200, 0), static_cast<BlockType>(1 + i % 50));
        }
        current = seed;
    }
}
