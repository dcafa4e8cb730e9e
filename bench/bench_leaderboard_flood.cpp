// A hostile player against the host's leaderboard on loopback: one catch
// with a species name of 1 MiB, then a flood of ordinary-looking catches
// (the argument: how many), a hundred a frame, while a second player
// listens. Reports the longest host poll (one frame's network step) and
// the bytes the listener was sent.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <enet/enet.h>

#include "loopback_peers.h"
#include "net/leaderboard_board.h"
#include "net/network.h"

namespace {

struct Peer {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    size_t bytesIn = 0;
    ~Peer() {
        if (host) enet_host_destroy(host);
    }
    void send(const Bytes& b) {
        enet_peer_send(peer, 0, enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    void drain() {
        ENetEvent ev;
        while (enet_host_service(host, &ev, 0) > 0)
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                bytesIn += ev.packet->dataLength;
                enet_packet_destroy(ev.packet);
            }
    }
};

std::unique_ptr<Peer> joined(Network& host, const std::string& name) {
    auto p = std::make_unique<Peer>();
    p->host = enet_host_create(nullptr, 1, 2, 0, 0);
    p->peer = loopback::connect(host, p->host);
    p->send(encodeHello({name, {}}));
    enet_host_flush(p->host);
    for (int t = 0; t < 200; ++t) {
        host.poll();
        p->drain();
    }
    return p;
}

void BM_LeaderboardFlood(benchmark::State& state) {
    if (!loopback::enetUp()) {
        state.SkipWithError("ENet failed to start");
        return;
    }
    const int flood = static_cast<int>(state.range(0));
    double worstMs = 0.0, listenerBytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Network host;
        loopback::listen(host);
        host.localName = "Host";
        // A new session: the board empty, nobody's submission taken yet.
        g_leaderboard = {};
        openLeaderboardDesk();
        auto eve = joined(host, "Eve");
        auto ann = joined(host, "Ann");
        ann->bytesIn = 0;
        eve->send(encodeLeaderboardSubmitPkt({0, 59.0f, "Eve", std::string(1 << 20, 'x')}));
        for (int i = 0; i < flood; ++i)
            eve->send(encodeLeaderboardSubmitPkt({0, 25.0f + static_cast<float>(i % 30), "Eve", "Trout"}));
        state.ResumeTiming();
        // Eve's packets arrive in pieces; the host's frames go on until
        // nothing more comes.
        std::vector<double> micros;
        int quiet = 0;
        while (quiet < 50) {
            enet_host_flush(eve->host);
            eve->drain();
            ann->drain();
            const size_t before = micros.size();
            loopback::timePoll(host, micros);
            quiet = micros[before] < 50.0 ? quiet + 1 : 0;
        }
        state.PauseTiming();
        for (int t = 0; t < 50; ++t) ann->drain();
        worstMs = std::max(worstMs, *std::max_element(micros.begin(), micros.end()) / 1000.0);
        listenerBytes = static_cast<double>(ann->bytesIn);
        host.close();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["listener_bytes"] = listenerBytes;
}
BENCHMARK(BM_LeaderboardFlood)->Arg(300)->Arg(3000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
