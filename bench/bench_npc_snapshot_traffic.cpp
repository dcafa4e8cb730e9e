// The host's creature snapshots on loopback with one joined client: packets
// a round, bytes a second to the client, and how long a reliable block edit
// sent right after a round takes to arrive. No snapshot may be fragmented.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "loopback_peers.h"
#include "net/packets.h"
#include "npc/npc_manager.h"
#include "npc/npc_snapshots.h"

namespace {

using Clock = std::chrono::steady_clock;

// Host and client share this one thread, so a packet moves only when one of the loops below polls.
// Each round broadcasts the snapshots unreliably, then one reliable edit, and times the wait until
// the client's block handler fires.
void BM_SnapshotTrafficAndEditDelay(benchmark::State& state) {
    if (!loopback::enetUp()) {
        state.SkipWithError("ENet did not start");
        return;
    }
    NPCManager m;
    m.clock = [] { return 0.0; };
    // Rows of 40, one block apart: i = 85 stands at x = 5, z = 2.
    for (int i = 0; i < state.range(0); ++i) {
        NPC n;
        n.kind = static_cast<MobKind>(i % MOB_KIND_COUNT);
        n.pos = glm::vec3(static_cast<float>(i % 40), 64.0f, static_cast<float>(i / 40));
        m.admit(n);
    }
    Network host;
    loopback::listen(host);
    Network client;
    // With no address this ENet host only dials out: one peer, two channels, no bandwidth limit.
    client.clientHost = enet_host_create(nullptr, 1, 2, 0, 0);
    client.serverPeer = loopback::connect(host, client.clientHost);
    const Bytes hello = encodeHello({"Bench", {}});
    client.sendPacket(client.serverPeer, hello.data(), hello.size(), true);
    // A localId of 0 is read as not yet joined. The host has to be polled to take the hello before
    // the client's poll can find an answer, so both take turns.
    for (int t = 0; t < 2000 && client.localId == 0; ++t) {
        host.poll();
        client.poll();
    }
    if (client.localId == 0) {
        state.SkipWithError("the client did not join");
        return;
    }
    size_t records = 0, snapshotPackets = 0, snapshotBytes = 0, largest = 0;
    // Bytes are worked out from the record count, so they cover the snapshot payload and leave out
    // ENet's own headers.
    client.hooks.npcSnapshotHandler = [&](const std::vector<NpcSnapshot>& list) {
        records += list.size();
        ++snapshotPackets;
        snapshotBytes += NPC_SNAPSHOT_HEAD + NPC_SNAPSHOT_RECORD * list.size();
    };
    bool editArrived = false;
    client.hooks.blockPlaceHandler = [&](const PktBlockPlace&) { editArrived = true; };
    double worstDelayMs = 0.0, delaySum = 0.0;
    size_t rounds = 0, sentPackets = 0, lost = 0;
    const uint32_t mtu = host.serverHost->mtu;
    for (auto _ : state) {
        // Both resets must come before the sends. A flag left over from the last round would end
        // the wait below at once. The byte total and the largest size run on over all rounds.
        records = snapshotPackets = 0;
        editArrived = false;
        sentPackets = sendNpcSnapshots(m.npcs, [&](const uint8_t* d, size_t n) {
            largest = std::max(largest, n);
            host.broadcast(d, n, false);
            return true;
        });
        const Bytes edit = encodeBlockPlacePkt({1, 70, 1, 4, {}});
        const auto t0 = Clock::now();
        host.broadcast(edit.data(), edit.size(), true);
        // The two second limit keeps a missing edit from hanging the run; such a round enters the
        // mean and worst delay as about 2000 ms.
        while (!editArrived && Clock::now() - t0 < std::chrono::seconds(2)) {
            client.poll();
            host.poll();
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // What of the round is still on its way arrives before the next one.
        for (int t = 0; t < 50 && records < m.npcs.size(); ++t) client.poll();
        if (records < m.npcs.size()) ++lost;
        worstDelayMs = std::max(worstDelayMs, ms);
        delaySum += ms;
        ++rounds;
    }
    state.counters["npcs"] = static_cast<double>(m.npcs.size());
    state.counters["packets_per_snapshot"] = static_cast<double>(sentPackets);
    // Counts ten rounds as one second: 500,000 bytes over 50 rounds are 10,000 a round, so 100,000
    // a second.
    state.counters["bytes_per_s_per_client"] = static_cast<double>(snapshotBytes) / static_cast<double>(rounds) * 10.0;
    state.counters["largest_packet_bytes"] = static_cast<double>(largest);
    state.counters["mtu"] = static_cast<double>(mtu);
    state.counters["edit_delay_ms_mean"] = delaySum / static_cast<double>(rounds);
    state.counters["edit_delay_ms_worst"] = worstDelayMs;
    state.counters["rounds_incomplete"] = static_cast<double>(lost);
    // ENet fragments an unreliable packet whose datagram (its header and the
    // send command's) would pass the host's MTU.
    if (largest + sizeof(ENetProtocolHeader) + sizeof(ENetProtocolSendUnreliable) > mtu)
        state.SkipWithError("a snapshot packet would be fragmented");
    client.close();
    host.close();
}
BENCHMARK(BM_SnapshotTrafficAndEditDelay)->Arg(50)->Arg(200)->Arg(1000)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
