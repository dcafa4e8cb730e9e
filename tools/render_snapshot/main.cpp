// dm_render_snapshot <output folder> [seed]
// dm_render_snapshot --creatures <output folder>
// Renders generated terrain at noon and at midnight into noon.png and
// midnight.png. Run it where assets/Textures/ holds the painted atlases (the
// source tree), with a display (for example under Xvfb). With --creatures it
// renders the creature scene into creatures_day.png and creatures_night.png,
// and the contact sheets of the creature families (sheet_*.png).
// dm_render_snapshot --figures <output folder>
// Renders player figures and the vehicles into figures.png.
// dm_render_snapshot --weather <output folder>
// Renders the weather pass over a small flat world: clear.png, stormy.png
// (rain in front of the camera) and clouds_noon.png, clouds_stormy.png and
// clouds_midnight.png (looking straight up), tornado.png and comet.png.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/png_write.h"
#include "render_snapshot/creature_scene.h"
#include "render_snapshot/creature_sheet.h"
#include "render_snapshot/figures_scene.h"
#include "render_snapshot/snapshot.h"
#include "render_snapshot/weather_snapshot.h"

namespace {

int weatherPictures(const std::string& dir) {
    constexpr int N = 7;
    std::vector<WeatherScene> scenes(N);
    const char* names[N] = {"clear", "stormy", "clouds_noon", "clouds_stormy", "clouds_midnight", "tornado", "comet"};
    scenes[1].weather = 3;
    scenes[1].drops = 3000;
    for (int i = 2; i < 5; ++i) scenes[i].lookUp = true;
    scenes[3].weather = 3;
    scenes[3].featured = 3;
    scenes[4].night = true;
    scenes[5].weather = 3;
    scenes[5].tornado = true;
    scenes[6].comet = true;
    WeatherShots shots;
    std::string error;
    if (!renderWeatherScenes(scenes, shots, error)) {
        std::fprintf(stderr, "Snapshot failed: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int i = 0; i < N; ++i) {
        const std::string file = dir + "/" + names[i] + ".png";
        if (!writePngWhole(file, shots.width, shots.height, shots.pictures[static_cast<size_t>(i)].data())) {
            std::fprintf(stderr, "Snapshot failed: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--weather") return weatherPictures(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--figures") {
        FigureSnapshot shot;
        std::string error;
        if (!renderFigureSnapshot(argv[2], shot, error)) {
            std::fprintf(stderr, "Snapshot failed: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s/figures.png\n", argv[2]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--creatures") {
        CreatureSnapshots shots;
        CreatureSceneMarks marks;
        std::string error;
        if (!renderCreatureSnapshots(argv[2], shots, marks, error)) {
            std::fprintf(stderr, "Snapshot failed: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s/creatures_day.png\n%s/creatures_night.png\n", argv[2], argv[2]);
        if (!writeCreatureSheets(argv[2], error)) {
            std::fprintf(stderr, "Snapshot failed: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output folder> [seed] | --creatures <output folder> | --figures <output folder> | --weather <output folder>\n",
                     argv[0]);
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
