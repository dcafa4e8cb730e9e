#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The player's skin: 64 x 32 RGBA pixels, the texture made from them and the
// flag that says the texture is behind. The skin editor changes the pixels
// and sets the flag; the default skin is painted by the character screen's
// code through g_skinInitDefault (nothing is painted while it is unset).
constexpr int SKIN_W = 64;
constexpr int SKIN_H = 32;
constexpr size_t SKIN_BYTES = static_cast<size_t>(SKIN_W) * SKIN_H * 4;  // 8192
constexpr const char* SKIN_PATH = "saves/skin.dat";

extern std::array<uint8_t, SKIN_BYTES> g_skinPixels;
extern bool g_skinDirty;
extern unsigned g_skinTex;
extern std::function<void()> g_skinInitDefault;

// The first 8192 bytes of a skin file into `out`; false (and `out` untouched)
// when the file is missing or shorter.
bool readSkinFile(const std::string& path, std::array<uint8_t, SKIN_BYTES>& out);
// The skin file, or the default skin when there is none; sets g_skinDirty.
void loadPlayerSkin(const std::string& path);
