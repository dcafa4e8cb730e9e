// The longest time either side of a join goes without servicing its network
// endpoint, a host and a joiner on loopback, each on a thread of its own as
// two games would be. Each side does on its own thread what holds up a game's
// frame while a player joins on a slow machine, where the frames entering a
// world wait for the chunks of the view: the joiner generates its spawn area
// before it connects, and at the host's world sync resets its chunks and
// generates its view (13 x 13 chunks) at once; the host, still entering its
// world when the newcomer arrives, generates its view and saves.
// Range 0: the endpoints are serviced by poll alone; 1: with the keep-alive.
// Counters: the longest gap on each side, in milliseconds, sampled every
// millisecond from the moment the joiner is connected until it has entered.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <enet/enet.h>

#include "app/host_join.h"
#include "app/remote_world_wiring.h"
#include "body/camera.h"
#include "loopback_peers.h"
#include "net/network.h"
#include "world/world.h"

namespace {

void generateSpawnArea(World& w) {
    for (int cx = -2; cx <= 1; ++cx)
        for (int cz = -2; cz <= 1; ++cz) w.ensureChunkGenerated(cx, cz);
}

// The chunks within VIEW of the spawn chunk.
constexpr int VIEW = 6;
void generateView(World& w) {
    for (int cx = -VIEW; cx <= VIEW; ++cx)
        for (int cz = -VIEW; cz <= VIEW; ++cz) w.ensureChunkGenerated(cx, cz);
}

struct JoinRun {
    double hostGapMs = 0.0;
    double joinerGapMs = 0.0;
    bool joined = false;
};

JoinRun runJoin(bool keepAlive, const std::filesystem::path& savePath) {
    JoinRun out;
    World hostWorld{WorldThreads::None};
    Camera hostCam;
    Network host;
    generateSpawnArea(hostWorld);
    loopback::listen(host);
    if (!host.serverHost) return out;
    host.localName = "Ann";
    fillWorldSyncTemplate(host.worldSyncTemplate, hostWorld.config, glm::vec3(0.5f, 120.0f, 0.5f));
    installRemoteWorldHandlers(host, hostWorld, hostCam);
    bool newcomer = false;
    host.hooks.playerJoinHandler = [&](uint32_t, const std::string&) { newcomer = true; };
    const uint16_t port = host.serverHost->address.port;
    if (keepAlive) host.startKeepAlive();

    std::atomic<bool> connected{false}, entered{false}, hostDone{false};
    Network joiner;
    std::thread hostThread([&] {
        while (!entered.load()) {
            host.poll();
            if (newcomer) {
                newcomer = false;
                generateView(hostWorld);
                hostWorld.save(savePath.string(), 0.5f, 120.0f, 0.5f);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        hostDone = true;
    });
    std::thread joinerThread([&] {
        World w{WorldThreads::None};
        Camera cam;
        generateSpawnArea(w);
        bool synced = false;
        installRemoteWorldHandlers(joiner, w, cam);
        joiner.hooks.worldSyncHandler = [&, sync = joiner.hooks.worldSyncHandler](const PktWorldSync& p) {
            sync(p);
            synced = true;
        };
        if (!joinServer(joiner, "Bob", "127.0.0.1", port, 5000)) {
            entered = true;
            return;
        }
        if (keepAlive) joiner.startKeepAlive();
        connected = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!synced && std::chrono::steady_clock::now() < giveUp) {
            joiner.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        if (synced) {
            generateView(w);  // the first frames' chunks around the new spawn
            joiner.poll();
        }
        joiner.close();
        entered = true;
    });

    // Sampled from outside both game threads.
    while (!connected.load() && !entered.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    out.joined = connected.load();
    while (!entered.load()) {
        const double now = networkSteadyNow();
        const double h = host.lastServiceSeconds(), j = joiner.lastServiceSeconds();
        if (h > 0.0) out.hostGapMs = std::max(out.hostGapMs, (now - h) * 1000.0);
        if (j > 0.0) out.joinerGapMs = std::max(out.joinerGapMs, (now - j) * 1000.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    joinerThread.join();
    hostThread.join();
    host.close();
    return out;
}

void BM_JoinPollGap(benchmark::State& state) {
    if (!loopback::enetUp()) {
        state.SkipWithError("ENet failed to start");
        return;
    }
    const bool keepAlive = state.range(0) != 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dm_bench_join_gap";
    std::filesystem::create_directories(dir);
    double hostWorst = 0.0, joinerWorst = 0.0;
    for (auto _ : state) {
        const JoinRun r = runJoin(keepAlive, dir / "host.vxl");
        if (!r.joined) {
            state.SkipWithError("the joiner could not connect");
            break;
        }
        hostWorst = std::max(hostWorst, r.hostGapMs);
        joinerWorst = std::max(joinerWorst, r.joinerGapMs);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.counters["host_gap_ms"] = hostWorst;
    state.counters["joiner_gap_ms"] = joinerWorst;
}

}  // namespace

BENCHMARK(BM_JoinPollGap)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
