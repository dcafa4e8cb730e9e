// A bare ENet player for the multiplayer cases: joins 127.0.0.1:PORT as NAME,
// says hello and prints one line for each packet it receives until SECONDS
// have passed, with the seconds since it joined:
//   joined
//   T sync id=ID seed=SEED headseed=SEED spawn=X,Y,Z bytes=N
//   T kick REASON
//   T place X,Y,Z block=B           (a block the host sets, e.g. a refused edit's truth)
//   T state id=ID pos=X,Y,Z clock=C (another player's reported eye, as the host passes it on;
//                                    C: seconds of the system's monotonic clock)
//   T join id=ID name=NAME          (a player the host announces)
//   T type=K from=ID bytes=N        (the player-carrying types 17, 27, 28)
//   T type=K bytes=N                (any other)
// Its hello carries the protocol number after a 32-byte identity proof made from KEY (default: the
// name), so each name plays as a player of its own. With "break X,Y,Z" it
// reports standing just above the cell once it has its world sync, then
// sends the break packet for it, and stops once the host has answered with
// the cell's block (a loaded host may take many seconds).
//   net_probe PORT NAME SECONDS [key KEY] [break X,Y,Z]
// Links only ENet: it knows the wire format, not the game.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <enet/enet.h>

#include "net/packets.h"

namespace {
uint32_t u32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
float f32(const uint8_t* p) {
    const uint32_t u = u32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putF(std::vector<uint8_t>& b, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    put32(b, u);
}
// 32 bytes that stand for one key: the host only compares them.
std::vector<uint8_t> proofOf(const std::string& key) {
    std::vector<uint8_t> out;
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < 32; ++i) {
        for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        h = (h ^ static_cast<uint64_t>(i)) * 1099511628211ull;
        out.push_back(static_cast<uint8_t>(h >> 24));
    }
    return out;
}
void send(ENetHost* host, ENetPeer* peer, const std::vector<uint8_t>& b) {
    enet_peer_send(peer, 0, enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host);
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
    // A host busy with its frames (software GL on a loaded machine) may take
    // a while to answer: wait as long as ENet itself keeps trying.
    bool connected = false;
    const auto asked = std::chrono::steady_clock::now();
    while (peer && !connected && std::chrono::steady_clock::now() - asked < std::chrono::seconds(30)) {
        const int got = enet_host_service(host, &ev, 500);
        if (got < 0) break;
        if (got == 0) continue;
        if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
        else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) break;
        else if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
    if (!connected) {
        std::printf("no connection\n");
        return 1;
    }
    std::printf("joined\n");
    std::fflush(stdout);
    const std::string name = argv[2];
    std::string key = name;
    bool breaking = false;
    int bx = 0, by = 0, bz = 0;
    for (int i = 4; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "key") == 0) key = argv[i + 1];
        if (std::strcmp(argv[i], "break") == 0) breaking = std::sscanf(argv[i + 1], "%d,%d,%d", &bx, &by, &bz) == 3;
    }
    std::vector<uint8_t> hello{8};
    hello.insert(hello.end(), name.begin(), name.end());
    hello.push_back(0);
    const std::vector<uint8_t> proof = proofOf(key);
    hello.insert(hello.end(), proof.begin(), proof.end());
    // The protocol this build speaks: a host of the same build takes the hello.
    hello.push_back(static_cast<uint8_t>(NET_PROTOCOL_VERSION & 0xFF));
    hello.push_back(static_cast<uint8_t>(NET_PROTOCOL_VERSION >> 8));
    send(host, peer, hello);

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
        if (n >= 53 && d[0] == 10 && breaking) {
            // Standing right above the cell, then the break.
            std::vector<uint8_t> state{0};
            put32(state, 0);
            putF(state, bx + 0.5f);
            putF(state, by + 2.6f);
            putF(state, bz + 0.5f);
            putF(state, 0.0f);
            putF(state, -89.0f);
            send(host, peer, state);
            std::vector<uint8_t> brk{2};
            put32(brk, static_cast<uint32_t>(bx));
            put32(brk, static_cast<uint32_t>(by));
            put32(brk, static_cast<uint32_t>(bz));
            send(host, peer, brk);
            std::printf("%.3f sent break %d,%d,%d\n", t, bx, by, bz);
        }
        if (n >= 2 && d[0] == 5) {
            std::printf("%.3f kick %.*s\n", t, static_cast<int>(strnlen(reinterpret_cast<const char*>(d + 1), n - 1)),
                        reinterpret_cast<const char*>(d + 1));
        } else if (n >= 15 && d[0] == 1) {
            const int32_t px = static_cast<int32_t>(u32(d + 1)), py = static_cast<int32_t>(u32(d + 5)),
                          pz = static_cast<int32_t>(u32(d + 9));
            std::printf("%.3f place %d,%d,%d block=%u\n", t, px, py, pz, static_cast<unsigned>(d[13] | (d[14] << 8)));
            if (breaking && px == bx && py == by && pz == bz) {
                enet_packet_destroy(ev.packet);
                break;
            }
        } else if (n >= 53 && d[0] == 10) {
            // The settings head after the 53 bytes starts with the seed again.
            const long headSeed = n >= 57 ? static_cast<int32_t>(u32(d + 53)) : -1L;
            std::printf("%.3f sync id=%u seed=%d headseed=%ld spawn=%g,%g,%g bytes=%zu\n", t, u32(d + 1),
                        static_cast<int32_t>(u32(d + 5)), headSeed, f32(d + 21), f32(d + 25), f32(d + 29), n);
        } else if (n >= 17 && d[0] == 0) {
            // The system's monotonic clock too, for a case that times a report
            // against its own keystrokes.
            const double clock =
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
            std::printf("%.3f state id=%u pos=%.2f,%.2f,%.2f clock=%.3f\n", t, u32(d + 1), f32(d + 5), f32(d + 9),
                        f32(d + 13), clock);
        } else if (n >= 6 && d[0] == 8) {
            std::printf("%.3f join id=%u name=%.*s\n", t, u32(d + 1),
                        static_cast<int>(strnlen(reinterpret_cast<const char*>(d + 5), n - 5)),
                        reinterpret_cast<const char*>(d + 5));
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
