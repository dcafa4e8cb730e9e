#pragma once
#include <cstdint>
#include <vector>

// The item icon atlas image: 16-pixel cells, ten columns by fourteen rows.
constexpr int ITEM_ATLAS_CELL = 16;
constexpr int ITEM_ATLAS_COLS = 10;
constexpr int ITEM_ATLAS_ROWS = 14;
constexpr int ITEM_ATLAS_W = ITEM_ATLAS_CELL * ITEM_ATLAS_COLS;  // 160
constexpr int ITEM_ATLAS_H = ITEM_ATLAS_CELL * ITEM_ATLAS_ROWS;  // 224

// One icon picture: its sprite id and the file stem under the item sprite folder.
// Row k of the table is painted into atlas cell k.
struct SpriteRow {
    int32_t id;
    const char* stem;
};
constexpr int SPRITE_TABLE_SIZE = 135;
extern const SpriteRow SPRITE_TABLE[SPRITE_TABLE_SIZE];

// A texture rectangle; all zeros means "no icon".
struct UVRect {
    float uMin = 0.0f, vMin = 0.0f, uMax = 0.0f, vMax = 0.0f;
    bool empty() const { return uMin == 0.0f && vMin == 0.0f && uMax == 0.0f && vMax == 0.0f; }
};

// Which atlas cell holds the icon of each sprite id, in the order the cells
// were painted.
struct ItemAtlas {
    struct Entry {
        int32_t spriteId;
        int32_t cell;
    };
    std::vector<Entry> entries;

    // Texture rectangle of the first entry with this sprite id; all zeros when
    // the id is absent or its cell lies outside the image.
    UVRect uvForSprite(int spriteId) const;
};
