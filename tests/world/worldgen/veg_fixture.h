#pragma once
// A chunk of hand-made columns with a generation context over it, for the
// vegetation and landform tests.
#include <memory>

#include "world/chunk.h"
#include "world/gen/gen_biomes.h"
#include "world/gen/gen_context.h"
#include "world/world.h"

struct GenFixture {
    World w{WorldThreads::None};
    std::unique_ptr<Chunk> chunk;
    std::unique_ptr<GenContext> ctx;

    // Settings first (w.config), then begin() binds the context to chunk (cx, cz).
    void begin(int cx = 0, int cz = 0, float maturity = 1.0f) {
        chunk = std::make_unique<Chunk>(ChunkPos{cx, cz});
        ctx = std::make_unique<GenContext>(w, *chunk, GenNoise::forThisThread());
        ctx->noise.refresh(w.config);
        ctx->maturity = maturity;
        ctx->vegDensity = 0.55f * maturity + 0.65f;
    }

    // Stone, three layers of `sub`, the surface block at H - 1, water up to the
    // water level; records the height and biome.
    void column(int lx, int lz, int H, BlockType surface, int biome, BlockType sub = B_DIRT) {
        for (int y = 0; y < CHUNK_H; ++y) {
            BlockType b = B_AIR;
            uint8_t level = 0;
            if (y == H - 1) b = surface;
            else if (y < H - 4) b = B_STONE;
            else if (y < H - 1) b = sub;
            else if (y < ctx->wl) { b = B_WATER; level = 8; }
            const int i = cellIndex(lx, y, lz);
            chunk->set(i, b);
            chunk->setWater(i, level);
        }
        ctx->heightMap[lx][lz] = H;
        ctx->biomeMap[lx][lz] = biome;
    }
    void flat(int H, BlockType surface, int biome, BlockType sub = B_DIRT) {
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z) column(x, z, H, surface, biome, sub);
    }

    BlockType at(int x, int y, int z) const { return chunk->get(cellIndex(x, y, z)); }
    int count(BlockType b) const {
        int n = 0;
        for (int i = 0; i < CHUNK_CELLS; ++i) n += chunk->get(i) == b;
        return n;
    }
};

// First chunk x from 0 up whose column (8, z 8) lies in an open grove cell.
inline int openGroveChunkX(int cellSize, uint32_t salt) {
    for (int cx = 0;; ++cx)
        if (groveCellOpen(cx * 16 + 8, 8, cellSize, salt)) return cx;
}
inline int closedGroveChunkX(int cellSize, uint32_t salt) {
    for (int cx = 0;; ++cx)
        if (!groveCellOpen(cx * 16 + 8, 8, cellSize, salt)) return cx;
}
