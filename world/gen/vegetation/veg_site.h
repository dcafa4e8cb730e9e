#pragma once
// One column's visit of the vegetation pass: its values and the writes its
// rules share.
#include "world/gen/gen_context.h"
#include "world/gen/vegetation/vegetation.h"

struct VegSite {
    GenContext& ctx;
    const VegColumn& col;
    int lx, lz, wx, wz, H, sy, wl;
    uint32_t colHash, treeHash;
    BlockType s;  // the surface block when the visit began

    VegSite(GenContext& c, const VegColumn& v);

    BlockType cell(int y) const { return ctx.chunk.get(cellIndex(lx, y, lz)); }
    // Writes at this column; y outside the world is dropped.
    void put(int y, BlockType b) const;
    // The column's surface cell (y = H - 1).
    void setSurface(BlockType b) const { put(sy, b); }
    // A plant in the cell just above the surface.
    void plant(BlockType b) const { put(H, b); }
    // Lava with its level byte (any column of the chunk).
    void putLava(int x, int y, int z) const;

    int treeH(int n) const;
    int size(int k) const { return canopySize(k, ctx.vegDensity); }
    bool grove(int cellSize, uint32_t salt) const { return groveCellOpen(wx, wz, cellSize, salt); }
    // growTree at this column, its trunk replacing the surface cell.
    void tree(BlockType log, BlockType leaves, int height, int size) const;
};

// The rules of each biome.
void vegPlains(const VegSite& v);
void vegDesert(const VegSite& v);
void vegTundra(const VegSite& v);
void vegMesa(const VegSite& v);
void vegSwamp(const VegSite& v);
void vegSavanna(const VegSite& v);
void vegFlatlands(const VegSite& v);
void vegValleys(const VegSite& v);
void vegBeach(const VegSite& v);
void vegOcean(const VegSite& v);
void vegGlacier(const VegSite& v);
void vegVolcano(const VegSite& v);
void vegJungle(const VegSite& v);
