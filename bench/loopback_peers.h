#pragma once
// The loopback pieces the network benchmarks share: ENet started once, a host
// listening on 127.0.0.1, clients that connect to it and drop what they are
// sent, and the host's poll timed frame by frame.
#include <chrono>
#include <vector>

#include <enet/enet.h>

#include "net/network.h"

namespace loopback {

inline bool enetUp() {
    static const bool up = enet_initialize() == 0;
    return up;
}

// The host listens on a free port of 127.0.0.1, room for 32 peers.
inline void listen(Network& host) {
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    host.serverHost = enet_host_create(&a, 32, 2, 0, 0);
}

// Connects `client` to the host, polling the host until the client sees the
// connection (2000 tries at most); the peer, connected or not.
inline ENetPeer* connect(Network& host, ENetHost* client) {
    ENetAddress to = host.serverHost->address;
    enet_address_set_host(&to, "127.0.0.1");
    ENetPeer* peer = enet_host_connect(client, &to, 2, 0);
    bool connected = false;
    for (int t = 0; t < 2000 && !connected; ++t) {
        host.poll();
        ENetEvent ev;
        while (enet_host_service(client, &ev, 1) > 0)
            if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
    }
    return peer;
}

// Services `client` without waiting, dropping every packet it was sent.
inline void drain(ENetHost* client) {
    ENetEvent ev;
    while (enet_host_service(client, &ev, 0) > 0)
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
}

// One poll of the host, its time in microseconds appended to `micros`.
inline void timePoll(Network& host, std::vector<double>& micros) {
    const auto t0 = std::chrono::steady_clock::now();
    host.poll();
    const auto t1 = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
}

}  // namespace loopback
