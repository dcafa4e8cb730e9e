/*
 * Keeps two separate generators, so draws from one never shift the sequence of the other. The
 * first feeds frand01 and is handed out without a lock; the second yields integers, and each
 * access to its engine or script holds its mutex.
 */
#include "npc/npc_random.h"

#include <cmath>
#include <mutex>

namespace {

std::mt19937& rngEngine() {
    static std::mt19937 engine = [] {
        std::random_device device("default");
        return std::mt19937(device());
    }();
    return engine;
}

// Locked: the language-model workers pick their stock lines from it too.
struct RollSource {
    std::mutex lock;
    std::mt19937 engine{1u};
    std::function<int()> script;
};
RollSource& rolls() {
    static RollSource source;
    return source;
}

}  // namespace

std::mt19937& rng() { return rngEngine(); }

void reseedRng(uint32_t seed) { rngEngine().seed(seed); }

float unitFloat(uint32_t draw) {
    // A double holds any 32-bit draw exactly, so only the cast to float rounds: 4294967295 becomes
    // 1.0.
    const float f = static_cast<float>(static_cast<double>(draw) * (1.0 / 4294967296.0));
    // Rounding to single precision can reach 1.0 for the top draws.
    return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

float frand01() { return unitFloat(static_cast<uint32_t>(rng()())); }

int npcRand() {
    RollSource& s = rolls();
    std::lock_guard<std::mutex> lk(s.lock);
    // The mask clears the sign bit, so a scripted -1 gives NPC_RAND_MAX. The script runs under the
    // lock and must not call npcRand itself.
    if (s.script) return s.script() & NPC_RAND_MAX;
    return static_cast<int>(s.engine() >> 1);
}

void seedNpcRand(uint32_t seed) {
    std::lock_guard<std::mutex> lk(rolls().lock);
    rolls().engine.seed(seed);
}

void scriptNpcRand(std::function<int()> source) {
    std::lock_guard<std::mutex> lk(rolls().lock);
    rolls().script = std::move(source);
}
