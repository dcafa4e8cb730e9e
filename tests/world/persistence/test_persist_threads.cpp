#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fluid_scene.h"
#include "world_file_helpers.h"

// Water flowing on its own thread while the main thread edits blocks and saves:
// the save's per-chunk copies and the fluid writes share only chunkMutex.
TEST(PersistThreads, SaveWhileFluidsFlow) {
    TempDir dir;
    World w(WorldThreads::None);
    fillBox(w, -20, 10, -20, 20, 10, 20, B_STONE);
    std::atomic<bool> stop{false};
    std::thread fluids([&] {
        while (!stop.load()) {
            w.updateWater();
            w.updateLava();
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 10; ++i) {
        w.setBlock(-10 + 2 * i, 11, 0, i % 2 ? B_WATER : B_LAVA);
        w.getChest({i, 12, 0})[0] = {B_STONE, i, IT_NONE};
        ASSERT_TRUE(w.save(dir.file("t.vxl"), 0, 12, 0));
    }
    stop.store(true);
    fluids.join();
    World back(WorldThreads::None);
    ASSERT_TRUE(back.load(dir.file("t.vxl")));
    EXPECT_EQ(back.getBlock(-10, 11, 0), B_LAVA);
    EXPECT_EQ(back.getChest({9, 12, 0})[0].count, 9);
}
