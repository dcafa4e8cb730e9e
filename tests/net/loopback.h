#pragma once
// Real ENet endpoints on 127.0.0.1 with a free port: a host Network, players
// that are whole Network clients, and bare ENet players that record every
// byte they receive and can send anything.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <enet/enet.h>

#include "core/sha256.h"
#include "net/leaderboard_steps.h"
#include "net/network.h"
#include "net/packets.h"

using LoopbackProof = std::array<uint8_t, PKT_HELLO_PROOF_BYTES>;

// The proof a scripted player's hello carries unless the test gives another:
// one key per name, as if each name were a player of its own.
inline LoopbackProof loopbackProof(const std::string& name) {
    Sha256 h;
    h.update("loopback key of " + name);
    return h.finish();
}

struct EnetOnce {
    EnetOnce() { enet_initialize(); }
};

// A bare ENet player: no Network, every received packet kept as bytes.
struct RawPlayer {
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    bool disconnected = false;
    std::vector<Bytes> received;

    ~RawPlayer() {
        if (host) enet_host_destroy(host);
    }
    void service() {
        ENetEvent ev;
        while (host && enet_host_service(host, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) disconnected = true;
            else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                received.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                enet_packet_destroy(ev.packet);
            }
        }
    }
    void send(const Bytes& b, bool reliable = true) {
        ENetPacket* p = enet_packet_create(b.data(), b.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        enet_peer_send(peer, 0, p);
        enet_host_flush(host);
    }
    std::vector<Bytes> ofType(uint8_t t) const {
        std::vector<Bytes> out;
        for (const Bytes& b : received)
            if (!b.empty() && b[0] == t) out.push_back(b);
        return out;
    }
};

// Each loopback is a session of its own: the game's board, its desk and its
// steps start as a new session has them, and are left so.
class Loopback {
public:
    Network host;
    std::vector<std::unique_ptr<Network>> clients;
    std::vector<std::unique_ptr<RawPlayer>> raws;

    explicit Loopback(const std::string& hostName = "Host") {
        freshBoard();
        static EnetOnce once;
        ENetAddress a{};
        enet_address_set_host(&a, "127.0.0.1");
        a.port = 0;  // the system picks a free one
        host.serverHost = enet_host_create(&a, 32, 2, 0, 0);
        host.localName = hostName;
        host.worldSyncTemplate[5] = 42;  // a seed to recognise
    }
    ~Loopback() { freshBoard(); }
    uint16_t port() const { return host.serverHost->address.port; }

    // Services every endpoint until pred holds or two seconds pass.
    bool pumpUntil(const std::function<bool()>& pred, double seconds = 2.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            pumpOnce();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pumpOnce();
        return pred();
    }
    void pumpOnce() {
        host.poll();
        for (auto& c : clients) c->poll();
        for (auto& r : raws) r->service();
    }

    // A whole Network client that connects and says hello as name.
    Network& join(const std::string& name, std::optional<LoopbackProof> proof = std::nullopt) {
        clients.push_back(std::make_unique<Network>());
        Network& c = *clients.back();
        c.localName = name;
        c.clientHost = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress a{};
        enet_address_set_host(&a, "127.0.0.1");
        a.port = port();
        ENetPeer* peer = enet_host_connect(c.clientHost, &a, 2, 0);
        bool up = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!up && std::chrono::steady_clock::now() < end) {
            host.poll();
            ENetEvent ev;
            while (enet_host_service(c.clientHost, &ev, 1) > 0)
                if (ev.type == ENET_EVENT_TYPE_CONNECT) up = true;
        }
        if (up) {
            c.serverPeer = peer;
            const Bytes hello = encodeHello({name, proof ? proof : loopbackProof(name)});
            c.sendPacket(peer, hello.data(), hello.size(), true);
        }
        return c;
    }

    // A bare player, connected; says hello when name is given.
    RawPlayer& raw(const std::string* name, std::optional<LoopbackProof> proof = std::nullopt) {
        raws.push_back(std::make_unique<RawPlayer>());
        RawPlayer& r = *raws.back();
        r.host = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress a{};
        enet_address_set_host(&a, "127.0.0.1");
        a.port = port();
        r.peer = enet_host_connect(r.host, &a, 2, 0);
        pumpUntil([&] { return r.connected; });
        if (name) r.send(encodeHello({*name, proof ? proof : loopbackProof(*name)}));
        return r;
    }
    static void freshBoard() {
        g_leaderboard = {};
        g_leaderboardSteps = LeaderboardSteps{};
        openLeaderboardDesk();
    }

    // A bare player whose hello was accepted: it has its world sync.
    RawPlayer& rawJoined(const std::string& name, uint32_t* id = nullptr,
                         std::optional<LoopbackProof> proof = std::nullopt) {
        RawPlayer& r = raw(&name, proof);
        pumpUntil([&] { return !r.ofType(PKT_WORLD_SYNC).empty(); });
        const auto sync = r.ofType(PKT_WORLD_SYNC);
        if (id && !sync.empty()) {
            PktWorldSync ws;
            decodeWorldSync(ByteSpan(sync.front()), ws);
            *id = ws.playerId;
        }
        return r;
    }
};
