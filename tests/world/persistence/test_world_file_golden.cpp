// A world file pinned by digest: the same world must save to the same bytes,
// and loading that file and saving again must too, whatever the cell store.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "support/digest.h"
#include "support/mesh_scenes.h"
#include "temp_dir.h"

namespace {

// Ocean and plains chunks, partial water and lava levels, meta bytes, a
// pending timed change, a chest, and one edited chunk kept packed in memory.
void buildWorld(World& w) {
    using namespace mesh_scenes;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            Chunk* c = new Chunk({dx, dz});
            fillChunk(*c, (dx + dz) & 1 ? Plains : Ocean);
            c->generated.store(true);
            c->genDone.store(true);
            std::lock_guard<std::mutex> lk(w.chunkMutex);
            w.chunks[c->pos] = c;
        }
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    Chunk* o = w.findChunkLocked(0, 0);
    for (int lx = 0; lx < 16; ++lx) {
        const int i = cellIndex(lx, 96, 3);
        o->set(i, B_WATER);
        o->setWater(i, static_cast<uint8_t>(1 + lx % 7));
        const int j = cellIndex(lx, 150, 9);
        o->set(j, B_LAVA);
        o->setLava(j, static_cast<uint8_t>(1 + lx % 6));
        o->meta[cellIndex(lx, 151, 9)] = static_cast<uint8_t>(lx * 3);
        o->set(cellIndex(lx, 151, 9), B_RAIL);
    }
    o->modified.store(true);
}

std::string saveBytes(World& w, const std::string& path) {
    testing::internal::CaptureStdout();
    const bool ok = w.save(path, 5.5f, 120.0f, -3.25f);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok);
    return readFile(path);
}

}  // namespace

TEST(WorldFileGolden, SameWorldSameBytes) {
    TempDir dir;
    World w(WorldThreads::None);
    w.config.seed = 1234;
    buildWorld(w);
    // Edited far chunk, streamed out.
    {
        Chunk* far = new Chunk({9, -4});
        mesh_scenes::fillChunk(*far, mesh_scenes::Mountains);
        far->set(cellIndex(2, 200, 2), B_GOLD_BLOCK);
        far->meta[cellIndex(2, 200, 2)] = 7;
        far->generated.store(true);
        far->genDone.store(true);
        far->modified.store(true);
        w.storeEditedChunk(*far);
        delete far;
    }
    w.addTimedChange(3, 140, 4, B_ICE, B_AIR, 30.0f);
    ChestContents chest{};
    chest[0] = {B_STONE, 12, IT_NONE};
    chest[4] = {B_AIR, 1, IT_IRON_SWORD};
    w.setChest({1, 101, 1}, chest);

    const std::string first = saveBytes(w, dir.file("a.vxl"));
    std::printf("saved: 0x%016" PRIx64 "ull (%zu bytes)\n", fnv1a(first), first.size());
    EXPECT_EQ(fnv1a(first), 0xfb083bf5c2ddb354ull);

    World back(WorldThreads::None);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(back.load(dir.file("a.vxl")));
    testing::internal::GetCapturedStdout();
    const std::string again = saveBytes(back, dir.file("b.vxl"));
    std::printf("loaded and saved: 0x%016" PRIx64 "ull (%zu bytes)\n", fnv1a(again), again.size());
    EXPECT_EQ(fnv1a(again), 0xe45a80c02e04dc89ull);
}
