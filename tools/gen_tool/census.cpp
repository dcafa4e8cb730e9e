/*
 * Tallies the block ids in a world file's chunks, below a height limit, and prints them in
 * ascending id order.
 */
#include <cstdio>
#include <map>

#include "gen_tool/gen_tool.h"
#include "world/world.h"

int blockCensus(const std::string& worldPath, int belowY) {
    World w;
    if (!loadWorldFile(w, worldPath)) return 2;
    std::map<int, long> count;
    int chunks = 0;
    forEachFileChunk(w, [&](const Chunk& c) {
        ++chunks;
        // Dividing the index by the chunk width drops z, and the remainder by CHUNK_H drops x,
        // which leaves y.
        for (int i = 0; i < CHUNK_CELLS; ++i)
            if ((i / CHUNK_W) % CHUNK_H < belowY) count[c.get(i)]++;
    });
    std::printf("chunks %d\n", chunks);
    for (const auto& [id, n] : count) std::printf("%d %ld\n", id, n);
    return 0;
}
