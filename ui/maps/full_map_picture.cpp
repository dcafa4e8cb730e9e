#include "ui/maps/full_map_picture.h"

#include <cstring>
#include <vector>

#include "core/frame_state.h"
#include "input/panel_state.h"
#include "ui/maps/full_map.h"
#include "ui/maps/map_colors.h"
#include "ui/maps/map_pictures.h"
#include "world/surface_strip.h"
#include "world/world.h"

void fm_texelColour(BlockType block, int x, int z, int height, unsigned char rgba[4]) {
    unsigned char r = 0, g = 0, b = 0;
    mm_blockColor(block, x, z, r, g, b);
    const float shade = 0.6f + static_cast<float>(height) * 0.0015686275f;
    rgba[0] = static_cast<unsigned char>(static_cast<int>(static_cast<float>(r) * shade));
    rgba[1] = static_cast<unsigned char>(static_cast<int>(static_cast<float>(g) * shade));
    rgba[2] = static_cast<unsigned char>(static_cast<int>(static_cast<float>(b) * shade));
    rgba[3] = 255;
}

BlockType fm_surfaceAt(World& world, int x, int z, int& height) {
    height = 0;
    const BlockType b = world.getSurfaceBlock(x, z, &height);
    if (b != B_AIR) return b;
    height = 0;
    return world.sampleSurfaceFast(x, z, &height);
}

void fm_fillPixels(World& world, const glm::vec2& center, float zoom, unsigned char* pixels) {
    constexpr size_t ROW_BYTES = FM_SIZE * 4;
    // A texel's x depends on its column alone, its z on its row alone, and z
    // never grows down the picture: the rows showing one chunk's z follow
    // each other.
    std::vector<int> colX(FM_SIZE), rowZ(FM_SIZE);
    for (int i = 0; i < FM_SIZE; ++i) {
        colX[i] = fm_texelWorld(i, 0, center, zoom).x;
        rowZ[i] = fm_texelWorld(0, i, center, zoom).y;
    }
    // Surfaces of the rows of one chunk, gathered per column in one scan of
    // that chunk's contiguous rows (getSurfaceStrip).
    std::vector<BlockType> stripBlocks(static_cast<size_t>(FM_SIZE) * CHUNK_W);
    std::vector<int> stripHeights(static_cast<size_t>(FM_SIZE) * CHUNK_W);
    for (int first = 0; first < FM_SIZE;) {
        const int chunkZ = floorDiv16(rowZ[first]);
        int end = first;
        uint16_t wanted = 0;
        for (; end < FM_SIZE && floorDiv16(rowZ[end]) == chunkZ; ++end)
            wanted |= static_cast<uint16_t>(1u << (rowZ[end] & 15));
        for (int c = 0; c < FM_SIZE; ++c) {
            // Below one block a texel, neighbouring texels show the same
            // column: each column is looked up once.
            if (c > 0 && colX[c] == colX[c - 1]) continue;
            getSurfaceStrip(world, colX[c], chunkZ, wanted, &stripBlocks[static_cast<size_t>(c) * CHUNK_W],
                            &stripHeights[static_cast<size_t>(c) * CHUNK_W]);
        }
        for (int r = first; r < end; ++r) {
            unsigned char* row = pixels + r * ROW_BYTES;
            const int z = rowZ[r];
            // Likewise neighbouring rows.
            if (r > 0 && rowZ[r - 1] == z) {
                std::memcpy(row, row - ROW_BYTES, ROW_BYTES);
                continue;
            }
            const int lz = z & 15;
            for (int c = 0; c < FM_SIZE; ++c) {
                unsigned char* texel = row + c * 4;
                if (c > 0 && colX[c] == colX[c - 1]) {
                    std::memcpy(texel, texel - 4, 4);
                    continue;
                }
                const int x = colX[c];
                BlockType b = stripBlocks[static_cast<size_t>(c) * CHUNK_W + lz];
                int h = stripHeights[static_cast<size_t>(c) * CHUNK_W + lz];
                // Columns that are not loaded (or hold nothing the scan
                // stops at) show the noise surface, as fm_surfaceAt does.
                if (b == B_AIR) {
                    h = 0;
                    b = world.sampleSurfaceFast(x, z, &h);
                }
                fm_texelColour(b, x, z, h, texel);
            }
        }
        first = end;
    }
}

void fm_rebuild(World* world) {
    if (!world) return;
    fm_fillPixels(*world, g_mapCenter, g_mapZoom, fm_pixels);
    uploadMapPicture(fm_tex, FM_SIZE, fm_pixels);
    g_mapDirty = false;
}
