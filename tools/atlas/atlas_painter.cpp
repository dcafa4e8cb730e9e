// Paints the three block atlases into a folder:
//   dm_atlas_painter <folder>
// writes block_atlas.png, block_atlas_normal.png and block_atlas_specular.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "atlas/atlas_paint.h"
#include "common/output_folder.h"
#include "common/png_write.h"
#include "world/mesh/block_opacity.h"

// Kind 0 is ruled out before the opacity lookup, so its row is never painted with the solid fill,
// whatever isOpaque would answer for it.
static bool solidKind(int kind) { return kind > 0 && isOpaque(static_cast<BlockType>(kind)); }

int main(int argc, char** argv) {
    std::filesystem::path dir;
    // A result of 0 or more is the exit code to stop with; a negative one means dir is ready.
    if (const int code = prepareOutputFolder(argc, argv, dir); code >= 0) return code;
    const BlockAtlases a = paintBlockAtlases(solidKind);
    // The && chain stops at the first failed write, so later images are skipped and the exit code
    // is 1.
    const bool ok = writePngWhole((dir / "block_atlas.png").string(), ATLAS_WIDTH, ATLAS_HEIGHT, a.color.data()) &&
                    writePngWhole((dir / "block_atlas_normal.png").string(), ATLAS_WIDTH, ATLAS_HEIGHT, a.normal.data()) &&
                    writePngWhole((dir / "block_atlas_specular.png").string(), ATLAS_WIDTH, ATLAS_HEIGHT, a.specular.data());
    return ok ? 0 : 1;
}
