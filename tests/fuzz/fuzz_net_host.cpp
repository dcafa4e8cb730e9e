// Any bytes as a packet from an admitted player, handled by a hosting
// endpoint: nothing crashes, nothing is sent but what the host writes, and
// only the sender's own record can change.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <enet/enet.h>

#include "net/network.h"

namespace {

struct Host {
    Network net;
    ENetPeer peer{};
    size_t sent = 0;
    Host() {
        enet_initialize();
        ENetAddress a{};
        enet_address_set_host(&a, "127.0.0.1");
        a.port = 0;
        net.serverHost = enet_host_create(&a, 2, 2, 0, 0);
        if (!net.serverHost) std::abort();
        net.localName = "Host";
        // Nothing leaves: the fuzzer only counts what the host would send.
        net.sendSeam = [this](ENetPeer*, const uint8_t* d, size_t n, bool) {
            if (!d || n == 0 || d[0] > PKT_LAST_TYPE) std::abort();
            sent += n;
        };
        peer.data = reinterpret_cast<void*>(uintptr_t{1});
        peer.host = net.serverHost;
        // The connect event gives peer 1; its hello admits "Ann".
        const Bytes hello = encodeHello({"Ann", {}});
        net.handlePacket(&peer, hello.data(), hello.size());
        if (!net.isRegistered(1)) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Host h;
    h.net.handlePacket(&h.peer, data, size);
    if (!h.net.isRegistered(1) || h.net.remotePlayers.count(0) != 0) std::abort();
    if (h.net.remotePlayers.size() != 1 || h.net.remotePlayers.at(1).name != "Ann") std::abort();
    return 0;
}
