// dm_render_snapshot <output folder> [seed]
// dm_render_snapshot --creatures <output folder>
// Renders generated terrain at noon and at midnight into noon.png and
// midnight.png. Run it where assets/Textures/ holds the painted atlases (the
// source tree), with a display (for example under Xvfb). With --creatures it
// renders the creature scene into creatures_day.png and creatures_night.png.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render_snapshot/creature_scene.h"
#include "render_snapshot/snapshot.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--creatures") {
        CreatureSnapshots shots;
        CreatureSceneMarks marks;
        std::string error;
        if (!renderCreatureSnapshots(argv[2], shots, marks, error)) {
            std::fprintf(stderr, "Snapshot failed: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s/creatures_day.png\n%s/creatures_night.png\n", argv[2], argv[2]);
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output folder> [seed] | --creatures <output folder>\n", argv[0]);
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
