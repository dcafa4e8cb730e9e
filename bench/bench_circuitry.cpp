// The circuitry's costs: a full signal walk with and without a world, a
// wire grid switched on and off, the network rebuild and the tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "circuitry/circuitry.h"
#include "kit/font8x8.h"
#include "world/world.h"

namespace {
// A lever and a chain of wires long enough for the walk to use its whole
// budget, winding through a square of chunks.
void wireChain(Circuitry& c, int n, glm::ivec3 origin) {
    c.blockTypes[origin] = B_LEVER_BLOCK;
    for (int i = 1; i <= n; ++i) c.blockTypes[origin + glm::ivec3(i % 64, 0, i / 64 * 2)] = B_COPPER_WIRE;
    for (int row = 0; row < n / 64; ++row)  // joins each row to the next
        c.blockTypes[origin + glm::ivec3(row % 2 ? 0 : 63, 0, row * 2 + 1)] = B_COPPER_WIRE;
}

void BM_WalkNoWorld(benchmark::State& state) {
    Circuitry c;
    wireChain(c, 5000, {0, 10, 0});
    for (auto _ : state) {
        c.leverStates[{0, 10, 0}] = false;
        c.tryInteract({0, 10, 0}, B_LEVER_BLOCK);
        state.PauseTiming();
        c.tryInteract({0, 10, 0}, B_LEVER_ACTIVE);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WalkNoWorld)->Unit(benchmark::kMicrosecond);

void BM_WalkWithWorld(benchmark::State& state) {
    World world{WorldThreads::None};
    std::map<std::pair<int, int>, int> builds;
    world.onMeshBuilt = [&](Chunk& ch, bool) { builds[{ch.pos.x, ch.pos.z}]++; };
    for (int cx = -1; cx <= 4; ++cx)
        for (int cz = -1; cz <= 16; ++cz) {
            std::lock_guard<std::mutex> lk(world.chunkMutex);
            Chunk* ch = new Chunk({cx, cz});
            ch->generated.store(true);
            ch->genDone.store(true);
            world.chunks[{cx, cz}] = ch;
        }
    Circuitry c;
    c.world = &world;
    wireChain(c, 5000, {0, 10, 0});
    int most = 0;
    for (auto _ : state) {
        builds.clear();
        c.tryInteract({0, 10, 0}, B_LEVER_BLOCK);
        for (auto& kv : builds) most = std::max(most, kv.second);
        state.counters["chunks_remeshed"] = static_cast<double>(builds.size());
        state.PauseTiming();
        c.tryInteract({0, 10, 0}, B_LEVER_ACTIVE);
        state.ResumeTiming();
    }
    state.counters["most_meshes_of_one_chunk"] = most;
}
BENCHMARK(BM_WalkWithWorld)->Unit(benchmark::kMillisecond);

void BM_GridOnOff(benchmark::State& state) {
    Circuitry c;
    c.notifyBlockPlaced({-1, 10, 0}, B_LEVER_BLOCK);
    for (int x = 0; x < 64; ++x)
        for (int z = 0; z < 64; ++z) c.blockTypes[{x, 10, z}] = B_COPPER_WIRE;
    for (auto _ : state) {
        c.tryInteract({-1, 10, 0}, B_LEVER_BLOCK);
        c.tryInteract({-1, 10, 0}, B_LEVER_ACTIVE);
    }
}
BENCHMARK(BM_GridOnOff)->Unit(benchmark::kMicrosecond);

// `blocks` smart blocks in `networks` separate lines, one computer each.
void BM_Rebuild(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0)), networks = static_cast<int>(state.range(1));
    const int per = blocks / networks;
    Circuitry c;
    for (int n = 0; n < networks; ++n)
        for (int i = 0; i < per; ++i) {
            const glm::ivec3 p{i, 10, n * 2};
            c.blockTypes[p] = i == 0 ? B_COMPUTER_BLOCK : B_COPPER_WIRE;
            if (i == 0) c.computers[p].pos = p;
        }
    for (auto _ : state) c.rebuildNetworks();
}
BENCHMARK(BM_Rebuild)->Args({1000, 10})->Args({1000, 1000})->Args({10000, 10})->Args({10000, 1000})
    ->Unit(benchmark::kMicrosecond);

void BM_TickTenThousandTimers(benchmark::State& state) {
    Circuitry c;
    for (int i = 0; i < 10000; ++i) {
        const glm::ivec3 p{i % 100, 10, i / 100};
        c.blockTypes[p] = B_COPPER_WIRE_LIT;
        c.activationTimers[p] = 1.0e9f;  // timed, never expiring within the run
    }
    for (auto _ : state) c.update(0.016f);
}
BENCHMARK(BM_TickTenThousandTimers)->Unit(benchmark::kMicrosecond);
// The state text a host sends every ten seconds: 100 computers, each with
// 20 files of 1 KB, on ten networks. The goal is under 10 ms each way; the
// text's size is reported with the figures.
void hundredComputers(Circuitry& c) {
    for (int n = 0; n < 10; ++n)
        for (int i = 0; i < 10; ++i) {
            const glm::ivec3 p{i * 2, 10, n * 4};
            c.notifyBlockPlaced(p, B_COMPUTER_BLOCK);
            if (i) c.notifyBlockPlaced(p - glm::ivec3(1, 0, 0), B_COPPER_WIRE);
            ComputerData& pc = c.computers.at(p);
            for (int f = 0; f < 20; ++f) {
                std::string content(1024, 'a' + f % 26);
                content[100] = '\n';
                content[200] = '|';
                const std::string name = "file" + std::to_string(f);
                pc.files[name] = ComputerFile{name, content, 1, 1};
            }
            pc.inbox.push_back(InboxMessage{"1", "10.0.0.1", "subject", "a short body", 5, false});
        }
}

void BM_StateSerialize(benchmark::State& state) {
    Circuitry c;
    hundredComputers(c);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> t = c.serialize();
        bytes = t.size();
        benchmark::DoNotOptimize(t.data());
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StateSerialize)->Unit(benchmark::kMillisecond);

void BM_StateDeserialize(benchmark::State& state) {
    Circuitry host, peer;
    hundredComputers(host);
    hundredComputers(peer);
    const std::vector<uint8_t> t = host.serialize();
    for (auto _ : state) peer.deserialize(t);
    state.counters["text_bytes"] = static_cast<double>(t.size());
}
BENCHMARK(BM_StateDeserialize)->Unit(benchmark::kMillisecond);
}  // namespace

// ---- Arcade cabinets ----
namespace {
bool benchProject(glm::vec3 p, glm::vec2& s) {
    s = {400.0f + p.x * 300.0f, 900.0f - p.y * 300.0f};
    return true;
}

// One cabinet's screen batch, as a frame builds it for a cabinet in view.
void BM_ArcadeBatch(benchmark::State& state) {
    ArcadeData a;
    for (size_t i = 0; i < a.screen.size(); ++i) a.screen[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
    Circuitry::TermBatch batch;
    for (auto _ : state) {
        batch.clear();
        Circuitry::buildArcadeBatch(a, benchProject, 1920, 1080, {0.5f, 0.6f, 4.0f}, batch);
        benchmark::DoNotOptimize(batch.data());
    }
}
BENCHMARK(BM_ArcadeBatch)->Unit(benchmark::kMicrosecond);

// Ten cabinets' batches in one frame, each built and dropped in turn.
void BM_ArcadeBatchesTen(benchmark::State& state) {
    std::vector<ArcadeData> cabs(10);
    // A column of cabinets, all showing their +z face to the eye.
    for (int k = 0; k < 10; ++k) cabs[static_cast<size_t>(k)].pos = {0, k, 0};
    Circuitry::TermBatch batch;
    int built = 0;
    for (auto _ : state) {
        for (const ArcadeData& a : cabs) {
            batch.clear();
            built += Circuitry::buildArcadeBatch(a, benchProject, 1920, 1080, {0.5f, 0.6f, 40.0f}, batch);
        }
        benchmark::DoNotOptimize(batch.data());
    }
    if (built != 10 * static_cast<int>(state.iterations())) state.SkipWithError("a cabinet was not built");
}
BENCHMARK(BM_ArcadeBatchesTen)->Unit(benchmark::kMicrosecond);

// The machine's time for one frame of each built-in program, mid-game.
void BM_CartridgeFrame(benchmark::State& state) {
    const char* name = Circuitry::CARTRIDGE_ROMS[static_cast<size_t>(state.range(0))];
    state.SetLabel(name);
    Circuitry c;
    const glm::ivec3 pos{0, 0, 0};
    c.arcades[pos].pos = pos;
    c.arcades[pos].cartridge = name;
    int coins = 1;
    if (!c.arcadeInsertCoin(pos, coins).empty()) {
        state.SkipWithError("the program did not start");
        return;
    }
    // Five frames in: dodge's first drops are still far from the player.
    for (int f = 0; f < 5; ++f) c.tickArcades(1.0f / 60.0f);
    // Every frame measured is the same mid-game frame, so a game over never
    // turns the later iterations into cheap ones.
    ArcadeData& a = c.arcades[pos];
    const auto screen = a.screen;
    const auto ints = a.state;
    const int32_t score = a.score, frames = a.frameCounter;
    for (auto _ : state) {
        state.PauseTiming();
        a.screen = screen;
        a.state = ints;
        a.score = score;
        a.frameCounter = frames;
        state.ResumeTiming();
        c.tickArcades(1.0f / 60.0f);
    }
    if (!a.playing) state.SkipWithError("the program stopped");
}
BENCHMARK(BM_CartridgeFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One television's text page rastered on the CPU: ten full lines.
void BM_TelevisionTextPage(benchmark::State& state) {
    std::vector<uint8_t> atlas(768 * 8), pixels(320 * 180 * 4);
    buildFontTexels(fontRegular, false, atlas.data());
    std::string text;
    for (int i = 0; i < 12; ++i) text += "$ status line " + std::to_string(i) + " ==== 0123456789\n";
    for (auto _ : state) {
        Circuitry::rasterTextPage(text, atlas.data(), pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_TelevisionTextPage)->Unit(benchmark::kMicrosecond);

// A frame of ten televisions, each showing its own camera, at 60 frames a
// second: the screens' plan and the views due (the CPU side of the frame);
// "views/frame" is how many camera views the frames render on average.
void BM_TenCameraTelevisions(benchmark::State& state) {
    Circuitry c;
    for (int i = 0; i < 10; ++i) {
        const glm::ivec3 cam{i * 4, 64, 10}, tv{i * 4, 64, 0};
        c.blockTypes[cam] = B_CAMERA;
        c.placeCameraDevice(cam, B_CAMERA);
        c.blockTypes[tv] = B_TELEVISION;
        c.placeCameraDevice(tv, B_TELEVISION);
        c.televisions.at(tv).feedName = c.cameras.at(cam).name;
    }
    const Circuitry::WorldToScreen project = [](glm::vec3 p, glm::vec2& s) {
        // Side faces (constant x) keep a width through z.
        s = {(p.x + p.z) * 20.0f, 720.0f - p.y * 5.0f};
        return true;
    };
    float time = 0.0f;
    int64_t views = 0, frames = 0, screens = 0;
    for (auto _ : state) {
        const auto plans = c.planTelevisions(project, {20.0f, 64.5f, 12.0f}, true);
        std::vector<std::string> shown;
        for (const auto& p : plans)
            if (p.source == Circuitry::TvSource::Camera) shown.push_back(p.feed);
        screens += static_cast<int64_t>(shown.size());
        for (const std::string& name : c.cameraViewsDue(shown, time)) {
            auto& v = c.tvCameraViews[name];
            v.rendered = true;
            v.renderedAt = time;
            ++views;
        }
        ++frames;
        time += 1.0f / 60.0f;
    }
    state.counters["views/frame"] = static_cast<double>(views) / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["camera screens"] = static_cast<double>(screens) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_TenCameraTelevisions)->Unit(benchmark::kMicrosecond);
}  // namespace

// A player's first trip through a gateway on a generated world: the terrain
// around the zone is generated and the camp written in one batch. Counters:
// chunks loaded, chunk meshes built in all, and the most any one chunk was
// meshed (generation once, the camp once).
void BM_FirstGatewayVisit(benchmark::State& state) {
    double chunksLoaded = 0, meshes = 0, mostPerChunk = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(WorldThreads::None);
        std::map<std::pair<int, int>, int> builds;
        world->onMeshBuilt = [&](Chunk& ch, bool) { builds[{ch.pos.x, ch.pos.z}]++; };
        Circuitry c;
        c.world = c.readWorld = world.get();
        GatewayData g;
        g.pos = {0, 100, 0};
        g.theme = 3;
        glm::vec3 spawn;
        state.ResumeTiming();
        c.generatePlayerZone(g, "Ann", {0.5f, 101.0f, 0.5f}, spawn);
        state.PauseTiming();
        chunksLoaded = static_cast<double>(world->chunks.size());
        meshes = 0;
        mostPerChunk = 0;
        for (const auto& [pos, n] : builds) {
            meshes += n;
            mostPerChunk = std::max(mostPerChunk, static_cast<double>(n));
        }
        world.reset();
        state.ResumeTiming();
    }
    state.counters["chunks"] = chunksLoaded;
    state.counters["meshes"] = meshes;
    state.counters["mostMeshesPerChunk"] = mostPerChunk;
}
BENCHMARK(BM_FirstGatewayVisit)->Unit(benchmark::kMillisecond)->Iterations(3);
