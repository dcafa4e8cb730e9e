#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Where the game reads its block atlases, relative to the working directory.
constexpr const char* BLOCK_ATLAS_PATH = "assets/Textures/block_atlas.png";
constexpr const char* BLOCK_ATLAS_NORMAL_PATH = "assets/Textures/block_atlas_normal.png";
constexpr const char* BLOCK_ATLAS_SPECULAR_PATH = "assets/Textures/block_atlas_specular.png";

// Texels that stand in for a missing normal or specular atlas: the flat
// tangent-space normal and a dull, uniform specular level.
constexpr uint8_t FLAT_NORMAL_TEXEL[4] = {128, 128, 255, 255};
constexpr uint8_t FLAT_SPECULAR_TEXEL[4] = {80, 80, 80, 255};

// An image decoded to 8-bit RGBA, image row 0 first (no vertical flip).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    bool ok() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * 4;
    }
};

// Decodes a PNG (or any format the image loader knows) from a file. Returns an
// empty image when the file is missing, unreadable, not an image, or larger
// than 16384 texels on a side.
RgbaImage decodeImageFile(const std::string& path);
// The same from bytes in memory.
RgbaImage decodeImageBytes(const uint8_t* data, size_t size);
