// dm_render_snapshot <output folder> [seed]
// Renders generated terrain at noon and at midnight into noon.png and
// midnight.png. Run it where assets/Textures/ holds the painted atlases (the
// source tree), with a display (for example under Xvfb).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render_snapshot/snapshot.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output folder> [seed]\n", argv[0]);
        return 2;
    }
    const int seed = argc == 3 ? std::atoi(argv[2]) : 1337;
    TerrainSnapshots shots;
    std::string error;
    if (!renderTerrainSnapshots(argv[1], seed, shots, error)) {
        std::fprintf(stderr, "Snapshot failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s/noon.png\n%s/midnight.png\n", argv[1], argv[1]);
    return 0;
}
