/*
 * Checks the queue that carries replies from worker threads to the thread that drains it, and the
 * count of live workers that shutdown waits for. A queued callback waits for a drain and runs on
 * the draining thread; once the queue is closed, new replies are dropped. The queue is shared by
 * the whole process, so each test reopens it first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/pending_callbacks.h"

namespace {

TEST(PendingCallbacks, WorkerRepliesRunOnTheDrainingThreadInOrder) {
    reopenPendingCallbacks();
    std::vector<std::string> got;
    const std::thread::id main = std::this_thread::get_id();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queuePendingCallback("reply " + std::to_string(i), [&, main](const std::string& r) {
                EXPECT_EQ(std::this_thread::get_id(), main);
                got.push_back(r);
            });
    });
    // After the join all three replies are queued, so the check below cannot pass merely because
    // the worker was slow.
    worker.join();
    EXPECT_TRUE(got.empty()) << "nothing runs before the frame drains";
    drainPendingCallbacks();
    EXPECT_EQ(got, (std::vector<std::string>{"reply 0", "reply 1", "reply 2"}));
    drainPendingCallbacks();
    EXPECT_EQ(got.size(), 3u);
}

TEST(PendingCallbacks, ACallbackMayQueueTheNextRequest) {
    reopenPendingCallbacks();
    int runs = 0;
    queuePendingCallback("first", [&](const std::string&) {
        ++runs;
        queuePendingCallback("second", [&](const std::string&) { ++runs; });
    });
    drainPendingCallbacks();
    // A callback queued during a drain waits for the next one, so a chain of requests cannot keep
    // one frame draining forever.
    EXPECT_EQ(runs, 1);
    drainPendingCallbacks();
    EXPECT_EQ(runs, 2);
}

TEST(PendingCallbacks, ShutdownWaitsForWorkersAndDropsLateReplies) {
    reopenPendingCallbacks();
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    std::thread slow([&] {
        // Counts this thread as live until the lambda ends, which is after its reply was handed
        // over.
        DetachedWork guard;
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        queuePendingCallback("late", [&](const std::string&) { ++ran; });
    });
    while (liveDetachedWorkers() == 0) std::this_thread::yield();
    EXPECT_FALSE(waitForDetachedWorkers(std::chrono::milliseconds(30))) << "a stuck worker times out";

    // Closed before the worker is released, so its reply is certain to come late.
    closePendingCallbacks();
    release = true;
    EXPECT_TRUE(waitForDetachedWorkers(std::chrono::milliseconds(5000)));
    slow.join();
    drainPendingCallbacks();
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(liveDetachedWorkers(), 0);
    reopenPendingCallbacks();
}

}  // namespace
