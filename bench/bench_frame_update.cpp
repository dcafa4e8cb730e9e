// The frame's whole CPU update without GL: the game is started as the
// executable starts it (its objects, every start-up hook, a fresh world
// entered and the player's body placed), 300 creatures of the tick
// benchmark's mixed scene stand around the player on a meadow of a generated
// world whose chunks within the view distance are generated and meshed, and
// each iteration is one frame's head and its 28 update steps
// (runFrameUpdate), 60 frames a second of game time.
//
// It is late afternoon (no undead burn, the night horde has not come), the
// companion picker is closed, and the player is healed between frames so
// the crowd's blows never end the run.
//
// Left out, because they need a window or a device: the render steps and the
// GL resources, the key and pointer callbacks (the input seam reports no key
// held and no joystick), sound and the language-model client. The world's
// generation and mesh workers run on their own threads as in the game; the
// time counted is the frame thread's CPU time.
//
// Counters: the median, 99th percentile and mean frame in ms, the same for
// the frames that ran the 15-Hz creature tick, the creatures present, and the
// mean of the heaviest steps (step_<name>_ms) and the worst single run of any
// step past 1 ms (step_<name>_worst_ms), measured in a second pass that times
// each step of the same order on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/frame_loop.h"
#include "app/game_objects.h"
#include "app/play_session.h"
#include "app/player_input.h"
#include "bench/creature_scene.h"
#include "core/game_globals.h"
#include "core/graphics_settings.h"
#include "body/input_seam.h"
#include "input/panel_state.h"
#include "npc/npc_random.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double percentile(std::vector<double> v, size_t per100) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * per100 / 100)];
}

double mean(const std::vector<double>& v) {
    double s = 0.0;
    for (const double x : v) s += x;
    return v.empty() ? 0.0 : s / static_cast<double>(v.size());
}

// No window: no key is held, the pointer stands still and is captured, no joystick.
void quietInput() {
    InputSeam& seam = inputSeam();
    seam.keyDown = [](GLFWwindow*, int) { return false; };
    seam.cursorCaptured = [] { return true; };
    seam.setCursorCaptured = [](bool) {};
    seam.cursorPos = [](double& x, double& y) { x = y = 0.0; };
    seam.setCursorPos = [](double, double) {};
    seam.framebufferSize = [](int& w, int& h) {
        w = 1280;
        h = 720;
    };
    seam.joystickAxes = [](float*) { return false; };
}

// Every chunk within the view distance of p generated and meshed, or two
// minutes passed; the world streams meanwhile. The chunks still missing.
int waitForLoadedWorld(World& world, WorldRenderer& renderer, glm::vec3 p) {
    const int pcx = static_cast<int>(std::floor(p.x / 16.0f)), pcz = static_cast<int>(std::floor(p.z / 16.0f));
    const int r = g_renderDist;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
        world.update(p, static_cast<float>(FRAME));
        renderer.uploadPendingChunks(world);
        int missing = 0;
        {
            std::lock_guard<std::mutex> lk(world.chunkMutex);
            for (int dx = -r; dx <= r; ++dx)
                for (int dz = -r; dz <= r; ++dz) {
                    if (dx * dx + dz * dz > r * r) continue;
                    const Chunk* c = world.findChunkLocked(pcx + dx, pcz + dz);
                    if (!c || !c->genDone.load() || !c->hasMesh.load()) ++missing;
                }
        }
        if (missing == 0 || std::chrono::steady_clock::now() > deadline) return missing;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

struct Running {
    std::filesystem::path home, dir;
    std::unique_ptr<GameObjects> game;
    std::string savePath;  // the game keeps a pointer to it
    double clock = 1000.0, previous = 1000.0;
    int chunksMissing = 0;
    size_t crowdAtStart = 0;

    Running() {
        // Saves and mod files go to a folder of the run's own.
        home = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() / ("dm_bench_frame_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        g_renderDist = 8;
        quietInput();
        resetFrameStepTimers();
        reseedRng(1337);
        seedNpcRand(1337);

        game = std::make_unique<GameObjects>();
        GameObjects& g = *game;
        publishGameObjects(g, nullptr);
        installStartupCallbacks(g);
        PlayChoice fresh;  // a new world of the default settings
        enterWorld(g, fresh, savePath);
        g_companionPickerOpen = false;  // the player has closed the picker

        // The player on the meadow of the tick benchmark.
        auto stream = [&g](glm::vec3 at) {
            g.world.update(at, static_cast<float>(FRAME));
            g.worldRenderer.uploadPendingChunks(g.world);
        };
        const glm::vec3 feet = bench_scene::meadow(g.world, stream);
        g.camera.position = feet;
        beginPlayBody();
        readyFirstFrame(g);
        chunksMissing = waitForLoadedWorld(g.world, g.worldRenderer, g.camera.eye());
        // Late afternoon: the undead no longer burn, and the night horde
        // (which would add its waves to the crowd) is a minute away.
        g.world.sky.timeOfDay = 0.42f;

        bench_scene::Spawner crowd{g.npcs, {}};
        bench_scene::buildScene(g.world, crowd, 300, false, g.camera.position, g.camera.eye(),
                                bench_scene::sea(g.world, g.camera.position));
        g.npcs.deliverNotices();
        crowdAtStart = g.npcs.npcs.size();

        FramePlatform& platform = g_framePlatform;
        platform.now = [this] { return clock; };
        platform.shouldClose = [] { return false; };
        platform.pollEvents = [] {};
        platform.framebufferSize = [](int& w, int& h) {
            w = 1280;
            h = 720;
        };
        platform.swapBuffers = [] {};
        for (int i = 0; i < 120; ++i) frame();  // onto the ground, into the fight
    }
    ~Running() {
        game.reset();  // the world's workers stop here
        g_savePath = nullptr;
        g_framePlatform = FramePlatform{};
        std::filesystem::current_path(home);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The player does not die in the crowd's blows: the frame keeps its cost.
    void heal() { game->player.hp = game->player.maxHp; }
    void frame() {
        heal();
        clock += FRAME;
        previous = runFrameUpdate(previous).now;
    }
};

void BM_FrameUpdate300(benchmark::State& state) {
    Running run;
    NPCManager& npcs = run.game->npcs;
    std::vector<double> ms, tickMs;
    double creatures = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        run.heal();
        run.clock += FRAME;
        const float before = npcs.tickAccumulator;
        state.ResumeTiming();
        const double t0 = threadSeconds();
        run.previous = runFrameUpdate(run.previous).now;
        const double t = threadSeconds() - t0;
        state.SetIterationTime(t);
        ms.push_back(1e3 * t);
        if (npcs.tickAccumulator < before) tickMs.push_back(1e3 * t);
        creatures += static_cast<double>(npcs.npcs.size());
    }
    state.counters["median_ms"] = percentile(ms, 50);
    state.counters["p99_ms"] = percentile(ms, 99);
    state.counters["mean_ms"] = mean(ms);
    state.counters["tick_frame_median_ms"] = percentile(tickMs, 50);
    state.counters["tick_frame_p99_ms"] = percentile(tickMs, 99);
    state.counters["npcs"] = ms.empty() ? 0.0 : creatures / static_cast<double>(ms.size());
    state.counters["npcs_at_start"] = static_cast<double>(run.crowdAtStart);
    state.counters["chunks_missing"] = run.chunksMissing;

    // Where the time goes: the same order once more, each step timed alone.
    std::map<std::string, double> stepSeconds, stepWorst;
    const int frames = 240;
    for (int k = 0; k < frames; ++k) {
        run.heal();
        run.clock += FRAME;
        FrameContext f;
        f.now = run.clock;
        f.rawStep = f.dt = static_cast<float>(f.now - run.previous);
        for (const NamedStep& s : FRAME_UPDATE_ORDER) {
            const double t0 = threadSeconds();
            s.fn(f);
            const double t = threadSeconds() - t0;
            stepSeconds[s.name] += t;
            stepWorst[s.name] = std::max(stepWorst[s.name], t);
        }
        run.previous = f.now;
    }
    for (const auto& [name, seconds] : stepSeconds) {
        const double each = 1e3 * seconds / frames;
        if (each >= 0.02) state.counters["step_" + name + "_ms"] = each;
        if (1e3 * stepWorst[name] >= 1.0) state.counters["step_" + name + "_worst_ms"] = 1e3 * stepWorst[name];
    }
}
BENCHMARK(BM_FrameUpdate300)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
