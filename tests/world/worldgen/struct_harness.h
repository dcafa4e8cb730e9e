#pragma once
// The border harness: a structure built chunk by chunk (shuffled orders,
// several threads) onto copies of one base terrain must equal, cell by cell,
// one build of the whole into an unclipped canvas over the same terrain.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "world/gen/gen_context.h"
#include "world/gen/structures/struct_canvas.h"
#include "world/world.h"

// Terrain of nx * nz chunks from (cx0, cz0) with its column maps.
struct BaseRegion {
    int cx0 = 0, cz0 = 0, nx = 0, nz = 0;
    std::vector<std::unique_ptr<Chunk>> chunks;  // x-major
    std::vector<std::array<std::array<int, 16>, 16>> heights, biomes;

    int count() const { return nx * nz; }
    Chunk& at(int i, int j) { return *chunks[i * nz + j]; }
};

inline void copyChunk(const Chunk& from, Chunk& to) {
    for (int i = 0; i < CHUNK_CELLS; ++i) {
        to.set(i, from.get(i));
        to.setWater(i, from.water(i));
    }
}

// The column pass's terrain (heights, biomes, fill) of a region of world w.
inline BaseRegion generatedBase(World& w, int cx0, int cz0, int nx, int nz) {
    BaseRegion r{cx0, cz0, nx, nz, {}, {}, {}};
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            auto c = std::make_unique<Chunk>(ChunkPos{cx0 + i, cz0 + j});
            GenContext ctx(w, *c, GenNoise::forThisThread());
            ctx.noise.refresh(w.config);
            sampleColumnNoise(ctx.noise, ctx.ox, ctx.oz, ctx.cols);
            columnPass(ctx);
            std::array<std::array<int, 16>, 16> h{}, b{};
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 16; ++z) {
                    h[x][z] = ctx.heightMap[x][z];
                    b[x][z] = ctx.biomeMap[x][z];
                }
            r.heights.push_back(h);
            r.biomes.push_back(b);
            r.chunks.push_back(std::move(c));
        }
    return r;
}

// Flat ground: Stone below `height` - 1, `top` at height - 1, Air above; no water.
inline BaseRegion flatBase(int cx0, int cz0, int nx, int nz, int height, int biome,
                           BlockType top = B_GRASS) {
    BaseRegion r{cx0, cz0, nx, nz, {}, {}, {}};
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            auto c = std::make_unique<Chunk>(ChunkPos{cx0 + i, cz0 + j});
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 16; ++z)
                    for (int y = 0; y < CHUNK_H; ++y)
                        c->set(cellIndex(x, y, z),
                               y < height - 1 ? B_STONE : (y == height - 1 ? top : B_AIR));
            std::array<std::array<int, 16>, 16> h{}, b{};
            for (auto& row : h) row.fill(height);
            for (auto& row : b) row.fill(biome);
            r.heights.push_back(h);
            r.biomes.push_back(b);
            r.chunks.push_back(std::move(c));
        }
    return r;
}

// A writable copy of a base region (or of one chunk of it) with its canvas.
struct CanvasCopy {
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<std::array<std::array<int, 16>, 16>> heights, biomes;
    std::vector<PendingChest> chests;
    std::unique_ptr<StructCanvas> canvas;

    // Chunks (i0..i0+ni-1, j0..j0+nj-1) of the base, by index within it.
    CanvasCopy(const BaseRegion& base, int i0, int j0, int ni, int nj) {
        std::vector<CanvasPart> parts;
        for (int i = i0; i < i0 + ni; ++i)
            for (int j = j0; j < j0 + nj; ++j) {
                const int k = i * base.nz + j;
                auto c = std::make_unique<Chunk>(base.chunks[k]->pos);
                copyChunk(*base.chunks[k], *c);
                chunks.push_back(std::move(c));
                heights.push_back(base.heights[k]);
                biomes.push_back(base.biomes[k]);
            }
        for (size_t k = 0; k < chunks.size(); ++k)
            parts.push_back({chunks[k].get(), reinterpret_cast<int(*)[16]>(heights[k].data()),
                             reinterpret_cast<int(*)[16]>(biomes[k].data())});
        canvas = std::make_unique<StructCanvas>(base.cx0 + i0, base.cz0 + j0, ni, nj,
                                                std::move(parts), chests);
    }
    explicit CanvasCopy(const BaseRegion& base) : CanvasCopy(base, 0, 0, base.nx, base.nz) {}
    StructCanvas& cv() { return *canvas; }
};

using StructBuild = std::function<void(StructCanvas&)>;

struct HarnessResult {
    int changedCells = 0;  // cells the whole build changed against the base
    int chests = 0;        // chests the chest rule keeps over the region
};

namespace harness_detail {
inline std::string describeChests(const std::vector<PendingChest>& v) {
    std::ostringstream o;
    for (const PendingChest& c : v) {
        o << "(" << c.pos.x << "," << c.pos.y << "," << c.pos.z << ")[";
        for (const ChestSlot& s : c.slots) o << s.block << "x" << s.count << " ";
        o << "] ";
    }
    return o.str();
}
}  // namespace harness_detail

// Builds with `build` chunk by chunk in the order of `orderSeed` on `threads`
// threads, and whole; every cell, water level, column height and kept chest
// must agree. Failures are reported through gtest.
inline HarnessResult runBorderHarness(const BaseRegion& base, const StructBuild& build,
                                      uint32_t orderSeed, int threads = 4) {
    HarnessResult res;
    CanvasCopy whole(base);
    build(whole.cv());

    const int n = base.count();
    std::vector<std::unique_ptr<CanvasCopy>> pieces(n);
    std::vector<int> order(n);
    for (int k = 0; k < n; ++k) order[k] = k;
    std::mt19937 rng(orderSeed);
    std::shuffle(order.begin(), order.end(), rng);
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int q = next++; q < n; q = next++) {
                const int k = order[q];
                auto piece = std::make_unique<CanvasCopy>(base, k / base.nz, k % base.nz, 1, 1);
                build(piece->cv());
                pieces[k] = std::move(piece);
            }
        });
    for (auto& th : pool) th.join();

    for (int k = 0; k < n; ++k) {
        const Chunk& w = *whole.chunks[k];
        const Chunk& p = *pieces[k]->chunks[0];
        const Chunk& b = *base.chunks[k];
        int diffs = 0;
        for (int i = 0; i < CHUNK_CELLS; ++i) {
            if (w.get(i) != b.get(i)) ++res.changedCells;
            if (w.get(i) != p.get(i) || w.water(i) != p.water(i)) {
                if (diffs++ == 0)
                    ADD_FAILURE() << "chunk (" << w.pos.x << "," << w.pos.z << ") cell " << i
                                  << ": whole " << w.get(i) << "/" << int(w.water(i))
                                  << ", piece " << p.get(i) << "/" << int(p.water(i));
            }
        }
        EXPECT_EQ(diffs, 0) << "cells differing in chunk (" << w.pos.x << "," << w.pos.z << ")";
        EXPECT_EQ(whole.heights[k], pieces[k]->heights[0]) << "heights of chunk " << k;
        const auto keptWhole = chestsToRegister(whole.chests, w);
        const auto keptPiece = chestsToRegister(pieces[k]->chests, p);
        EXPECT_EQ(harness_detail::describeChests(keptWhole), harness_detail::describeChests(keptPiece))
            << "chests of chunk " << k;
        res.chests += static_cast<int>(keptWhole.size());
    }
    return res;
}
