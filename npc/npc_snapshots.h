#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class NpcList;

// Packet 11: what the host tells the other players of its NPCs. Byte 0 the
// type, bytes 1..4 an i32 count n, then n 28-byte records in list order:
// u32 stable NPC id, f32 x, y, z, yaw, hp, u8 kind, u8 AI state (low byte),
// u8 dead flag, u8 0. Little-endian.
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
