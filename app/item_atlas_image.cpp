/*
 * Builds the item icon atlas in memory, one cell per sprite-table row, and rewrites the caller's
 * entry list to match. Cells fill left to right, then upward, since texel row 0 is the bottom.
 * Each picture is decoded, flipped and clipped into its cell, so a bad file costs only its own
 * icon.
 */
#include "app/item_atlas_image.h"

#include <algorithm>
#include <cstring>

#include "render/atlas_image.h"

ItemAtlasImage buildItemAtlasImage(const std::string& dir, ItemAtlas& atlas) {
    ItemAtlasImage out;
    // The zero fill is what leaves uncovered texels transparent when a picture is smaller than its
    // cell.
    out.rgba.assign(static_cast<size_t>(ITEM_ATLAS_W) * ITEM_ATLAS_H * 4, 0);
    atlas.entries.clear();
    atlas.entries.reserve(SPRITE_TABLE_SIZE);
    for (int i = 0; i < SPRITE_TABLE_SIZE; ++i) {
        const int cellX = ITEM_ATLAS_CELL * (i % ITEM_ATLAS_COLS);
        const int cellY = ITEM_ATLAS_CELL * (i / ITEM_ATLAS_COLS);
        auto cellTexel = [&](int x, int y) { return &out.rgba[(static_cast<size_t>(cellY + y) * ITEM_ATLAS_W + cellX + x) * 4]; };
        const RgbaImage img = decodeImageFile(dir + SPRITE_TABLE[i].stem + ".png");
        if (img.ok()) {
            // The picture's last row is the cell's first, so the icon stands
            // upright in a texture whose v points up.
            const int rows = std::min(img.height, ITEM_ATLAS_CELL);
            const int cols = std::min(img.width, ITEM_ATLAS_CELL);
            for (int r = 0; r < rows; ++r) {
                // Clipping drops the picture's top: at 20 rows with 16 kept, r runs 0 to 15 and
                // reads rows 19 down to 4.
                const uint8_t* src = &img.pixels[static_cast<size_t>(img.height - 1 - r) * img.width * 4];
                std::memcpy(cellTexel(0, r), src, static_cast<size_t>(cols) * 4);
            }
        } else {
            for (int y = 0; y < ITEM_ATLAS_CELL; ++y)
                for (int x = 0; x < ITEM_ATLAS_CELL; ++x) {
                    uint8_t* t = cellTexel(x, y);
                    t[0] = 255;
                    t[1] = 0;
                    t[2] = 255;
                    t[3] = 255;
                }
        }
        atlas.entries.push_back({SPRITE_TABLE[i].id, i});
    }
    return out;
}
