// Every buffer made at start-up, in upload order, and the worker threads that
// make them. Each recipe is a pure function writing only its own result, so
// the buffers are the same for any number of threads.
#include <algorithm>
#include <atomic>
#include <thread>

#include "core/usable_cores.h"
#include "environment/sound/sound_manager.h"

using Buf = SoundManager::Buf;

// The position in this list is also the position of the finished buffer: synthesise returns
// results in list order, whatever order it makes them in. Nothing is synthesised here; a recipe
// only carries its name and the function to call later.
std::vector<SoundManager::Recipe> SoundManager::startupRecipes() {
    std::vector<Recipe> r;
    auto add = [&r](std::string name, std::function<Buf()> make) {
        r.push_back(Recipe{.name = std::move(name), .make = std::move(make)});
    };
    struct Step {
        float tone, cutoff, body, click;
        uint32_t seed;
    };
    // Each Step is copied into its lambda because the list is gone by the time make runs; a
    // captured reference would dangle. The counter numbers the variants, so the first set becomes
    // footstepDefault0 to footstepDefault2.
    auto steps = [&](const char* set, std::initializer_list<Step> list) {
        int i = 0;
        for (const Step& s : list)
            add(std::string(set) + std::to_string(i++),
                [s] { return makeFootstepLayered(s.tone, s.cutoff, s.body, s.click, s.seed); });
    };
    // The cutoffs in the footstep sets run from 45 to 86, inside the range where
    // makeFootstepLayered uses cutoff / 220, and no seed is repeated.
    steps("footstepDefault", {{380, 65, 0.65f, 0.38f, 101}, {340, 60, 0.62f, 0.35f, 102}, {420, 70, 0.65f, 0.40f, 103}});
    steps("footstepStone", {{780, 82, 0.70f, 0.45f, 111}, {680, 78, 0.68f, 0.42f, 112}, {860, 86, 0.70f, 0.45f, 113}});
    steps("footstepWood", {{480, 72, 0.68f, 0.40f, 121}, {560, 68, 0.65f, 0.38f, 122}, {520, 70, 0.65f, 0.40f, 123}});
    steps("footstepSand", {{280, 55, 0.68f, 0.28f, 131}, {240, 52, 0.65f, 0.25f, 132}, {260, 58, 0.67f, 0.27f, 133}});
    add("footstepWade0", [] { return makeSplash(0.3f, 200.0f, 0.85f); });
    add("footstepWade1", [] { return makeSplash(0.3f, 150.0f, 0.85f); });
    steps("footstepSnow", {{200, 48, 0.62f, 0.22f, 141}, {180, 45, 0.60f, 0.20f, 142}, {190, 46, 0.62f, 0.21f, 143}});
    steps("footstepDirt", {{300, 62, 0.68f, 0.34f, 151}, {280, 58, 0.65f, 0.32f, 152}, {290, 60, 0.66f, 0.33f, 153}});
    add("swimSounds0", [] { return makeSplash(0.2f, 120.0f, 0.35f); });
    add("swimSounds1", [] { return makeSplash(0.2f, 100.0f, 0.35f); });
    add("jumpSound", [] { return makeJump(); });
    add("landSound", [] { return makeLanding(); });
    add("splashSound", [] { return makeSplash(0.4f, 180.0f, 0.8f); });
    add("lavaSound", [] { return makeLavaSizzle(); });
    add("breakSounds0", [] { return makeBreak(0.15f, 0.8f, 10); });
    add("breakSounds1", [] { return makeBreak(0.12f, 0.7f, 11); });
    add("breakSounds2", [] { return makeBreak(0.14f, 0.75f, 12); });
    add("placeSounds0", [] { return makePlace(0.12f, 0.7f, 20); });
    add("placeSounds1", [] { return makePlace(0.10f, 0.65f, 21); });
    add("eatClick", [] { return makeClick(400.0f, 0.4f); });
    add("rainLoop", [] { return makeRainLoop(); });
    add("crackleLoop", [] { return makeCrackleLoop(); });
    add("tornadoLoop", [] { return makeTornadoLoop(); });
    add("washLoop", [] { return makeWashLoop(); });
    add("lavaLoop", [] { return makeLavaLoop(); });
    add("underwaterLoop", [] { return makeUnderwaterLoop(); });
    // The music has to stay at the end of the list: synthesise works from the back, so a long
    // recipe placed earlier would start late and could leave one thread working alone.
    add("music0.0", [] { return makeAmbienceTrack(110.0f, 0.12f); });
    add("music0.1", [] { return makeAmbienceTrack(130.81f, 0.10f); });
    add("music0.2", [] { return makeMelodyTrack(); });
    add("music1.0", [] { return makeBassTrack(55.0f, 0.28f); });
    add("music1.1", [] { return makeBassTrack(65.41f, 0.26f); });
    add("music1.2", [] { return makeBassTrack(49.0f, 0.24f); });
    add("music2.0", [] { return makePadTrack(220.0f, 261.63f, 329.63f, 0.11f); });
    add("music2.1", [] { return makePadTrack(261.63f, 329.63f, 392.0f, 0.10f); });
    add("music2.2", [] { return makePadTrack(196.0f, 246.94f, 293.66f, 0.09f); });
    for (int k = 0; k < 3; ++k) add("music3." + std::to_string(k), [] { return makePercTrack(); });
    return r;
}

std::vector<Buf> SoundManager::synthesise(const std::vector<Recipe>& recipes, unsigned threads) {
    // Sized before any thread starts: each worker writes different elements and the vector is not
    // resized meanwhile, so no lock is needed.
    std::vector<Buf> out(recipes.size());
    if (threads == 0) threads = usableCores();
    // No more threads than recipes. An empty list gives 0: the pool loop does not run, work()
    // finds nothing to do and an empty vector comes back.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(recipes.size()));
    // The long music tracks go first so no thread is left with one at the end.
    std::vector<size_t> order(recipes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = recipes.size() - 1 - i;
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic next++ hands each position to exactly one thread. With 4 recipes, order is 3,
        // 2, 1, 0, and a thread that draws 4 or more stops.
        for (size_t k = next++; k < order.size(); k = next++) out[order[k]] = recipes[order[k]].make();
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread also runs work(): 4 threads means 3 in the pool.
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    // The join has to come before the return, as the workers hold references to out, order, next
    // and recipes.
    for (std::thread& t : pool) t.join();
    return out;
}
