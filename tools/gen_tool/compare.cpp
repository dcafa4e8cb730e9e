#include <cstdio>
#include <memory>
#include <mutex>

#include "gen_tool/gen_tool.h"
#include "npc/body/way_clearing.h"
#include "world/world.h"

bool loadWorldFile(World& w, const std::string& path) {
    if (!w.load(path)) {
        std::fprintf(stderr, "dm_gentool: cannot read the world file %s\n", path.c_str());
        return false;
    }
    return true;
}

void forEachFileChunk(World& w, const std::function<void(const Chunk&)>& fn) {
    std::vector<Chunk*> live;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (auto& kv : w.chunks) live.push_back(kv.second);
    }
    for (Chunk* c : live) fn(*c);
    w.forEachStoredChunk(fn);
}

namespace {
// The levels a world file can tell apart: partial water (1..7) on water
// cells and partial lava (1..6) on lava cells; a full or empty level is not
// stored and reads back as 0.
int waterOf(const Chunk& c, int i) {
    const BlockType b = c.get(i);
    const int l = c.water(i);
    return (b == B_WATER || b == B_SWAMP_WATER) && l >= 1 && l <= 7 ? l : 0;
}
int lavaOf(const Chunk& c, int i) {
    const int l = c.lava(i);
    return c.get(i) == B_LAVA && l >= 1 && l <= 6 ? l : 0;
}
}  // namespace

int compareWithGeneration(const std::string& worldPath, int maxLines, bool creatures) {
    World w;
    if (!loadWorldFile(w, worldPath)) return 2;
    int chunks = 0, differing = 0;
    long cells = 0, cleared = 0, flowed = 0;
    forEachFileChunk(w, [&](const Chunk& file) {
        ++chunks;
        auto gen = std::make_unique<Chunk>(file.pos);
        w.generateChunk(*gen);
        bool same = true;
        for (int i = 0; i < CHUNK_CELLS; ++i) {
            const bool block = file.get(i) != gen->get(i);
            const bool water = waterOf(file, i) != waterOf(*gen, i);
            const bool lava = lavaOf(file, i) != lavaOf(*gen, i);
            if (!block && !water && !lava) continue;
            const BlockType f = file.get(i), g = gen->get(i);
            // A cleared cell may since have filled from the water or lava
            // beside it (Kelp broken under the sea holds Water now).
            const bool fillable = f == B_AIR || f == B_WATER || f == B_SWAMP_WATER || f == B_LAVA;
            if (creatures && ((fillable && creatureBreaksThrough(g)) ||
                              (f == WAY_CLEARING_STEP && g == B_AIR && !water && !lava))) {
                ++cleared;
                continue;
            }
            // Water or lava let out by a cleared cell (or unsettled where
            // generation left it) runs on into open air as partial levels;
            // that is the living world at work, not a change of the file.
            if (creatures && g == B_AIR && (waterOf(file, i) > 0 || lavaOf(file, i) > 0)) {
                ++flowed;
                continue;
            }
            same = false;
            ++cells;
            if (cells > maxLines) continue;
            const int lx = i / (CHUNK_H * CHUNK_W), y = (i / CHUNK_W) % CHUNK_H, lz = i % CHUNK_W;
            std::printf("chunk %d %d cell %d %d %d: file %d/%d/%d generated %d/%d/%d\n", file.pos.x, file.pos.z,
                        file.pos.x * 16 + lx, y, file.pos.z * 16 + lz, file.get(i), waterOf(file, i), lavaOf(file, i),
                        gen->get(i), waterOf(*gen, i), lavaOf(*gen, i));
        }
        differing += !same;
    });
    if (creatures) {
        std::printf("%ld cells changed as creatures clear their way\n", cleared);
        std::printf("%ld cells filled by flowing water or lava\n", flowed);
    }
    std::printf("%d chunks, %d equal to their generation, %d differ (%ld cells)\n", chunks, chunks - differing,
                differing, cells);
    return differing == 0 ? 0 : 1;
}
