// Paints the three block atlases into a folder:
//   dm_atlas_painter <folder>
// writes block_atlas.png, block_atlas_normal.png and block_atlas_specular.png.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "atlas/atlas_paint.h"
#include "common/png_write.h"
#include "render/block_opacity.h"

static bool solidKind(int kind) { return kind > 0 && isOpaque(static_cast<BlockType>(kind)); }

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "Cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const BlockAtlases a = paintBlockAtlases(solidKind);
    const bool ok = writePngWhole((dir / "block_atlas.png").string(), ATLAS_WIDTH, ATLAS_HEIGHT, a.color.data()) &&
                    writePngWhole((dir / "block_atlas_normal.png").string(), ATLAS_WIDTH, ATLAS_HEIGHT, a.normal.data()) &&
                    writePngWhole((dir / "block_atlas_specular.png").string(), ATLAS_WIDTH, ATLAS_HEIGHT, a.specular.data());
    return ok ? 0 : 1;
}
