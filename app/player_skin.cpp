/*
 * Holds the player's skin pixels and refills them from a file or the default painter, raising
 * g_skinDirty only when one of the two supplied them.
 */
#include "app/player_skin.h"

#include <cstdio>

std::array<uint8_t, SKIN_BYTES> g_skinPixels{};
bool g_skinDirty = false;
unsigned g_skinTex = 0;
std::function<void()> g_skinInitDefault;

bool readSkinFile(const std::string& path, std::array<uint8_t, SKIN_BYTES>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // A separate buffer, because fread may fill part of it before the size test fails.
    std::array<uint8_t, SKIN_BYTES> buf;
    const size_t n = std::fread(buf.data(), 1, buf.size(), f);
    std::fclose(f);
    if (n < buf.size()) return false;
    out = buf;
    return true;
}

void loadPlayerSkin(const std::string& path) {
    if (readSkinFile(path, g_skinPixels)) {
        g_skinDirty = true;
    } else if (g_skinInitDefault) {
        g_skinInitDefault();
        g_skinDirty = true;
    }
}
