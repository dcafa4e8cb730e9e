// A test binary for the thread rule's own test: each case starts threads in a
// different way, or none.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "world/world.h"

TEST(Probe, StartsNoThread) { SUCCEED(); }

TEST(Probe, StartsAThread) {
    std::thread t([] {});
    t.join();
}

TEST(Probe, StartsAnAsyncTask) { EXPECT_EQ(std::async(std::launch::async, [] { return 7; }).get(), 7); }

// The game's own code, linked into the binary: the world's worker threads.
TEST(Probe, StartsTheWorldsWorkers) {
    World world(WorldThreads::Start);
}
