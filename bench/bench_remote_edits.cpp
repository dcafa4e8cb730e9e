// The shared world's costs on loopback:
// - the host's frame while a client sends 20 block edits a second with 441
//   chunks loaded: poll (checks, apply, relay) per frame at 60 frames a
//   second, median and 99th percentile; no save runs in the frame;
// - the join payload of 50 edited chunks: bytes, the host's time to pack
//   them and the client's time to take them;
// - the client's stall at the world sync (reset of every chunk it had);
// - a busy joined player, one edit a frame for a minute, with the frame's
//   save step after each poll writing the whole world: how often the host
//   writes and its longest frame, beside one autosave's frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

#include <enet/enet.h>

#include "app/autosave.h"
#include "app/host_join.h"
#include "app/remote_world_wiring.h"
#include "loopback_peers.h"
#include "body/camera.h"
#include "net/network.h"
#include "world/chunk_transfer.h"
#include "world/save_all.h"
#include "world/world.h"

namespace {

void loadSquare(World& w, int radius) {
    for (int cx = -radius; cx <= radius; ++cx)
        for (int cz = -radius; cz <= radius; ++cz) w.ensureChunkGenerated(cx, cz);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

// A host with `radius` chunks around the spawn loaded and the game's
// handlers, and one registered digger standing at `eye` whose packets it
// takes; the join itself is measured below.
struct EditingHost {
    World world{WorldThreads::None};
    Camera camera;
    Network host;
    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr;

    EditingHost(int radius, glm::vec3 eye) {
        loadSquare(world, radius);
        camera.position = eye;
        loopback::listen(host);
        host.localName = "Host";
        fillWorldSyncTemplate(host.worldSyncTemplate, world.config, camera.position);
        installRemoteWorldHandlers(host, world, camera);
        host.hooks.joinChunks = NetworkHooks{}.joinChunks;
        client = enet_host_create(nullptr, 1, 2, 0, 0);
        peer = loopback::connect(host, client);
        send(encodeHello({"Digger", {}}));
        send(encodePlayerState({0, eye.x, eye.y, eye.z, 0, 0}));
        flush();
        for (int t = 0; t < 200; ++t) {
            host.poll();
            drain();
        }
    }
    ~EditingHost() { enet_host_destroy(client); }
    EditingHost(const EditingHost&) = delete;
    EditingHost& operator=(const EditingHost&) = delete;
    void send(const Bytes& b) {
        enet_peer_send(peer, 0, enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    void flush() { enet_host_flush(client); }
    void drain() { loopback::drain(client); }
};

void BM_HostFrameUnderEdits(benchmark::State& state) {
    if (!loopback::enetUp()) {
        state.SkipWithError("ENet failed to start");
        return;
    }
    EditingHost h(10, glm::vec3(0.5f, 100.0f, 0.5f));  // 441 chunks
    Network& host = h.host;
    auto send = [&](const Bytes& b) {
        h.send(b);
        h.flush();
    };
    auto drain = [&] { h.drain(); };

    std::vector<double> micros;
    long frame = 0;
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // 20 edits a second at 60 frames: one every third frame, a place
        // then a break of the same cell, all within reach.
        if (frame % 3 == 0) {
            const int i = edits++;
            const int x = (i % 9) - 4, z = ((i / 9) % 9) - 4, y = 95 + (i / 81) % 10;
            if ((i / 810) % 2 == 0) send(encodeBlockPlacePkt({x, y, z, B_STONE, {}}));
            else send(encodeBlockBreakPkt({x, y, z}));
        }
        drain();
        ++frame;
        state.ResumeTiming();
        loopback::timePoll(host, micros);
    }
    state.counters["p50_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["edits"] = edits;
    // Only marked: the frame's save clock writes at most once a minute, never in poll.
    state.counters["save_pending"] = g_editSaveClock.dirty() ? 1 : 0;
}
BENCHMARK(BM_HostFrameUnderEdits)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// One edit a frame from a joined player for a simulated minute (3600 frames
// at 60 a second; the clock is the frames', the time is the machine's): each
// frame is the host's poll and the game's save step, which writes the whole
// world (441 chunks) into a temporary folder when it saves. Then one frame
// whose autosave falls due: the spike the five-minute autosave has always
// cost, against which the busy minute's longest frame is read.
void BM_BusyGuestSaveClock(benchmark::State& state) {
    if (!loopback::enetUp()) {
        state.SkipWithError("ENet failed to start");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("dm_bench_save_clock_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "host.vxl").string();
    EditingHost h(10, glm::vec3(0.5f, 100.0f, 0.5f));
    int saves = 0;
    const SaveRoutine save = [&] {
        ++saves;
        return saveEverything(path, h.world, h.camera.position);
    };
    constexpr int FRAMES = 3600;
    constexpr float DT = 1.0f / 60.0f;
    double maxFrameMs = 0.0, autosaveMs = 0.0, savesPerMinute = 0.0;
    std::vector<double> frameMs;
    for (auto _ : state) {
        g_autosaveClock = 0.0f;
        g_editSaveClock = EditSaveClock{};
        saves = 0;
        frameMs.clear();
        for (int frame = 0; frame < FRAMES; ++frame) {
            const int x = (frame % 9) - 4, z = ((frame / 9) % 9) - 4, y = 95 + (frame / 81) % 10;
            if ((frame / 810) % 2 == 0) h.send(encodeBlockPlacePkt({x, y, z, B_STONE, {}}));
            else h.send(encodeBlockBreakPkt({x, y, z}));
            h.flush();
            h.drain();
            const auto t0 = std::chrono::steady_clock::now();
            h.host.poll();
            saveStep(DT, 1000.0 + frame * double(DT), path, save);
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        savesPerMinute = saves;
        maxFrameMs = *std::max_element(frameMs.begin(), frameMs.end());
        // The autosave's own frame, as every game has had it.
        const auto t0 = std::chrono::steady_clock::now();
        h.host.poll();
        saveStep(AUTOSAVE_PERIOD, 1000.0 + FRAMES * double(DT), path, save);
        autosaveMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["saves_per_minute"] = savesPerMinute;
    state.counters["p50_frame_ms"] = percentile(frameMs, 0.5);
    state.counters["max_frame_ms"] = maxFrameMs;
    state.counters["autosave_frame_ms"] = autosaveMs;
    state.counters["max_over_autosave"] = autosaveMs > 0.0 ? maxFrameMs / autosaveMs : 0.0;
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_BusyGuestSaveClock)->Iterations(1)->Unit(benchmark::kMillisecond);

// A burst: 200 edits of one chunk arrive between two frames (another
// player's batch of clicks). The host's poll alone (Arg 0), and inside one
// re-mesh batch as the game's frame step polls (Arg 1).
void BM_HostPollEditBurst(benchmark::State& state) {
    if (!loopback::enetUp()) {
        state.SkipWithError("ENet failed to start");
        return;
    }
    const bool batched = state.range(0) != 0;
    EditingHost h(2, glm::vec3(8.5f, 100.0f, 8.5f));
    World& world = h.world;
    Network& host = h.host;
    long round = 0;
    double applied = 0.0, polled = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const BlockType block = round++ % 2 == 0 ? B_STONE : B_AIR;
        for (int i = 0; i < 200; ++i) {
            const int x = 2 + i % 12, y = 96 + (i / 12) % 8, z = 2 + i / 96;
            if (block == B_STONE) h.send(encodeBlockPlacePkt({x, y, z, B_STONE, {}}));
            else h.send(encodeBlockBreakPkt({x, y, z}));
        }
        h.flush();
        // Let the datagrams arrive before the timed poll takes them.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        if (batched) {
            World::RemeshBatch batch(world);
            host.poll();
        } else {
            host.poll();
        }
        polled += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        auto done = [&] {
            int n = 0;
            for (int i = 0; i < 200; ++i) n += world.getBlock(2 + i % 12, 96 + (i / 12) % 8, 2 + i / 96) == block;
            return n;
        };
        applied += done();
        // What the timed poll did not take is taken before the next round.
        for (int t = 0; t < 2000 && done() < 200; ++t) {
            h.drain();
            host.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        h.drain();
        state.ResumeTiming();
    }
    // ENet's reliable window lets only part of a burst arrive before a poll.
    state.counters["edits_per_poll"] = applied / static_cast<double>(std::max<long>(1, round));
    state.counters["us_per_edit"] = applied > 0 ? polled / applied : 0.0;
}
BENCHMARK(BM_HostPollEditBurst)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

// 50 edited chunks: what the host packs for a newcomer and the newcomer takes.
void BM_JoinPayload(benchmark::State& state) {
    World host{WorldThreads::None};
    for (int i = 0; i < 50; ++i) {
        const int cx = i % 10 - 5, cz = i / 10 - 3;
        host.ensureChunkGenerated(cx, cz);
        for (int k = 0; k < 8; ++k) host.setBlock(cx * 16 + k, 90 + k, cz * 16 + 3, B_GLASS);
    }
    size_t bytes = 0;
    double buildMs = 0.0, applyMs = 0.0;
    for (auto _ : state) {
        std::vector<std::pair<ChunkPos, std::vector<uint8_t>>> payload;
        const auto t0 = std::chrono::steady_clock::now();
        forEachEditedChunk(host, [&](ChunkPos p, const std::vector<uint8_t>& d) { payload.emplace_back(p, d); });
        const auto t1 = std::chrono::steady_clock::now();
        World client{WorldThreads::None};
        const auto t2 = std::chrono::steady_clock::now();
        for (const auto& [p, d] : payload) adoptReceivedChunk(client, p, d.data(), d.size());
        const auto t3 = std::chrono::steady_clock::now();
        bytes = 0;
        for (const auto& [p, d] : payload) bytes += d.size() + 13;
        buildMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        applyMs = std::chrono::duration<double, std::milli>(t3 - t2).count();
        benchmark::DoNotOptimize(client.storedChunkCount());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["build_ms"] = buildMs;
    state.counters["apply_ms"] = applyMs;
}
BENCHMARK(BM_JoinPayload)->Iterations(5)->Unit(benchmark::kMillisecond);

// The client's frame that handles the world sync: every chunk it had goes.
void BM_WorldSyncStall(benchmark::State& state) {
    World world{WorldThreads::None};
    Camera camera;
    Network client;
    installRemoteWorldHandlers(client, world, camera);
    std::array<uint8_t, Network::WORLD_SYNC_BYTES> sync{};
    WorldConfig hostCfg;
    hostCfg.seed = 4242;
    fillWorldSyncTemplate(sync, hostCfg, glm::vec3(0.5f, 90.0f, 0.5f));
    PktWorldSync p;
    decodeWorldSync(ByteSpan(sync.data(), sync.size()), p);
    for (auto _ : state) {
        state.PauseTiming();
        loadSquare(world, 10);
        state.ResumeTiming();
        client.hooks.worldSyncHandler(p);
    }
}
BENCHMARK(BM_WorldSyncStall)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
