#pragma once
// A window of n x n chunks from chunk (c0, c0), filled with `ground` below
// top(local x, local z), with its canvas; for the tower builders' tests.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "world/gen/structures/struct_canvas.h"

struct TowerRegion {
    std::vector<std::unique_ptr<Chunk>> chunks;
    std::vector<std::array<std::array<int, 16>, 16>> maps;
    std::vector<PendingChest> chests;
    std::unique_ptr<StructCanvas> cv;
    TowerRegion(int c0, int n, BlockType ground, const std::function<int(int, int)>& top) {
        std::vector<CanvasPart> parts;
        maps.resize(2 * n * n);
        for (int i = 0; i < n * n; ++i) {
            chunks.push_back(std::make_unique<Chunk>(ChunkPos{c0 + i / n, c0 + i % n}));
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 16; ++z)
                    for (int y = 0; y < top(x, z); ++y) chunks.back()->set(cellIndex(x, y, z), ground);
            parts.push_back({chunks.back().get(), reinterpret_cast<int(*)[16]>(maps[2 * i].data()),
                             reinterpret_cast<int(*)[16]>(maps[2 * i + 1].data())});
        }
        cv = std::make_unique<StructCanvas>(c0, c0, n, n, parts, chests);
    }
    BlockType at(int x, int y, int z) const { return cv->get(x, y, z); }
};
