#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The player's skin: 64 x 32 RGBA pixels, row 0 the top row, pixel (x, y) at
// byte y * 256 + x * 4; the texture made from them and the flag that says the
// texture is behind. The same bytes, in the same order, are the skin file.
constexpr int SKIN_W = 64;
constexpr int SKIN_H = 32;
constexpr size_t SKIN_BYTES = static_cast<size_t>(SKIN_W) * SKIN_H * 4;  // 8192
constexpr const char* SKIN_PATH = "saves/skin.dat";

extern std::array<uint8_t, SKIN_BYTES> g_skinPixels;
extern bool g_skinDirty;
extern unsigned g_skinTex;  // 0 until start-up creates it
// Paints the default skin; filled with skinInitDefault when the editor is
// installed (nothing is painted while it is unset).
extern std::function<void()> g_skinInitDefault;

// The paint colour (0..255 each) and the erase mode of the editor's brush.
extern int g_skinPaintR, g_skinPaintG, g_skinPaintB, g_skinPaintA;
extern bool g_skinErasing;

// One body part's box net in the image: its top-left corner and the box size
// in skin pixels. The net covers u .. u + 2(width + depth) - 1 by
// v .. v + depth + height - 1.
struct SkinSection {
    const char* name;
    int u, v, width, height, depth;
};
constexpr int SKIN_SECTION_COUNT = 6;
extern const SkinSection SKIN_SECTIONS[SKIN_SECTION_COUNT];

// Everything cleared, then skin-toned head, blue sleeves and shirt, dark blue
// trousers; the corner that belongs to no part stays transparent. Sets g_skinDirty.
void skinInitDefault();
// Pixel (x, y) (0..63, 0..31) takes the paint colour, or transparent black
// when erasing. Sets g_skinDirty.
void skinPaintPixel(int x, int y);
// Refreshes the texture from the pixels when they changed and the texture
// exists; before that the flag stays set for the first upload.
void skinUploadIfDirty();

// The first 8192 bytes of a skin file into `out`; false (and `out` untouched)
// when the file is missing or shorter.
bool readSkinFile(const std::string& path, std::array<uint8_t, SKIN_BYTES>& out);
// The skin file, or the default skin when there is none; sets g_skinDirty.
void loadPlayerSkin(const std::string& path);

// Writes the pixels whole to `path` (its folder made first); the old file
// survives any failure, which is also told on standard error. Sets
// g_skinSaveMessage to "Skin saved." or "Skin not saved.".
bool skinSave(const std::string& path = SKIN_PATH);
extern std::string g_skinSaveMessage;  // "" until the first save
