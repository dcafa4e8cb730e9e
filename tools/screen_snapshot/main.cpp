// dm_screen_snapshot <output folder>
//   Draws every screen of the layout test's gallery (and the screens it
//   leaves out) at 1280 x 720 into <output folder>/<screen>.png, with a
//   display (for example under Xvfb). Exits 1 when a screen drew nothing or
//   raised a GL error.
// dm_screen_snapshot --compare <folder A> <folder B> [--tolerance N]
//   Compares the pictures of two such folders; exits 1 when any picture
//   differs past the tolerance (2 per channel unless given) or is missing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/png_write.h"
#include "screen_snapshot/picture_compare.h"
#include "screen_snapshot/screen_snapshot.h"

namespace {

constexpr int SNAPSHOT_W = 1280, SNAPSHOT_H = 720;

int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s <output folder>\n"
                 "       %s --compare <folder A> <folder B> [--tolerance N]   (N from 0 to 255)\n",
                 self, self);
    return 2;
}

int renderFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "Cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    int screens = 0, faults = 0;
    bool written = true;
    std::string error;
    const bool ran = renderScreenPictures(SNAPSHOT_W, SNAPSHOT_H, [&](const ScreenPicture& p) {
        ++screens;
        const size_t drawn = screenPixelsDrawn(p);
        std::printf("%-48s %zu pixels drawn", p.file.c_str(), drawn);
        if (drawn == 0) std::printf("  NOTHING DRAWN");
        for (const unsigned e : p.glErrors) std::printf("  GL error 0x%04x", e);
        std::printf("\n");
        if (drawn == 0 || !p.glErrors.empty()) ++faults;
        written = writePngWhole(dir + "/" + p.file, p.width, p.height, p.rgba.data()) && written;
    }, error);
    if (!ran) {
        std::fprintf(stderr, "Snapshot failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d screens drawn into %s, %d not drawn whole\n", screens, dir.c_str(), faults);
    return faults == 0 && written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && argv[1][0] != '-') return renderFolder(argv[1]);
    if ((argc == 4 || argc == 6) && std::string(argv[1]) == "--compare") {
        int tolerance = SCREEN_TOLERANCE;
        if (argc == 6) {
            if (std::string(argv[4]) != "--tolerance") return usage(argv[0]);
            char* end = nullptr;
            const long t = std::strtol(argv[5], &end, 10);
            if (end == argv[5] || *end != '\0' || t < 0 || t > 255) return usage(argv[0]);
            tolerance = static_cast<int>(t);
        }
        return compareScreenFolders(argv[2], argv[3], tolerance, stdout);
    }
    return usage(argv[0]);
}
