/*
 * Encodes the image to PNG in memory, writes that to a temporary file and renames it over the
 * target. Encoding comes first, so a failure there touches no file, and the rename comes last, so
 * it runs only after write, flush, sync and close have all succeeded.
 */
#include "common/png_write.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

bool writePngWhole(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        std::fprintf(stderr, "Cannot write %s: empty image\n", path.c_str());
        return false;
    }
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba, width * 4, width, height, 4, &len);
    if (!png || len <= 0) {
        std::fprintf(stderr, "Cannot encode %s\n", path.c_str());
        std::free(png);
        return false;
    }
    // A name of our own, so two builds painting at once never share a temporary file.
    const std::string tmp = path + ".tmp" + std::to_string(static_cast<long>(getpid()));
    bool ok = false;
    if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
        ok = std::fwrite(png, 1, static_cast<size_t>(len), f) == static_cast<size_t>(len);
        // The call stands left of && so that it runs even after an earlier failure; fclose below
        // depends on this to release the file every time.
        ok = (std::fflush(f) == 0) && ok;
        ok = (fsync(fileno(f)) == 0) && ok;
        ok = (std::fclose(f) == 0) && ok;
    }
    std::free(png);
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        // Reusing ec keeps a missing temporary file from throwing; ok is already false and stays
        // so.
        std::filesystem::remove(tmp, ec);
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
    }
    return ok;
}
