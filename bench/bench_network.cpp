// The host's network step per frame with 8 and 31 players joined on loopback,
// each sending the periodic traffic a playing client sends at 60 frames a
// second: its state every third frame, equipment and stats every 30th, its
// inventory every 300th. Reports the median and 99th percentile of poll and
// the bytes per second the host sends each player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <enet/enet.h>

#include "loopback_peers.h"
#include "net/network.h"

namespace {

struct Player {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    ~Player() {
        if (host) enet_host_destroy(host);
    }
    void drain() { loopback::drain(host); }
    void send(const Bytes& b, bool reliable) {
        enet_peer_send(peer, 0, enet_packet_create(b.data(), b.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
    }
};

void BM_HostPoll(benchmark::State& state) {
    if (!loopback::enetUp()) {
        state.SkipWithError("ENet failed to start");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    Network host;
    loopback::listen(host);
    host.localName = "Host";
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<Player>();
        p->host = enet_host_create(nullptr, 1, 2, 0, 0);
        p->peer = loopback::connect(host, p->host);
        p->send(encodeHello({"P" + std::to_string(i), {}}), true);
        enet_host_flush(p->host);
        players.push_back(std::move(p));
    }
    for (int t = 0; t < 200; ++t) {
        host.poll();
        for (auto& p : players) p->drain();
    }

    std::vector<double> micros;
    long frame = 0;
    const enet_uint32 sentBefore = host.serverHost->totalSentData;
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& p : players) {
            if (frame % 3 == 0) p->send(encodePlayerState({0, 1.0f * frame, 70, 3, 90, 0}), false);
            if (frame % 30 == 0) {
                p->send(encodeEquipmentSync({0, {}, 0}), true);
                p->send(encodePlayerStats({0, 20, 20, 10, 10, 5}), false);
            }
            if (frame % 300 == 0) p->send(encodeRelay({0, Bytes(182, 1)}), true);
            enet_host_flush(p->host);
            p->drain();
        }
        ++frame;
        state.ResumeTiming();
        loopback::timePoll(host, micros);
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    // 60 frames a second of play.
    const double seconds = frame / 60.0;
    if (seconds > 0)
        state.counters["bytes_per_s_per_peer"] =
            static_cast<double>(host.serverHost->totalSentData - sentBefore) / seconds / n;
    host.close();
}
BENCHMARK(BM_HostPoll)->Arg(8)->Arg(31)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
