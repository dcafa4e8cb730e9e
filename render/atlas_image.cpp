/*
 * Decodes images from a path or from memory into 8-bit RGBA, giving an empty RgbaImage when one is
 * refused or fails to decode. Both entry points read the header first, so over-large dimensions
 * are turned away before the full decode, and then pass the decoder's buffer to take.
 */
#include "render/atlas_image.h"

#include <climits>
#include <cstring>

// The decoder's functions stay private to this file, so no other user of the
// same library in the game can clash with them.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNINGS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {
constexpr int MAX_SIDE = 16384;

// Owns data from here on: the pixels are copied out and the buffer is freed even when the size is
// refused.
RgbaImage take(stbi_uc* data, int w, int h) {
    RgbaImage img;
    if (!data) return img;
    if (w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE) {
        img.width = w;
        img.height = h;
        img.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    }
    stbi_image_free(data);
    return img;
}
}  // namespace

RgbaImage decodeImageFile(const std::string& path) {
    // The decoder keeps this setting between calls, so it is set before each decode.
    stbi_set_flip_vertically_on_load(0);
    int w = 0, h = 0, n = 0;
    if (!stbi_info(path.c_str(), &w, &h, &n) || w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
        return {};
    return take(stbi_load(path.c_str(), &w, &h, &n, 4), w, h);
}

RgbaImage decodeImageBytes(const uint8_t* data, size_t size) {
    // The decoder takes its length as an int, so a larger size could not be passed on intact.
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) return {};
    stbi_set_flip_vertically_on_load(0);
    const int len = static_cast<int>(size);
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &n) || w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
        return {};
    return take(stbi_load_from_memory(data, len, &w, &h, &n, 4), w, h);
}
