#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "world/chunk.h"

class World;

// A chunk's cells as they travel in packet 38: zlib of the blocks (u16,
// little-endian), the water levels, the lava levels and one meta byte per
// cell (255: none), in cell order.
constexpr size_t CHUNK_TRANSFER_RAW_BYTES = 65536 * 5;
// No honest chunk packs larger than its raw size plus zlib's small overhead.
constexpr size_t CHUNK_TRANSFER_MAX_PACKED = CHUNK_TRANSFER_RAW_BYTES + 1024;

std::vector<uint8_t> packChunkForTransfer(const Chunk& c);
// Fills c's cells, levels and meta; false (c untouched) when the bytes do not
// unpack to exactly one chunk. Block values no table names become Air.
bool unpackTransferredChunk(const uint8_t* data, size_t size, Chunk& c);

// Every chunk changed since generation, loaded or kept in the edited store,
// each packed as packChunkForTransfer packs it (main thread).
void forEachEditedChunk(World& w, const std::function<void(ChunkPos, const std::vector<uint8_t>&)>& fn);
// A chunk the host sent: false (and nothing changes) when the bytes do not
// unpack to exactly one chunk. A loaded chunk is overwritten and re-meshed;
// any other is kept in the edited store, so it comes back from there
// whenever it streams in (main thread).
bool adoptReceivedChunk(World& w, ChunkPos pos, const uint8_t* data, size_t size);
// A chunk generated for a newcomer: generated first when it is not loaded
// or not finished, then packed (main thread).
std::vector<uint8_t> packChunkAt(World& w, ChunkPos pos);
