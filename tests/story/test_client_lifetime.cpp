// Threads and shutdown of the client (also run under AddressSanitizer).
#include <dirent.h>

#include "story/story_client_fixture.h"

namespace {

using Answer = FakeModelServer::Answer;
using ClientLifetime = ClientTest;

int threadCount() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ++n;
        closedir(d);
    }
    return n;
}

TEST_F(ClientLifetime, TenThousandRequestsKeepTheThreadCountBounded) {
    startOnline();
    const int before = threadCount();
    constexpr int N = 10000;
    int done = 0, most = before;
    // In batches, as frames would ask: the count is sampled while they run.
    for (int sent = 0; sent < N;) {
        for (int k = 0; k < 100; ++k, ++sent) ai->requestAsync("p", [&](const std::string& r) {
            EXPECT_EQ(r, "ok");
            ++done;
        });
        ASSERT_TRUE(drainUntil([&] {
            most = std::max(most, threadCount());
            return done == sent;
        }, std::chrono::seconds(60)));
    }
    EXPECT_EQ(done, N);
    EXPECT_EQ(server->generateCount(), N);
    EXPECT_EQ(server->maxInFlight(), 1);
    // One worker for the client, and a connection thread or two of the fake.
    EXPECT_LE(most - before, 8) << "threads before: " << before << ", most seen: " << most;
}

TEST_F(ClientLifetime, ShutdownDoesNotWaitForAStalledRequest) {
    startOnline();
    server->script({Answer::stall()});
    std::atomic<int> ran{0};
    ai->requestAsync("stalls", [&](const std::string&) { ++ran; });
    ai->requestAsync("waits behind it", [&](const std::string&) { ++ran; });
    ASSERT_TRUE(server->waitForGenerates(1, std::chrono::seconds(10)));

    const auto t0 = std::chrono::steady_clock::now();
    ai->stop();
    closePendingCallbacks();
    const bool ended = waitForDetachedWorkers(std::chrono::milliseconds(1500));
    const auto took = std::chrono::steady_clock::now() - t0;
    EXPECT_TRUE(ended);
    EXPECT_LT(took, std::chrono::milliseconds(500));
    EXPECT_EQ(liveDetachedWorkers(), 0);
    // Requests after the stop are not sent, and nothing runs any more.
    ai->requestAsync("after", [&](const std::string&) { ++ran; });
    for (int k = 0; k < 3; ++k) drainPendingCallbacks();
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(server->generateCount(), 1);
    ai.reset();  // joins the finished worker
    reopenPendingCallbacks();
}

}  // namespace
