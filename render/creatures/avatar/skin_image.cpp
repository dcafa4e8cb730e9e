/*
 * Keeps the player's skin as one global byte image that painting, the default fill and file
 * loading all write. Each of them raises the dirty flag, which is how a change reaches the
 * texture; nothing here calls GL. Saving only reads the pixels and reports through a message
 * string, so it leaves the flag as it was.
 */
#include "render/creatures/avatar/skin_image.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "world/whole_file.h"

std::array<uint8_t, SKIN_BYTES> g_skinPixels{};
bool g_skinDirty = true;
unsigned g_skinTex = 0;
std::function<void()> g_skinInitDefault;
int g_skinPaintR = 255, g_skinPaintG = 210, g_skinPaintB = 140, g_skinPaintA = 255;
bool g_skinErasing = false;
std::string g_skinSaveMessage;

const SkinSection SKIN_SECTIONS[SKIN_SECTION_COUNT] = {
    {"Head", 0, 0, 8, 8, 8},      {"Left Arm", 32, 0, 4, 12, 4},  {"Right Arm", 48, 0, 4, 12, 4},
    {"Left Leg", 0, 16, 4, 12, 4}, {"Right Leg", 16, 16, 4, 12, 4}, {"Body", 32, 16, 8, 12, 4},
};

namespace {

void setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Four bytes a pixel, rows packed: pixel (2, 1) starts at byte 1 * 256 + 2 * 4 = 264.
    uint8_t* p = &g_skinPixels[static_cast<size_t>(y) * SKIN_W * 4 + static_cast<size_t>(x) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

void fillArea(int x0, int x1, int y0, int y1, uint8_t r, uint8_t g, uint8_t b) {
    // Both ends are inclusive, so 0..31 covers 32 columns.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) setPixel(x, y, r, g, b, 255);
}

}  // namespace

void skinInitDefault() {
    g_skinPixels.fill(0);
    fillArea(0, 31, 0, 15, 229, 192, 140);   // head: skin tone
    fillArea(32, 63, 0, 15, 64, 115, 200);   // both arms: blue sleeves
    fillArea(0, 31, 16, 31, 51, 51, 140);    // both legs: dark blue trousers
    // The body net is 2 * (8 + 4) = 24 pixels wide from column 32, so it ends at 55 and columns
    // 56..63 stay clear.
    fillArea(32, 55, 16, 31, 64, 115, 200);  // body: blue shirt
    g_skinDirty = true;
}

void skinPaintPixel(int x, int y) {
    if (g_skinErasing)
        setPixel(x, y, 0, 0, 0, 0);
    else
        setPixel(x, y, static_cast<uint8_t>(g_skinPaintR), static_cast<uint8_t>(g_skinPaintG),
                 static_cast<uint8_t>(g_skinPaintB), static_cast<uint8_t>(g_skinPaintA));
    g_skinDirty = true;
}

bool readSkinFile(const std::string& path, std::array<uint8_t, SKIN_BYTES>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // loadPlayerSkin passes the live pixels as `out`, so a short read has to land in a scratch
    // buffer first.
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

bool skinSave(const std::string& path) {
    std::string why;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent path, and there is then no folder to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = ec.message();
    } else {
        const WholeFileResult r = writeWholeFile(
            path, {std::string_view(reinterpret_cast<const char*>(g_skinPixels.data()), g_skinPixels.size())});
        // An empty `why` means success below, so a failure without detail needs a text of its own.
        if (!r.ok()) why = r.detail.empty() ? "write failed" : r.detail;
    }
    if (!why.empty()) {
        std::fprintf(stderr, "Skin not saved to %s: %s\n", path.c_str(), why.c_str());
        g_skinSaveMessage = "Skin not saved.";
        return false;
    }
    g_skinSaveMessage = "Skin saved.";
    return true;
}
