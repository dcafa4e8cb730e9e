#pragma once
// Building world files byte by byte, and reading a whole world back for comparison.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <zlib.h>

#include "support/world_fixture.h"
#include "temp_dir.h"
#include "world/save_buf.h"

// The 168-byte settings head followed by the player position.
inline SaveBuf payloadStart(const WorldConfig& cfg, glm::vec3 pos) {
    SaveBuf b;
    uint8_t head[168] = {};
    cfg.writeHead(head);
    b.wbytes(head, sizeof head);
    b.wf32(pos.x);
    b.wf32(pos.y);
    b.wf32(pos.z);
    return b;
}

// A version-6 file around a payload; sizes can be overridden to build bad headers.
inline std::string v6File(const SaveBuf& payload, uint32_t version = 6, int64_t rawOverride = -1,
                          int64_t packedOverride = -1, size_t cutPacked = 0) {
    std::string packed(compressBound(payload.size()), '\0');
    uLongf n = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &n, payload.data.data(), payload.size(), 1);
    packed.resize(n - std::min<size_t>(cutPacked, n));
    SaveBuf h;
    h.w32(0x574C5856);
    h.w32(version);
    h.w32(rawOverride >= 0 ? static_cast<uint32_t>(rawOverride) : static_cast<uint32_t>(payload.size()));
    h.w32(packedOverride >= 0 ? static_cast<uint32_t>(packedOverride) : static_cast<uint32_t>(n));
    return std::string(h.data.begin(), h.data.end()) + packed;
}

// The payload of a file on disk (header checked by the caller's expectations).
inline std::vector<uint8_t> payloadOf(const std::string& file) {
    ByteCursor c(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    c.r32();
    c.r32();
    const uint32_t raw = c.r32(), packed = c.r32();
    std::vector<uint8_t> out(raw);
    uLongf n = raw;
    uncompress(out.data(), &n, reinterpret_cast<const Bytef*>(file.data()) + 16, packed);
    out.resize(n);
    return out;
}

// Everything that a save must keep of one chunk.
struct ChunkImage {
    std::vector<BlockType> blocks;
    std::map<int, int> water, lava;  // fluid cells only, level with 0 read as source
    std::map<int, uint8_t> meta;
    bool operator==(const ChunkImage&) const = default;
};

inline ChunkImage imageOf(const Chunk& c) {
    ChunkImage im;
    im.blocks.resize(CHUNK_CELLS);
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        const BlockType b = c.get(i);
        im.blocks[i] = b;
        if (b == B_WATER || b == B_SWAMP_WATER) im.water[i] = c.water(i) == 0 ? 8 : c.water(i);
        if (b == B_LAVA) im.lava[i] = c.lava(i) == 0 ? 7 : c.lava(i);
    }
    im.meta.insert(c.meta.begin(), c.meta.end());
    return im;
}

// Every finished chunk of a world: loaded ones and those kept after streaming out.
inline std::map<std::pair<int, int>, ChunkImage> worldImage(World& w) {
    std::map<std::pair<int, int>, ChunkImage> out;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (auto& kv : w.chunks)
            if (kv.second->genDone.load()) out[{kv.first.x, kv.first.z}] = imageOf(*kv.second);
    }
    w.forEachStoredChunk([&](const Chunk& c) { out[{c.pos.x, c.pos.z}] = imageOf(c); });
    return out;
}
