// dm_gentool compare <world.vxl> [max lines] [--creatures]
//   Regenerates every chunk of the file from the file's settings and lists
//   each cell, water level and lava level that differs.
// dm_gentool census <world.vxl> [--below Y]
//   Counts every block kind in the file's chunks ("<id> <count>" lines),
//   or only the cells below height Y.
// dm_gentool blocks <world.vxl> x y z [x y z ...]
//   The block the file holds at each place (-1 where no saved chunk is).
// dm_gentool chests <world.vxl>
//   Every chest record of the file, the block at its place (generated again
//   where no saved chunk holds it) and its stacks.
// dm_gentool constructs <world.vxl> <construct.vcs> <rarity> <biome filter>
//   Lists where that construct placement lands among the file's chunks and
//   checks its cells there against the file.
// dm_gentool map <out.png> [--world f.vxl | --seed N] [--tree-bias N]
//                [--erosion E] [--chunks cx0 cz0 cx1 cz1]
//   Draws the generated region top-down, one pixel per column.
// dm_gentool structures <x> <z> <radius> [settings]
//   (settings: --screen starts from the create-world screen's untouched
//   controls, which a player's new world has, instead of the bare defaults)
//   Lists the generated structures of each built kind whose anchor lies
//   within <radius> columns of (x, z): kind, anchor x y z, extent.
// dm_gentool seeds <kind> <distance> [--from N] [--tries N] [settings]
//   Finds the first seed whose world has a structure of <kind> within
//   <distance> columns of spawn under the given settings.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gen_tool/gen_tool.h"
#include "gen_tool/structure_commands.h"

namespace {
int usage() {
    std::fprintf(stderr,
                 "usage: dm_gentool compare <world.vxl> [max lines] [--creatures]\n"
                 "       dm_gentool census <world.vxl> [--below Y]\n"
                 "       dm_gentool blocks <world.vxl> x y z [x y z ...]\n"
                 "       dm_gentool chests <world.vxl>\n"
                 "       dm_gentool constructs <world.vxl> <construct.vcs> <rarity> <biome filter>\n"
                 "       dm_gentool map <out.png> [--world f.vxl | --seed N] [--tree-bias N] [--erosion E]\n"
                 "                      [--chunks cx0 cz0 cx1 cz1]\n"
                 "       dm_gentool structures <x> <z> <radius> %s\n"
                 "       dm_gentool seeds <kind> <distance> [--from N] [--tries N] %s\n",
                 STRUCTURE_SETTINGS_USAGE, STRUCTURE_SETTINGS_USAGE);
    return 2;
}

bool readInt(const char* s, int& out) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < -100000000L || v > 100000000L) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string cmd = argv[1];
    if (cmd == "compare") {
        int maxLines = 200;
        const bool creatures = argc > 3 && std::string(argv[argc - 1]) == "--creatures";
        const int n = argc - (creatures ? 1 : 0);
        if (n > 4 || (n == 4 && !readInt(argv[3], maxLines))) return usage();
        return compareWithGeneration(argv[2], maxLines, creatures);
    }
    if (cmd == "structures") return structuresCommand(argc, argv);
    if (cmd == "chests") return argc == 3 ? printChests(argv[2]) : usage();
    if (cmd == "blocks") {
        if (argc < 6 || (argc - 3) % 3 != 0) return usage();
        std::vector<glm::ivec3> at;
        for (int i = 3; i < argc; i += 3) {
            glm::ivec3 p;
            if (!readInt(argv[i], p.x) || !readInt(argv[i + 1], p.y) || !readInt(argv[i + 2], p.z)) return usage();
            at.push_back(p);
        }
        return printBlocks(argv[2], at);
    }
    if (cmd == "seeds") return seedsCommand(argc, argv);
    if (cmd == "census") {
        int below = 256;
        if (argc == 5 && std::strcmp(argv[3], "--below") == 0) {
            if (!readInt(argv[4], below)) return usage();
        } else if (argc != 3) {
            return usage();
        }
        return blockCensus(argv[2], below);
    }
    if (cmd == "constructs") {
        int rarity = 0, biome = 0;
        if (argc != 6 || !readInt(argv[4], rarity) || !readInt(argv[5], biome)) return usage();
        return checkConstructs(argv[2], argv[3], rarity, biome);
    }
    if (cmd == "map") {
        MapRequest r;
        r.out = argv[2];
        for (int i = 3; i < argc; ++i) {
            const std::string a = argv[i];
            const bool more = i + 1 < argc;
            if (a == "--world" && more) {
                r.world = argv[++i];
            } else if (a == "--seed" && more) {
                if (!readSeed(argv[++i], r.seed)) return usage();
            } else if (a == "--tree-bias" && more) {
                if (!readInt(argv[++i], r.treeBias)) return usage();
            } else if (a == "--erosion" && more) {
                r.erosion = static_cast<float>(std::atof(argv[++i]));
            } else if (a == "--chunks" && i + 4 < argc) {
                if (!readInt(argv[i + 1], r.cx0) || !readInt(argv[i + 2], r.cz0) || !readInt(argv[i + 3], r.cx1) ||
                    !readInt(argv[i + 4], r.cz1))
                    return usage();
                i += 4;
            } else {
                return usage();
            }
        }
        if (r.cx1 < r.cx0 || r.cz1 < r.cz0 || (r.cx1 - r.cx0) > 255 || (r.cz1 - r.cz0) > 255) {
            std::fprintf(stderr, "dm_gentool: the chunk range must be ordered and at most 256 chunks a side\n");
            return 2;
        }
        return drawMap(r);
    }
    return usage();
}
