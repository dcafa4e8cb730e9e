#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class NpcList;

// Packet 11: what the host tells the other players of its NPCs, one record
// each in list order (the catalogue's PktNpcSnapshots: stable NPC id,
// position, yaw, hp, kind, AI state's low byte, dead flag).
constexpr uint8_t PKT_NPC_SNAPSHOT = 11;
constexpr size_t NPC_SNAPSHOT_HEAD = 5;
constexpr size_t NPC_SNAPSHOT_RECORD = 28;
// Records per packet: 48 make 1349 bytes, one datagram at ENet's default
// MTU, so no snapshot is ever fragmented.
constexpr size_t NPC_SNAPSHOTS_PER_PACKET = 48;

// The list as packets of at most NPC_SNAPSHOTS_PER_PACKET records; none for
// an empty list.
std::vector<std::vector<uint8_t>> encodeNpcSnapshots(const NpcList& npcs);

// Sends every packet through send (unreliable, channel 0, flushed);
// returns how many packets went out.
size_t sendNpcSnapshots(const NpcList& npcs, const std::function<bool(const uint8_t*, size_t)>& send);
