#pragma once
#include <future>

#include "environment/weather/cloud_layers.h"

// Builds one cloud layer away from the main thread, from a copy of its
// inputs, so a slow rebuild never holds up a frame: the stale layer keeps
// drawing until the new one is collected.
class CloudLayerWorker {
public:
    ~CloudLayerWorker();
    // Starts a build; false (and nothing started) while one still runs.
    bool start(const CloudLayerInput& in);
    bool busy() const { return job_.valid(); }
    // When the build has finished, moves it into cache and returns true.
    bool collect(CloudLayerCache& cache, float* buildMs = nullptr);
    // Blocks until the running build (if any) is done.
    void wait() const;

private:
    struct Result {
        CloudLayerCache cache;
        float ms = 0.0f;
    };
    std::future<Result> job_;
};

// Builds a layer here and reports how long it took in milliseconds.
float buildCloudLayerTimed(const CloudLayerInput& in, CloudLayerCache& cache);

// The two workers of the running game's layers (index = pass).
CloudLayerWorker& cloudWorker(int pass);
