// Paints the item icons into a folder, one 16 x 16 PNG per picture of the
// item sprite table, named by its stem:
//   dm_icon_painter <folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/output_folder.h"
#include "common/png_write.h"
#include "icons/icon_catalogue.h"
#include "items/item_atlas.h"

int main(int argc, char** argv) {
    std::filesystem::path dir;
    if (const int code = prepareOutputFolder(argc, argv, dir); code >= 0) return code;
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
