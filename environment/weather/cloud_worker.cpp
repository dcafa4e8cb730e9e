/*
 * Runs a cloud layer build on another thread and hands the timed result back through a future that
 * the caller polls. The future is valid from start until collect, and that validity alone marks
 * the worker as busy.
 */
#include "environment/weather/cloud_worker.h"

#include <chrono>

float buildCloudLayerTimed(const CloudLayerInput& in, CloudLayerCache& cache) {
    const auto t0 = std::chrono::steady_clock::now();
    buildCloudLayer(in, cache);
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

CloudLayerWorker::~CloudLayerWorker() { wait(); }

bool CloudLayerWorker::start(const CloudLayerInput& in) {
    if (job_.valid()) return false;
    // The inputs are captured by value and the task fills its own Result, so it shares no cache
    // with the caller.
    job_ = std::async(std::launch::async, [in] {
        Result r;
        r.ms = buildCloudLayerTimed(in, r.cache);
        return r;
    });
    return true;
}

bool CloudLayerWorker::collect(CloudLayerCache& cache, float* buildMs) {
    if (!job_.valid() || job_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // get empties the future, which lets start accept the next build.
    Result r = job_.get();
    cache = std::move(r.cache);
    if (buildMs) *buildMs = r.ms;
    return true;
}

void CloudLayerWorker::wait() const {
    if (job_.valid()) job_.wait();
}

CloudLayerWorker& cloudWorker(int pass) {
    static CloudLayerWorker workers[2];
    return workers[pass & 1];
}
