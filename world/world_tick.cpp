#include <algorithm>

#include "core/graphics_settings.h"
#include "world/chunk_distance.h"
#include "world/world.h"

namespace {

// Chunks near the player age; generation itself no longer reads the age.
void ageChunks(World& w, int px, int pz, int r, float amount) {
    const int reach = (r + 2) * (r + 2);
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    for (auto& kv : w.chunks) {
        Chunk* c = kv.second;
        if (chunkDist2(c->pos, px, pz) <= reach) c->age = std::min(c->age + amount, 300.0f);
    }
}

// A near chunk whose visible meshes stayed empty for five checks is re-meshed.
void checkEmptyMeshes(World& w, int px, int pz, int r) {
    std::lock_guard<std::mutex> lk(w.chunkMutex);
    for (auto& kv : w.chunks) {
        Chunk* c = kv.second;
        if (!c->hasMesh.load()) continue;
        if (c->opaqueMesh.count > 0 || c->waterMesh.count > 0 || c->lodMesh.count > 0 ||
            chunkDist2(c->pos, px, pz) > r * r) {
            c->stuckTimer = 0.0f;
        } else if (c->stuckTimer > 4.0f) {
            c->stuckTimer = 0.0f;
            if (!c->readyFlag(c->meshReady) && !c->busy.load()) {
                {
                    std::lock_guard<std::mutex> rl(w.remeshMutex);
                    w.remeshQueue.push_back(c->pos);
                }
                w.remeshCv.notify_one();
            }
        } else {
            c->stuckTimer += 1.0f;
        }
    }
}

// Chunks flagged by block writes, fluids and neighbours go to the urgent queue.
void queueUrgentRemesh(World& w) {
    std::vector<ChunkPos> urgent;
    {
        std::lock_guard<std::mutex> lk(w.chunkMutex);
        for (auto& kv : w.chunks) {
            Chunk* c = kv.second;
            if (c->needsRemesh.load() && !c->busy.load()) {
                c->needsRemesh.store(false);
                urgent.push_back(c->pos);
            }
        }
    }
    if (urgent.empty()) return;
    {
        std::lock_guard<std::mutex> lk(w.remeshMutex);
        w.urgentRemeshQueue.insert(w.urgentRemeshQueue.end(), urgent.begin(), urgent.end());
    }
    w.remeshCv.notify_all();
}

}  // namespace

void World::update(const glm::vec3& playerPos, float dt) {
    if (!(dt >= 0.0f)) dt = 0.0f;  // a broken frame time advances nothing
    const int r = g_renderDist;
    workerRenderDist.store(r);

    advanceSky(dt);

    fallAccum += dt;
    if (fallAccum >= 0.1f) {
        fallAccum = 0.0f;
        stepLooseBlocks();
    }

    // Exhibit dioramas replay their captured creatures in an 8 s loop.
    for (auto& kv : dioramas) {
        kv.second.replayTime += dt;
        if (kv.second.replayTime > 8.0f) kv.second.replayTime = 0.0f;
    }

    // An action block fires again once its cooldown has run out.
    for (auto& kv : actionBlocks) kv.second.cooldownLeft = std::max(0.0f, kv.second.cooldownLeft - dt);

    const int px = chunkOfCoord(playerPos.x, playerChunkX.load());
    const int pz = chunkOfCoord(playerPos.z, playerChunkZ.load());
    playerChunkX.store(px);
    playerChunkZ.store(pz);

    ageAccum += dt;
    if (ageAccum >= 0.5f) {
        ageChunks(*this, px, pz, r, ageAccum);
        ageAccum = 0.0f;
    }

    bambooAccum += dt;
    if (bambooAccum >= 2400.0f) {
        bambooAccum = 0.0f;
        growBamboo(playerPos);
    }

    stuckAccum += dt;
    if (stuckAccum >= 1.0f) {
        stuckAccum = 0.0f;
        checkEmptyMeshes(*this, px, pz, r);
    }

    streamIn(px, pz);
    queueFullMeshes(px, pz);
    queueUrgentRemesh(*this);
    streamOut(px, pz);
}
