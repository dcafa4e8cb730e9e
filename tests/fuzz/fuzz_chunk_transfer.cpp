// Any bytes as the data of a chunk the host sent (packet 38): nothing
// crashes or allocates past one chunk, and a chunk that is taken holds only
// registered blocks and levels no higher than a source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "world/chunk_transfer.h"
#include "world/known_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto c = std::make_unique<Chunk>(ChunkPos{});
    if (!unpackTransferredChunk(data, size, *c)) return 0;
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        if (knownBlock(c->get(i)) != c->get(i)) std::abort();
        if (c->water(i) > 8 || c->lava(i) > 8) std::abort();
    }
    return 0;
}
