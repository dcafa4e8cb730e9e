// The compute mesher's GL side: the start-up probe, the per-frame dispatches
// of queued chunks, and the release of its program and buffers.
#include <GL/glew.h>

#include <cstdio>
#include <string>

#include "render/compute_mesher.h"
#include "render/mesh_upload.h"
#include "kit/shader_build.h"
#include "render/world_renderer.h"
#include "world/world.h"

// Each early return leaves gpuMeshActive false and no program behind, so meshing stays with the
// CPU workers. The path is opened to other threads only once the program has linked and the
// buffers exist. Needs a current GL context.
void WorldRenderer::initGPUMeshPipeline(World& world) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    world.gpuMeshActive.store(false);
    if (!computeShadersSupported(major, minor)) {
        std::fprintf(stderr, "[GPU Mesh] GL %d.%d \xE2\x80\x94 compute shaders need 4.3, using CPU mesh path\n", major,
                     minor);
        return;
    }
    if (cpuMeshForced()) {
        std::fprintf(stderr, "[GPU Mesh] DM_CPU_MESH is set, using CPU mesh path\n");
        return;
    }
    const GLuint shader = glCreateShader(GL_COMPUTE_SHADER);
    glShaderSource(shader, 1, &meshComputeSrc, nullptr);
    glCompileShader(shader);
    std::string log;
    if (!shaderCompiled(shader, log, 2048)) {
        std::fprintf(stderr, "[GPU Mesh] Compute shader compile failed:\n%s\nFalling back to CPU mesh.\n", log.c_str());
        glDeleteShader(shader);
        return;
    }
    meshComputeProgram = glCreateProgram();
    glAttachShader(meshComputeProgram, shader);
    glLinkProgram(meshComputeProgram);
    // The program keeps the attached shader alive; this only marks it to go once the program is
    // deleted, on the failure path as well.
    glDeleteShader(shader);
    if (!programLinked(meshComputeProgram, log, 1024)) {
        std::fprintf(stderr, "[GPU Mesh] Program link failed:\n%s\nFalling back to CPU mesh.\n", log.c_str());
        glDeleteProgram(meshComputeProgram);
        // Zero is what meshQueuedChunksOnGPU and releaseComputeMesher test, so a deleted name must
        // not stay here.
        meshComputeProgram = 0;
        return;
    }

    // One set of buffers serves every dispatch (the face buffer alone is 6 MB).
    glGenBuffers(3, gpuMeshBuffers);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuMeshBuffers[0]);
    glBufferData(GL_SHADER_STORAGE_BUFFER, PADDED_WORDS * 4, nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuMeshBuffers[1]);
    // One 4-byte face counter, then room for 131072 faces; the CPU reads both back, hence the READ
    // hint.
    glBufferData(GL_SHADER_STORAGE_BUFFER, GPU_FACE_BUFFER_BYTES, nullptr, GL_DYNAMIC_READ);
    const std::vector<uint32_t> tiles = buildGpuTileTable();
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuMeshBuffers[2]);
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(tiles.size() * sizeof(uint32_t)), tiles.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);

    // The CPU mesh workers keep running: they serve every remesh, and every
    // chunk the compute mesher does not take.
    {
        std::lock_guard<std::mutex> lk(world.remeshMutex);
        // The hook goes in before the flag, so a thread that sees the mesher active also finds the
        // function to call.
        world.offerFirstMesh.store(&offerToComputeMesher);
        world.gpuMeshActive.store(true);
    }
    std::fprintf(stderr, "[GPU Mesh] GL %d.%d \xE2\x80\x94 compute mesh path active\n", major, minor);
}

// Meshes up to four queued chunks and returns how many. Each is popped, claimed, packed,
// dispatched, read back, swapped in, released and uploaded within this call. Reading back makes
// the CPU wait for the GPU, and the cap per call bounds that wait.
int WorldRenderer::meshQueuedChunksOnGPU(World& world) {
    if (!world.gpuMeshActive.load() || meshComputeProgram == 0) return 0;
    size_t budget;
    {
        std::lock_guard<std::mutex> lk(world.remeshMutex);
        // The queue's length at this moment bounds the tries. With three chunks queued and all of
        // them busy, each goes to the back once and the loop ends; without the bound it would spin
        // on them.
        budget = world.gpuMeshQueue.size();
    }
    if (budget == 0) return 0;

    GLint prevProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &prevProgram);
    PaddedVolume vol;
    std::vector<uint32_t> faces;
    MeshWords verts;
    int done = 0;
    const GLuint zero = 0;
    for (; done < GPU_CHUNKS_PER_FRAME && budget > 0; --budget) {
        ChunkPos p;
        {
            std::lock_guard<std::mutex> lk(world.remeshMutex);
            if (world.gpuMeshQueue.empty()) break;
            p = world.gpuMeshQueue.front();
            world.gpuMeshQueue.pop_front();
        }
        Chunk* c;
        {
            std::lock_guard<std::mutex> lk(world.chunkMutex);
            c = world.findChunkLocked(p.x, p.z);
            if (!c || !c->genDone.load(std::memory_order_acquire)) continue;  // gone, or its generator meshes it
            // Claimed while the map is still locked. remeshMutex is then taken inside chunkMutex,
            // so code that nested the two the other way round could deadlock.
            if (!c->tryClaim()) {
                // Held by another thread for now: try again next frame, never drop it.
                std::lock_guard<std::mutex> ql(world.remeshMutex);
                world.gpuMeshQueue.push_back(p);
                continue;
            }
        }
        // Only chunks that were never meshed; the CPU mesher owns every later build.
        if (c->hasMesh.load() || c->readyFlag(c->meshReady)) {
            // A way out after tryClaim has to release the claim, or the chunk stays busy.
            c->release();
            continue;
        }
        // buildPaddedVolume locks chunkMutex itself, so the lock above must have ended by now.
        buildPaddedVolume(world, *c, vol);

        glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuMeshBuffers[0]);
        glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, PADDED_WORDS * 4, vol.packed.data());
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuMeshBuffers[1]);
        // The counter starts from zero for each chunk, else the previous chunk's faces would be
        // counted in.
        glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, 4, &zero);
        glUseProgram(meshComputeProgram);
        for (GLuint i = 0; i < 3; ++i) glBindBufferBase(GL_SHADER_STORAGE_BUFFER, i, gpuMeshBuffers[i]);
        glDispatchCompute(CHUNK_W, CHUNK_W, 1);
        glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT);
        GLuint counter = 0;
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, gpuMeshBuffers[1]);
        glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, 4, &counter);
        // Should the counter exceed the buffer's room, it is cut while still unsigned: 140000
        // gives 131072.
        const int n = static_cast<int>(counter < static_cast<GLuint>(GPU_MAX_FACES) ? counter : GPU_MAX_FACES);
        faces.resize(static_cast<size_t>(n) * GPU_FACE_WORDS);
        if (n > 0)
            glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, 4, static_cast<GLsizeiptr>(n) * GPU_FACE_WORDS * 4,
                               faces.data());
        verts.clear();
        appendGpuFaces(faces.data(), n, verts);
        {
            std::lock_guard<std::mutex> lk(c->meshMutex);
            // The swap leaves the chunk's old list in verts, which is cleared on the next round;
            // the ready flag is set last, under the same lock.
            c->opaqueVerts.swap(verts);
            c->waterVerts.clear();
            c->transparentVerts.clear();
            c->lavaVerts.clear();
            c->lights = std::move(vol.lights);
            relaxedStore(c->meshReady, true);
        }
        c->release();
        // Built without a neighbour that was still generating: the CPU rebuilds it once that one is done.
        if (vol.neighbourUnfinished) c->needsRemesh.store(true);
        uploadFullMesh(world, *c);
        if (world.onMeshBuilt) world.onMeshBuilt(*c, false);
        ++done;
    }
    for (GLuint i = 0; i < 3; ++i) glBindBufferBase(GL_SHADER_STORAGE_BUFFER, i, 0);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    // The loop leaves the compute program in use, so the caller's program is put back.
    glUseProgram(static_cast<GLuint>(prevProgram));
    return done;
}

void releaseComputeMesher(World& w, WorldRenderer& r) {
    {
        // Whatever still waits for the GPU goes to the CPU mesh queue.
        std::lock_guard<std::mutex> lk(w.remeshMutex);
        // The flag falls under the lock that offerToComputeMesher holds while it queues, so no
        // position can enter gpuMeshQueue from there once it is emptied.
        w.gpuMeshActive.store(false);
        w.remeshQueue.insert(w.remeshQueue.end(), w.gpuMeshQueue.begin(), w.gpuMeshQueue.end());
        w.gpuMeshQueue.clear();
    }
    w.remeshCv.notify_all();
    if (r.meshComputeProgram) glDeleteProgram(r.meshComputeProgram);
    // Names are zeroed, so a second call deletes nothing.
    r.meshComputeProgram = 0;
    for (uint32_t& b : r.gpuMeshBuffers) {
        if (b) glDeleteBuffers(1, &b);
        b = 0;
    }
}
