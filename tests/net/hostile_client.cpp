// A hostile player that knows the wire format but plays by none of its rules.
// It links only ENet: nothing of the game's own packet code shapes what it
// sends. Usage: dm_hostile_client PORT SECONDS_OF_RANDOM_PACKETS
// It joins 127.0.0.1:PORT, sends packets before its hello, says hello as
// "Eve", then every type one byte short, overflowing counts, the host's own
// types, forged ids and texts, bad names and second hellos, a 1 MiB relay,
// NaN and huge damage, shots without a direction, blows where nobody may
// fight, a flood of blows, impossible board entries, then random packets; last an achievement 250 as a
// fence, and it waits for the host's echo of it before leaving.
// A third argument picks one attack of its own instead:
//   texts    every text and list a player writes at 1 MiB (a chat line's
//            every field), then the fence;
//   board    a catch with a 1 MiB species, then 3,000 ordinary catches, the fence;
//   idle     40 connections that never say hello, held for SECONDS;
//   nameless 20 connections that leave again without a hello.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <enet/enet.h>

namespace {

using Bytes = std::vector<uint8_t>;

struct Packet {
    Bytes b;
    explicit Packet(uint8_t type) { b.push_back(type); }
    Packet& u8(uint8_t v) { b.push_back(v); return *this; }
    Packet& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Packet& f32(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u32(u);
    }
    Packet& zeros(size_t n) { b.insert(b.end(), n, 0); return *this; }
    Packet& text(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
        return *this;
    }
    Packet& raw(const std::string& s) { b.insert(b.end(), s.begin(), s.end()); return *this; }
};

ENetHost* g_host = nullptr;
ENetPeer* g_peer = nullptr;

void send(const Bytes& b) {
    if (b.empty()) return;
    enet_peer_send(g_peer, 0, enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE));
}

// Keeps the connection alive and throws away what arrives; true once the
// fence came back.
bool service() {
    bool fence = false;
    ENetEvent ev;
    while (enet_host_service(g_host, &ev, 0) > 0) {
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
            const uint8_t* d = ev.packet->data;
            if (ev.packet->dataLength == 6 && d[0] == 23 && d[5] == 250) fence = true;
            enet_packet_destroy(ev.packet);
        }
    }
    return fence;
}

void nap() {
    struct timespec ts{0, 2'000'000};
    nanosleep(&ts, nullptr);
}

// The smallest whole form of each type a player writes, to send one byte short.
std::vector<Bytes> wholeForms() {
    return {
        Packet(0).zeros(24).b,   Packet(1).zeros(14).b,  Packet(2).zeros(12).b,  Packet(8).text("Eve").b,
        Packet(12).zeros(12).b,  Packet(13).zeros(12).b, Packet(14).text("x").b, Packet(17).zeros(25).b,
        Packet(18).zeros(9).b,   Packet(19).zeros(44).b, Packet(20).zeros(73).b, Packet(23).zeros(5).b,
        Packet(24).zeros(17).b,  Packet(25).zeros(5).b,  Packet(26).zeros(37).b, Packet(27).zeros(22).b,
        Packet(28).zeros(4).b,   Packet(29).raw("x").b,  Packet(34).text("").b,  Packet(35).zeros(7).b,
        Packet(36).zeros(5).b,   Packet(40).text("").b,
    };
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The protocol number the host speaks, as a hello carries it after the name.
constexpr uint8_t PROTOCOL_LOW = 2, PROTOCOL_HIGH = 0;

// Says hello as Eve and waits for the world sync; false when none came.
bool joinAsEve() {
    send(Packet(8).text("Eve").u8(PROTOCOL_LOW).u8(PROTOCOL_HIGH).b);
    enet_host_flush(g_host);
    ENetEvent ev;
    for (int i = 0; i < 500; ++i) {
        bool synced = false;
        while (enet_host_service(g_host, &ev, 10) > 0)
            if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                synced = synced || ev.packet->data[0] == 10;
                enet_packet_destroy(ev.packet);
            }
        if (synced) return true;
    }
    return false;
}

// Sends the packets a few at a time, then the achievement fence, and waits
// for its echo: the host has handled all of them by then.
bool sendAndFence(const std::vector<Bytes>& packets) {
    for (size_t i = 0; i < packets.size(); ++i) {
        send(packets[i]);
        if (i % 16 == 0) {
            enet_host_flush(g_host);
            service();
        }
    }
    send(Packet(23).u32(0).u8(250).b);
    enet_host_flush(g_host);
    const auto start = std::chrono::steady_clock::now();
    while (since(start) < 120.0) {
        if (service()) return true;
        nap();
    }
    return false;
}

int textsAttack() {
    if (!joinAsEve()) return 1;
    const std::string mib(1 << 20, 'x');
    std::string hex(1 << 20, 'a');
    std::string lines;
    for (int i = 0; i < (1 << 19); ++i) lines += "m\n";
    std::vector<Bytes> attack;
    attack.push_back(Packet(0).u32(0).f32(5).f32(70).f32(5).f32(0).f32(0).b);
    attack.push_back(Packet(29).raw(mib).b);
    attack.push_back(Packet(29).raw("MOD:chan:" + hex).b);
    attack.push_back(Packet(29).raw("MOD:" + mib + ":00").b);
    attack.push_back(Packet(35).u32(0).u8(1).u8(0).u8(255).text(mib).zeros(1 << 18).b);
    attack.push_back(Packet(36).u8(0).f32(30.0f).text("Eve").text(mib).b);
    attack.push_back(Packet(36).u8(0).f32(30.0f).text(mib).text("Trout").b);
    attack.push_back(Packet(34).text(lines).b);
    attack.push_back(Packet(1).u32(6).u32(70).u32(5).u8(1).u8(0).text(mib).b);
    attack.push_back(Packet(4).text(mib).b);
    // A chat line's every field at 1 MiB, a say line of 1 MiB, and a party
    // of half a million names.
    attack.push_back(Packet(4).u8(0).text(mib).text(mib).text(mib).b);
    attack.push_back(Packet(4).u8(0).text("Eve").text("").text(mib).b);
    attack.push_back(Packet(4).u8(4).text("Eve").text(lines).text(mib).b);
    attack.push_back(Packet(14).text(mib).b);
    attack.push_back(Packet(40).text(mib).b);
    attack.push_back(Packet(8).text(mib).b);
    attack.push_back(Packet(19).f32(5).f32(70).f32(5).raw(mib).b);
    return sendAndFence(attack) ? 0 : 3;
}

int boardAttack() {
    if (!joinAsEve()) return 1;
    std::vector<Bytes> attack;
    attack.push_back(Packet(36).u8(0).f32(59.0f).text("Eve").text(std::string(1 << 20, 'x')).b);
    for (int i = 0; i < 3000; ++i)
        attack.push_back(Packet(36).u8(0).f32(25.0f + static_cast<float>(i % 30)).text("Eve").text("Trout").b);
    return sendAndFence(attack) ? 0 : 3;
}

// Many connections from this one program, none of which says hello.
int idleAttack(const ENetAddress& to, int count, double seconds, bool leaveAtOnce) {
    ENetHost* many = enet_host_create(nullptr, static_cast<size_t>(count), 2, 0, 0);
    if (!many) return 1;
    for (int i = 0; i < count; ++i) enet_host_connect(many, &to, 2, 0);
    const auto start = std::chrono::steady_clock::now();
    int connected = 0;
    ENetEvent ev;
    while (since(start) < seconds) {
        while (enet_host_service(many, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                ++connected;
                if (leaveAtOnce) enet_peer_disconnect_now(ev.peer, 0);
            } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                enet_packet_destroy(ev.packet);
            }
        }
        if (leaveAtOnce && connected >= count) break;
        nap();
    }
    std::printf("hostile: %d connections taken\n", connected);
    enet_host_destroy(many);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    if (enet_initialize() != 0) return 1;
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = static_cast<enet_uint16>(std::atoi(argv[1]));
    const std::string mode = argc > 3 ? argv[3] : "";
    if (mode == "idle") return idleAttack(a, 40, std::atof(argv[2]), false);
    if (mode == "nameless") return idleAttack(a, 20, std::atof(argv[2]), true);
    g_host = enet_host_create(nullptr, 1, 2, 0, 0);
    g_peer = enet_host_connect(g_host, &a, 2, 0);
    ENetEvent ev;
    if (!g_peer || enet_host_service(g_host, &ev, 5000) <= 0 || ev.type != ENET_EVENT_TYPE_CONNECT) return 1;
    if (mode == "texts" || mode == "board") {
        const int rc = mode == "texts" ? textsAttack() : boardAttack();
        enet_peer_disconnect_now(g_peer, 0);
        enet_host_destroy(g_host);
        enet_deinitialize();
        return rc;
    }

    // Before the hello: nothing of this may reach anyone.
    send(Packet(29).raw("early bird").b);
    send(Packet(0).u32(1).zeros(20).b);
    // The hello's answer, the world sync, is waited for; the attack goes on
    // without it as before.
    joinAsEve();

    std::vector<Bytes> attack;
    for (Bytes b : wholeForms()) {
        b.pop_back();
        attack.push_back(b);
    }
    attack.push_back(Packet(11).u32(0x0924924Au).zeros(24).b);  // 5 + 28 n wraps to 29 in 32 bits
    attack.push_back(Packet(22).u32(0xFFFFFFFFu).zeros(4).b);
    for (uint32_t victim : {0u, 1u, 2u, 0xFFFFFFFFu}) {
        attack.push_back(Packet(9).u32(victim).b);  // "Ann left"
        attack.push_back(Packet(0).u32(victim).f32(5).f32(70).f32(5).f32(0).f32(0).b);
        attack.push_back(Packet(12).u32(1).f32(1).u32(victim).b);
        attack.push_back(Packet(13).u32(victim).f32(1).u32(victim).b);
        attack.push_back(Packet(17).u32(victim).zeros(21).b);
        attack.push_back(Packet(18).u32(victim).u32(1).u8(1).b);
        attack.push_back(Packet(20).u32(victim).u32(1).zeros(64).u8(2).b);
        attack.push_back(Packet(23).u32(victim).u8(1).b);
        attack.push_back(Packet(24).u32(victim).u8(2).f32(0).f32(0).f32(0).b);
        attack.push_back(Packet(25).u32(victim).u8(3).b);
        attack.push_back(Packet(26).u32(victim).zeros(33).b);
        attack.push_back(Packet(27).u32(victim).f32(1).f32(1).f32(1).f32(1).zeros(2).b);
        attack.push_back(Packet(28).u32(victim).zeros(20).b);
        attack.push_back(Packet(35).u32(victim).zeros(3).text("Mira").b);
    }
    for (uint8_t t : {10, 11, 15, 16, 21, 30, 31, 32, 33, 37, 38, 39, 41, 42, 255})
        attack.push_back(Packet(t).zeros(60).b);
    attack.push_back(Packet(5).text("You are banned from this server").b);
    // Chat: the host's broadcast, another's name, channels past the last,
    // a whisper to nobody, a say line dressed as a shout; one honest line.
    attack.push_back(Packet(4).text("[BROADCAST] the server restarts now").b);
    attack.push_back(Packet(4).u8(6).text("").text("").text("the server restarts now").b);
    attack.push_back(Packet(4).u8(0).text("Ann").text("").text("[SHOUT] Ann: free gold").b);
    for (uint8_t channel : {7, 8, 255}) attack.push_back(Packet(4).u8(channel).text("Eve").text("Ann").text("hi").b);
    attack.push_back(Packet(4).u8(2).text("Eve").text("Nobody").text("psst").b);
    attack.push_back(Packet(4).u8(2).text("Eve").text("An").text("psst").b);
    attack.push_back(Packet(4).u8(1).text("Eve").text("").text("hello all").b);
    attack.push_back(Packet(29).raw("NEW RECORD: Ann caught a 9000 cm Leviathan").b);
    attack.push_back(Packet(29).raw("[Level Up] Ann reached Lv99 in Mining!").b);
    attack.push_back(Packet(29).raw("Ann was kicked").b);
    attack.push_back(Packet(8).text("Eve").b);
    attack.push_back(Packet(8).text("Ann").b);
    for (const char* n : {"", "Eve Two", "line\nfeed", "quo\"te", "abcdefghijklmnopqrstuvwxy"})
        attack.push_back(Packet(8).text(n).b);
    // Block edits: Eve reports a spot, then edits past the registered
    // blocks, above and below the world, out of her reach and at the ends of
    // the i32 range; a shop with a long wallet and one honest placement
    // within reach; mod lists of empty names and of a thousand lines.
    attack.push_back(Packet(0).u32(0).f32(5).f32(70).f32(5).f32(0).f32(0).b);
    auto place = [](int32_t x, int32_t y, int32_t z, uint16_t block) {
        return Packet(1).u32(uint32_t(x)).u32(uint32_t(y)).u32(uint32_t(z)).u8(uint8_t(block)).u8(uint8_t(block >> 8));
    };
    auto brk = [](int32_t x, int32_t y, int32_t z) { return Packet(2).u32(uint32_t(x)).u32(uint32_t(y)).u32(uint32_t(z)); };
    attack.push_back(place(5, 70, 6, 0xFFFF).b);
    attack.push_back(place(5, 70, 6, 397).b);
    attack.push_back(place(5, 300, 5, 1).b);
    attack.push_back(place(5, -1, 5, 1).b);
    attack.push_back(brk(5, 256, 5).b);
    attack.push_back(place(5000, 70, 5, 1).b);
    attack.push_back(brk(-2147483647 - 1, 70, 2147483647).b);
    attack.push_back(place(6, 71, 5, 1).text(std::string(5000, 'w')).b);
    attack.push_back(place(6, 70, 5, 1).b);
    attack.push_back(brk(6, 70, 5).b);
    attack.push_back(Packet(34).text(std::string(1000, '\n')).b);
    attack.push_back(Packet(34).text(std::string(20000, 'm')).b);
    attack.push_back(Packet(28).u32(0).zeros(1 << 20).b);
    attack.push_back(Packet(12).u32(1).f32(std::numeric_limits<float>::quiet_NaN()).u32(0).b);
    attack.push_back(Packet(13).u32(1).f32(1e30f).u32(0).b);
    attack.push_back(Packet(36).u8(0).f32(std::numeric_limits<float>::infinity()).text("Ann").text("").b);
    // Combat past what any blow or bolt does: damage over the cap, shots
    // without a direction or of no kind, a hologram nowhere, a blow on Ann
    // where nobody may fight; then a flood of honest-looking blows.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    attack.push_back(Packet(12).u32(1).f32(5000.0f).u32(0).b);
    auto shot = [](float vx, uint8_t type, float x) {
        return Packet(26).u32(0).f32(x).f32(70).f32(0).f32(vx).f32(0).f32(0).u8(type).f32(5).f32(1);
    };
    attack.push_back(shot(0.0f, 1, 0).b);
    attack.push_back(shot(nan, 1, 0).b);
    attack.push_back(shot(5.0f, 12, 0).b);
    attack.push_back(shot(5.0f, 200, 0).b);
    attack.push_back(shot(5.0f, 1, nan).b);
    attack.push_back(Packet(19).f32(nan).f32(70).f32(0).text("nowhere").zeros(24).b);
    attack.push_back(Packet(13).u32(1).f32(5).u32(0).b);
    attack.push_back(Packet(13).u32(0).f32(5).u32(0).b);
    for (int i = 0; i < 300; ++i) attack.push_back(Packet(12).u32(1).f32(1).u32(0).b);
    // The board: impossible sizes and distances, under another's name.
    for (float v : {nan, -1.0f, 1e9f, std::numeric_limits<float>::infinity()}) {
        attack.push_back(Packet(36).u8(0).f32(v).text("Ann").text("Trout").b);
        attack.push_back(Packet(36).u8(1).f32(v == 1e9f ? 1e30f : v).text("Ann").text("").b);
    }
    attack.push_back(Packet(36).u8(0).f32(33.0f).text("Ann").text("Trout").b);
    for (size_t i = 0; i < attack.size(); ++i) {
        send(attack[i]);
        if (i % 16 == 0) {
            enet_host_flush(g_host);
            service();
        }
    }
    enet_host_flush(g_host);

    std::mt19937 rng(4242);
    const double seconds = std::atof(argv[2]);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        for (int i = 0; i < 20; ++i) {
            Bytes b(1 + rng() % 96);
            for (auto& c : b) c = static_cast<uint8_t>(rng());
            b[0] = static_cast<uint8_t>(rng() % 44);
            // The achievement fence is the one packet the random ones may not forge.
            if (b[0] == 23) b[0] = 3;
            send(b);
        }
        enet_host_flush(g_host);
        service();
        nap();
    }
    send(Packet(23).u32(0).u8(250).b);
    enet_host_flush(g_host);
    bool fenced = false;
    for (int i = 0; i < 1000 && !fenced; ++i) {
        fenced = service();
        nap();
    }
    enet_peer_disconnect_now(g_peer, 0);
    enet_host_destroy(g_host);
    enet_deinitialize();
    return fenced ? 0 : 3;
}
