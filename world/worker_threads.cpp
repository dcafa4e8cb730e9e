#include <algorithm>
#include <chrono>
#include <memory>

#include "core/graphics_settings.h"
#include "core/usable_cores.h"
#include "world/chunk_distance.h"
#include "world/world.h"

std::atomic<float> s_waterTime{0.0f};

WorkerCounts workerCountsFor(int h) {
    WorkerCounts n;
    n.generation = std::clamp(h - 1, 2, 6);
    n.mesh = h > 9 ? 4 : (h > 5 ? h / 2 : 2);
    return n;
}

World::World() : World(WorldThreads::Start) {}

World::World(WorldThreads threads) {
    workerRenderDist.store(g_renderDist);
    if (threads == WorldThreads::Start) startWorkers();
}

World::~World() {
    stopWorkers();
    freeAllChunks();
}

void World::startWorkers() {
    if (fluidThread.joinable()) return;  // already running
    const WorkerCounts n = workerCountsFor(static_cast<int>(usableCores()));
    running.store(true);
    meshWorkersStop.store(false);
    for (int i = 0; i < n.generation; ++i) genThreads.emplace_back(&World::workerLoop, this);
    // Also with the compute mesher up: it takes only first meshes of plain cubes.
    for (int i = 0; i < n.mesh; ++i) meshThreads.emplace_back(&World::meshWorkerLoop, this);
    fluidThread = std::thread(&World::fluidWorkerLoop, this);
}

void World::stopWorkers() {
    running.store(false);
    // Taking each mutex after clearing the flag means every waiter either saw
    // the flag or is already waiting and gets the notification.
    { std::lock_guard<std::mutex> lk(genMutex); }
    genCv.notify_all();
    { std::lock_guard<std::mutex> lk(remeshMutex); }
    remeshCv.notify_all();
    { std::lock_guard<std::mutex> lk(fluidMutex); }
    fluidCv.notify_all();
    for (auto& t : genThreads) t.join();
    for (auto& t : meshThreads) t.join();
    if (fluidThread.joinable()) fluidThread.join();
    genThreads.clear();
    meshThreads.clear();
}

void World::stopMeshWorkers() {
    meshWorkersStop.store(true);
    { std::lock_guard<std::mutex> lk(remeshMutex); }
    remeshCv.notify_all();
    for (auto& t : meshThreads) t.join();
    meshThreads.clear();
}

namespace {

// Serves one remesh request: dropped when the chunk is gone or unfinished (its
// generator meshes it); a busy chunk asks again through needsRemesh, which the
// world tick turns into a new request once the chunk is free.
void serveRemesh(World& w, ChunkPos p) {
    Chunk* c;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        c = w.findChunkLocked(p.x, p.z);
        if (!c) return;
        if (!c->tryClaim()) {
            if (c->genDone.load(std::memory_order_acquire)) c->needsRemesh.store(true);
            return;
        }
    }
    if (c->genDone.load(std::memory_order_acquire)) w.buildMesh(*c);
    c->release();
}

// Takes the front remesh request, urgent first; the caller holds remeshMutex.
bool takeRemeshLocked(World& w, ChunkPos& out) {
    auto& q = !w.urgentRemeshQueue.empty() ? w.urgentRemeshQueue : w.remeshQueue;
    if (q.empty()) return false;
    out = q.front();
    q.pop_front();
    return true;
}

// Generates a chunk whose busy flag the caller holds, unless another thread
// already won it. Finished is published only after the generator returned.
bool generateClaimed(World& w, Chunk& c) {
    bool expected = false;
    if (!c.generated.compare_exchange_strong(expected, true)) return false;
    w.generateChunk(c);
    c.genDone.store(true, std::memory_order_release);
    if (w.onChunkGenerated) w.onChunkGenerated(c);
    return true;
}

void flagMeshedNeighbours(World& w, ChunkPos p) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    w.flagNeighboursForBorderRemeshLocked(p);
}

void serveGenEntry(World& w, World::GenEntry e) {
    Chunk* c;
    {
        std::lock_guard<std::mutex> cl(w.chunkMutex);
        c = w.findChunkLocked(e.pos.x, e.pos.z);
        if (!c) return;
        if (!c->tryClaim()) {
            // Held by another thread: try again after the chunks up to 1000 farther.
            const int pr = chunkDist2(e.pos, w.playerChunkX.load(), w.playerChunkZ.load()) + 1000;
            {
                std::lock_guard<std::mutex> gl(w.genMutex);
                w.genQueue.push({e.pos, pr});
            }
            w.genCv.notify_one();
            return;
        }
    }
    const bool won = generateClaimed(w, *c);
    if (c->genDone.load(std::memory_order_acquire)) {
        const int r = w.workerRenderDist.load();
        if (chunkDist2(c->pos, w.playerChunkX.load(), w.playerChunkZ.load()) > r * r) w.buildMeshLOD(*c);
        // A first mesh of plain cubes may go to the compute mesher while it runs.
        else {
            bool (*offer)(World&, Chunk&) = w.offerFirstMesh.load();
            if (!w.gpuMeshActive.load() || !offer || !offer(w, *c)) w.buildMesh(*c);
        }
    }
    c->release();
    if (won) flagMeshedNeighbours(w, e.pos);
}

}  // namespace

bool World::serveNextGenEntry() {
    GenEntry e;
    {
        std::lock_guard<std::mutex> lk(genMutex);
        if (genQueue.empty()) return false;
        e = genQueue.top();
        genQueue.pop();
    }
    serveGenEntry(*this, e);
    return true;
}

void World::queueForGeneration(const std::vector<ChunkPos>& positions) {
    if (positions.empty()) return;
    const int px = playerChunkX.load(), pz = playerChunkZ.load();
    {
        std::lock_guard<std::mutex> lk(genMutex);
        for (const ChunkPos& p : positions) genQueue.push({p, chunkDist2(p, px, pz)});
    }
    genCv.notify_all();
}

void World::workerLoop() {
    using namespace std::chrono_literals;
    while (running.load()) {
        std::unique_lock<std::mutex> gl(genMutex);
        if (!genQueue.empty()) {
            GenEntry e = genQueue.top();
            genQueue.pop();
            gl.unlock();
            serveGenEntry(*this, e);
            continue;
        }
        // Nothing to generate: help with remeshing.
        ChunkPos p;
        bool got;
        {
            std::lock_guard<std::mutex> rl(remeshMutex);
            got = takeRemeshLocked(*this, p);
        }
        if (got) {
            gl.unlock();
            serveRemesh(*this, p);
            continue;
        }
        gl.unlock();
        // Idle: hand back the memory of unloaded chunks beyond the reserve
        // here, where no frame waits on the system calls.
        trimChunkMemory();
        gl.lock();
        genCv.wait_for(gl, 5ms, [this] { return !running.load() || !genQueue.empty(); });
    }
}

void World::meshWorkerLoop() {
    for (;;) {
        ChunkPos p;
        {
            std::unique_lock<std::mutex> lk(remeshMutex);
            remeshCv.wait(lk, [this] {
                return !running.load() || meshWorkersStop.load() || !urgentRemeshQueue.empty() ||
                       !remeshQueue.empty();
            });
            if (!running.load() || meshWorkersStop.load()) return;
            takeRemeshLocked(*this, p);
        }
        serveRemesh(*this, p);
    }
}

void World::fluidWorkerLoop() {
    using clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    auto lastWater = clock::now();
    auto lastLava = lastWater;
    for (;;) {
        {
            std::unique_lock<std::mutex> lk(fluidMutex);
            if (!running.load()) return;
            fluidCv.wait_for(lk, 50ms);
            if (!running.load()) return;
        }
        const auto now = clock::now();
        if (now - lastWater >= 100ms) {
            // Only this thread writes the animation clock.
            s_waterTime.store(s_waterTime.load() + std::chrono::duration<float>(now - lastWater).count());
            updateWater();
            lastWater = now;
        }
        if (now - lastLava >= 400ms) {
            updateLava();
            lastLava = now;
        }
    }
}

void World::ensureChunkGenerated(int cx, int cz) {
    const ChunkPos pos{cx, cz};
    Chunk* c;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        c = findChunkLocked(cx, cz);
    }
    bool restored = false;
    if (!c) {
        // Only this (main) thread inserts chunks, so the position stays free
        // while the new chunk is filled outside the lock.
        auto fresh = std::make_unique<Chunk>(pos);
        restored = takeStoredChunk(*fresh);
        std::lock_guard<std::mutex> lk(chunkMutex);
        c = fresh.release();
        chunks[pos] = c;
    }
    claimBlocking(c);
    const bool won = generateClaimed(*this, *c);
    if (won || restored) buildMesh(*c);
    c->release();
    if (won || restored) flagMeshedNeighbours(*this, pos);
}

void World::resetChunks(const WorldConfig* newConfig) {
    // A world made without workers (tools, single-threaded tests) stays so.
    const bool hadWorkers = fluidThread.joinable();
    stopWorkers();
    if (newConfig) {
        config = *newConfig;
        constructStore.clear();  // another world reads its construct files afresh
    }
    {
        std::lock_guard<std::mutex> lk(genMutex);
        genQueue = {};
    }
    {
        std::lock_guard<std::mutex> lk(remeshMutex);
        remeshQueue.clear();
        urgentRemeshQueue.clear();
    }
    std::vector<Chunk*> old;
    {
        std::lock_guard<std::mutex> lk(chunkMutex);
        old.reserve(chunks.size());
        for (auto& kv : chunks) old.push_back(kv.second);
        chunks.clear();
    }
    // Another world's settings: nothing of this one may come back. The same
    // settings regenerate the same world, so the player's edits are kept.
    if (newConfig) {
        clearStoredChunks();
        spawnLedger.clear();  // another world's structures
        restoreDungeonRecords({}, {}, {}, {});
    }
    for (Chunk* c : old) {
        if (!newConfig && c->genDone.load() && c->modified.load()) storeEditedChunk(*c);
        uint32_t names[13];
        c->glNames(names);
        if (std::any_of(names, names + 13, [](uint32_t n) { return n != 0; })) glHooks.deleteNames(names, 13);
    }
    // Chunks unloaded earlier wait for the next frame to delete their names;
    // after a reset that frame may belong to another world, or never come.
    for (const RetiredChunkGL& r : glDeleteQueue) glHooks.deleteNames(r.names, 13);
    glDeleteQueue.clear();
    freeUnlinkedChunks(old);
    // The renderer's visible lists, grass clumps and flames pointed at or
    // stood on the freed chunks.
    if (onChunksFreed) onChunksFreed();
    visibleListsDirty.store(true);
    if (hadWorkers) startWorkers();
}
