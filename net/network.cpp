#include "net/network.h"

Network* g_networkInstance = nullptr;

Network::Network() { worldSyncTemplate[0] = 10; }

Network::~Network() {
    close();
    if (g_networkInstance == this) g_networkInstance = nullptr;
}

Network& Network::get() {
    if (g_networkInstance) return *g_networkInstance;
    static Network standBy;  // offline: no hosts, no peer, every send a no-op
    return standBy;
}

void Network::close() {
    // enet_peer_disconnect_now sends the disconnect at once, so the other side
    // learns of the exit instead of waiting for a time-out.
    if (serverPeer) {
        enet_peer_disconnect_now(serverPeer, 0);
        serverPeer = nullptr;
    }
    if (serverHost) {
        for (size_t i = 0; i < serverHost->peerCount; ++i) {
            ENetPeer* p = &serverHost->peers[i];
            if (p->state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(p, 0);
        }
    }
    if (clientHost) {
        enet_host_destroy(clientHost);
        clientHost = nullptr;
    }
    if (serverHost) {
        enet_host_destroy(serverHost);
        serverHost = nullptr;
    }
}
