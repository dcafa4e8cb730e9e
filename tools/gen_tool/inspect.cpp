/*
 * Answers what block a world file has at given places, and lists its chest records with the block
 * under each. Both commands collect their places first and have them filled in one pass over the
 * file's chunks. The chest listing then generates the chunks that pass did not find, using the
 * settings loaded with the world.
 */
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "gen_tool/gen_tool.h"
#include "world/gen/gen_utils.h"
#include "world/world.h"

// What a saved world holds at given places, read from the file alone.

namespace {
struct Place {
    glm::ivec3 p;
    int block = -1;  // -1: no saved chunk holds it
};

// Fills each place's block from the file's chunks.
void lookUp(World& w, std::vector<Place>& places) {
    // Holds pointers into `places`, so that vector must not grow or move until the pass is done.
    std::map<std::pair<int, int>, std::vector<Place*>> byChunk;
    for (Place& q : places) {
        // A height outside the world has no cell to index, so such a place keeps its -1.
        if (q.p.y < 0 || q.p.y >= CHUNK_H) continue;
        // The division must round down for negative coordinates: x = -1 belongs to chunk -1, where
        // its local x is -1 + 16 = 15. Plain integer division would give chunk 0 and a negative
        // local x.
        byChunk[{floorDiv(q.p.x, CHUNK_W), floorDiv(q.p.z, CHUNK_W)}].push_back(&q);
    }
    forEachFileChunk(w, [&](const Chunk& c) {
        const auto it = byChunk.find({c.pos.x, c.pos.z});
        if (it == byChunk.end()) return;
        for (Place* q : it->second)
            q->block = c.get(cellIndex(q->p.x - c.pos.x * CHUNK_W, q->p.y, q->p.z - c.pos.z * CHUNK_W));
    });
}
}  // namespace

int printBlocks(const std::string& worldPath, const std::vector<glm::ivec3>& at) {
    auto w = std::make_unique<World>();
    if (!loadWorldFile(*w, worldPath)) return 2;
    std::vector<Place> places;
    for (const glm::ivec3& p : at) places.push_back({p});
    lookUp(*w, places);
    for (const Place& q : places) std::printf("%d %d %d %d\n", q.p.x, q.p.y, q.p.z, q.block);
    return 0;
}

int printChests(const std::string& worldPath) {
    auto w = std::make_unique<World>();
    if (!loadWorldFile(*w, worldPath)) return 2;
    std::vector<Place> places;
    std::vector<int> stacks;
    {
        // The lock covers only the copying of the records; the chunk pass and any generation run
        // after it is released.
        std::lock_guard<std::mutex> lk(w->chestMutex);
        for (const auto& [p, contents] : w->chests) {
            places.push_back({p});
            int n = 0;
            for (const ChestSlot& s : contents) n += s.count > 0;
            // Kept in step with `places`: entry i of both belongs to the same chest, so neither
            // may be sorted or filtered alone.
            stacks.push_back(n);
        }
    }
    lookUp(*w, places);
    // A chunk the file lacks streamed out unchanged: a load generates it again.
    std::map<std::pair<int, int>, std::unique_ptr<Chunk>> generated;
    for (size_t i = 0; i < places.size(); ++i) {
        Place& q = places[i];
        // Must be read before q.block is overwritten below, since it also decides the word printed
        // at the end of the line.
        const bool saved = q.block >= 0;
        if (!saved && q.p.y >= 0 && q.p.y < CHUNK_H) {
            const ChunkPos cp{floorDiv(q.p.x, CHUNK_W), floorDiv(q.p.z, CHUNK_W)};
            // The lookup adds an empty entry on first use, and the reference lets it be filled in
            // place, so several chests in one chunk cost a single generation.
            std::unique_ptr<Chunk>& c = generated[{cp.x, cp.z}];
            if (!c) {
                c = std::make_unique<Chunk>(cp);
                w->generateChunk(*c);
            }
            q.block = c->get(cellIndex(q.p.x - cp.x * CHUNK_W, q.p.y, q.p.z - cp.z * CHUNK_W));
        }
        std::printf("chest %d %d %d block %d stacks %d %s\n", q.p.x, q.p.y, q.p.z, q.block, stacks[i],
                    saved ? "saved" : "generated");
    }
    return 0;
}
