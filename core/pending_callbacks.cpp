/*
 * Carries replies from worker threads to the main thread through a locked queue that shutdown can
 * close, and separately counts live detached workers so that shutdown can wait for them.
 */
#include "core/pending_callbacks.h"

#include <condition_variable>

// Immortal on purpose: detached threads may outlive main's objects.
std::vector<PendingCB>& g_pendingCBs = *new std::vector<PendingCB>();
std::mutex& g_pendingMutex = *new std::mutex();

namespace {
bool s_pendingClosed = false;  // guarded by g_pendingMutex

struct WorkerCount {
    std::mutex m;
    std::condition_variable cv;
    int live = 0;
};
WorkerCount& workers() {
    // Never freed, so a worker ending during program exit still finds the mutex and the counter.
    static WorkerCount* w = new WorkerCount();
    return *w;
}
}  // namespace

void queuePendingCallback(std::string reply, std::function<void(const std::string&)> callback) {
    std::lock_guard<std::mutex> lk(g_pendingMutex);
    // Tested under the lock that closing takes, so no reply slips in after the queue was cleared.
    if (s_pendingClosed) return;
    g_pendingCBs.push_back(PendingCB{std::move(reply), std::move(callback)});
}

void drainPendingCallbacks() {
    std::vector<PendingCB> batch;
    {
        std::lock_guard<std::mutex> lk(g_pendingMutex);
        if (s_pendingClosed) return;
        // The swap leaves the shared queue empty, and the callbacks run unlocked: one that queues
        // another reply does not deadlock, and that reply waits for the next drain.
        batch.swap(g_pendingCBs);
    }
    for (PendingCB& cb : batch)
        if (cb.callback) cb.callback(cb.reply);
}

void closePendingCallbacks() {
    std::lock_guard<std::mutex> lk(g_pendingMutex);
    s_pendingClosed = true;
    g_pendingCBs.clear();
}

void reopenPendingCallbacks() {
    std::lock_guard<std::mutex> lk(g_pendingMutex);
    s_pendingClosed = false;
}

DetachedWork::DetachedWork() {
    std::lock_guard<std::mutex> lk(workers().m);
    ++workers().live;
}

DetachedWork::~DetachedWork() {
    std::lock_guard<std::mutex> lk(workers().m);
    --workers().live;
    workers().cv.notify_all();
}

int liveDetachedWorkers() {
    std::lock_guard<std::mutex> lk(workers().m);
    return workers().live;
}

bool waitForDetachedWorkers(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lk(workers().m);
    // The count is tested before sleeping and after each wake, so with no workers this returns
    // true at once, even for a zero timeout.
    return workers().cv.wait_for(lk, timeout, [] { return workers().live == 0; });
}
