#pragma once
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Results that worker threads hand to the main thread: a reply and the
// callback that consumes it, run once a frame by the frame loop.
struct PendingCB {
    std::string reply;
    std::function<void(const std::string&)> callback;
};

// The queue and its lock are never destroyed, so a worker that finishes while
// the program exits still appends to a live object (its result is dropped).
extern std::vector<PendingCB>& g_pendingCBs;
extern std::mutex& g_pendingMutex;

// Worker side: appends under g_pendingMutex; dropped once the queue is closed.
void queuePendingCallback(std::string reply, std::function<void(const std::string&)> callback);
// Main thread: takes the whole list under the lock and runs it after releasing the lock.
void drainPendingCallbacks();
// Shutdown: later results are dropped and nothing queued runs any more.
void closePendingCallbacks();
void reopenPendingCallbacks();  // for a fresh start (tests)

// Detached worker threads (language-model requests, clip writers, downloads)
// hold one of these for their lifetime, so shutdown can wait for them.
class DetachedWork {
public:
    DetachedWork();
    ~DetachedWork();
    DetachedWork(const DetachedWork&) = delete;
    DetachedWork& operator=(const DetachedWork&) = delete;
};
int liveDetachedWorkers();
// True when every detached worker finished within the time-out.
bool waitForDetachedWorkers(std::chrono::milliseconds timeout);
