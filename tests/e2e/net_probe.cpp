// A bare ENet player for the multiplayer cases: joins 127.0.0.1:PORT as NAME,
// says hello and prints one line for each packet it receives until SECONDS
// have passed, with the seconds since it joined:
//   joined
//   T sync id=ID seed=SEED headseed=SEED spawn=X,Y,Z bytes=N
//   T type=K from=ID bytes=N        (the player-carrying types 17, 27, 28)
//   T type=K bytes=N                (any other)
// Links only ENet: it knows the wire format, not the game.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <enet/enet.h>

namespace {
uint32_t u32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
float f32(const uint8_t* p) {
    const uint32_t u = u32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: net_probe PORT NAME SECONDS\n");
        return 2;
    }
    if (enet_initialize() != 0) return 1;
    ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = static_cast<enet_uint16>(std::atoi(argv[1]));
    ENetPeer* peer = enet_host_connect(host, &a, 2, 0);
    ENetEvent ev;
    if (!peer || enet_host_service(host, &ev, 5000) <= 0 || ev.type != ENET_EVENT_TYPE_CONNECT) {
        std::printf("no connection\n");
        return 1;
    }
    std::printf("joined\n");
    std::fflush(stdout);
    const std::string name = argv[2];
    std::vector<uint8_t> hello{8};
    hello.insert(hello.end(), name.begin(), name.end());
    hello.push_back(0);
    enet_peer_send(peer, 0, enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);

    const auto start = std::chrono::steady_clock::now();
    const double seconds = std::atof(argv[3]);
    for (;;) {
        const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (t >= seconds) break;
        if (enet_host_service(host, &ev, 20) <= 0) continue;
        if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
            std::printf("%.3f disconnected\n", t);
            break;
        }
        if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
        const uint8_t* d = ev.packet->data;
        const size_t n = ev.packet->dataLength;
        if (n >= 53 && d[0] == 10) {
            // The settings head after the 53 bytes starts with the seed again.
            const long headSeed = n >= 57 ? static_cast<int32_t>(u32(d + 53)) : -1L;
            std::printf("%.3f sync id=%u seed=%d headseed=%ld spawn=%g,%g,%g bytes=%zu\n", t, u32(d + 1),
                        static_cast<int32_t>(u32(d + 5)), headSeed, f32(d + 21), f32(d + 25), f32(d + 29), n);
        } else if (n >= 5 && (d[0] == 17 || d[0] == 27 || d[0] == 28)) {
            std::printf("%.3f type=%u from=%u bytes=%zu\n", t, d[0], u32(d + 1), n);
        } else if (n >= 1) {
            std::printf("%.3f type=%u bytes=%zu\n", t, d[0], n);
        }
        std::fflush(stdout);
        enet_packet_destroy(ev.packet);
    }
    enet_peer_disconnect_now(peer, 0);
    enet_host_destroy(host);
    enet_deinitialize();
    return 0;
}
