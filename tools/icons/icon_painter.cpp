// Paints the item icons into a folder, one 16 x 16 PNG per picture of the
// item sprite table, named by its stem:
//   dm_icon_painter <folder>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/png_write.h"
#include "icons/icon_catalogue.h"
#include "items/item_atlas.h"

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
    int failed = 0;
    for (const SpriteRow& row : SPRITE_TABLE) {
        Icon icon;
        if (!paintItemIcon(row.stem, icon)) {
            std::fprintf(stderr, "No picture for %s\n", row.stem);
            ++failed;
            continue;
        }
        const std::string path = (dir / (std::string(row.stem) + ".png")).string();
        if (!writePngWhole(path, ICON_PX, ICON_PX, &icon.px[0][0][0])) ++failed;
    }
    return failed ? 1 : 0;
}
