#include "ui/maps/full_map_picture.h"

#include <cstring>

#include "core/frame_state.h"
#include "input/panel_state.h"
#include "ui/maps/full_map.h"
#include "ui/maps/map_colors.h"
#include "ui/maps/map_pictures.h"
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
    for (int r = 0; r < FM_SIZE; ++r) {
        unsigned char* row = pixels + r * ROW_BYTES;
        const int z = fm_texelWorld(0, r, center, zoom).y;
        // Below one block a texel, neighbouring rows and texels show the same
        // column: each column is looked up once.
        if (r > 0 && fm_texelWorld(0, r - 1, center, zoom).y == z) {
            std::memcpy(row, row - ROW_BYTES, ROW_BYTES);
            continue;
        }
        int lastX = 0;
        for (int c = 0; c < FM_SIZE; ++c) {
            const int x = fm_texelWorld(c, r, center, zoom).x;
            unsigned char* texel = row + c * 4;
            if (c > 0 && x == lastX) {
                std::memcpy(texel, texel - 4, 4);
                continue;
            }
            lastX = x;
            int h = 0;
            const BlockType b = fm_surfaceAt(world, x, z, h);
            fm_texelColour(b, x, z, h, texel);
        }
    }
}

void fm_rebuild(World* world) {
    if (!world) return;
    fm_fillPixels(*world, g_mapCenter, g_mapZoom, fm_pixels);
    uploadMapPicture(fm_tex, FM_SIZE, fm_pixels);
    g_mapDirty = false;
}
