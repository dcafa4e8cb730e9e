#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "render/world_uniforms.h"
#include "world/decor_instances.h"
#include "world/world.h"

struct FogParams;

// Draws a World: its programs, atlases, shadow and reflection targets, the
// grass and flame instance buffers, the compute mesher and the lists of
// chunks each pass draws. The world only reads and writes blocks and queues
// finished meshes; this takes them from its queue (main thread, context
// current for everything that touches GL). Made beside the world at start-up.
class WorldRenderer {
public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // ---- GL objects (render/world_init_gl.cpp) ----
    // Creates every program, uniform location, atlas, base mesh and buffer of the
    // renderer; once, after the GL context and GLEW exist. Routes the world's
    // mesh uploads to the GPU from then on.
    void initGL(World& world);
    // Deletes every GL object the renderer and the world's chunks own; call while
    // the context still exists (the world's destructor frees CPU memory only).
    void cleanupGL(World& world);
    // The sun's depth texture and framebuffer at g_shadowRes; a second call
    // replaces the old ones (a new resolution chosen in the graphics panel).
    void initShadowMap();
    void initReflectionFBO(int width, int height);
    // Has the world tell this renderer when a reset frees its chunks, so no
    // list here keeps pointing at them (initGL does it; so may a test without GL).
    void watch(World& world);
    // Drops the visible lists and the grass and flames of freed chunks.
    void forgetChunks();

    // ---- Drawing (render/world_render.cpp, render/sky_draw.cpp, ...) ----
    // The terrain of one view: deferred deletions, visible lists, the block,
    // water and lava draws.
    void render(World& world, const glm::mat4& proj, const glm::mat4& view, const glm::vec3& camPos,
                const SkyState& sky, std::function<void(const glm::mat4& lightMVP, int cascade)> shadowCasters);
    // The block, water and lava draws' state (program, uniforms, textures,
    // blending, depth writes) as render sets each, and one draw under each of
    // a quad with no area through a mesh of the chunk vertex layout: a
    // software rasteriser builds the machine code for those states now, at
    // start-up, instead of inside the first frame of a world (or the first
    // frame a lake or lava comes into sight). Leaves the state as render
    // does; draws no pixel (render/world_prime_gl.cpp).
    void primeTerrainDraws(const World& world, const glm::mat4& proj, const glm::mat4& view,
                           const glm::vec3& camPos, const SkyState& sky);
    // Sky, sun, moon and stars behind everything (no depth test or writes).
    void drawSkyObjects(const glm::mat4& view, const glm::mat4& proj, const SkyState& sky);
    // Rebuilds the five visible lists when something changed (no GL); true when rebuilt.
    bool updateVisibleLists(World& world, const glm::mat4& viewProj, const glm::vec3& camPos);
    // Sun depth into the three cascades (render/shadow_pass.cpp); called by render.
    void renderShadowPass(const glm::mat4& view, const glm::mat4& proj, const SkyState& sky,
                          std::function<void(const glm::mat4& lightMVP, int cascade)> shadowCasters);
    // The terrain mirrored in the water plane into reflTex (render/reflection_pass.cpp).
    void renderReflectionPass(const World& world, const glm::mat4& proj, const glm::mat4& view,
                              const glm::vec3& camPos, const SkyState& sky,
                              std::function<void(const glm::mat4& reflMVP)> extra);
    // Grass clumps and fire flames: records rebuilt on their triggers, then drawn (render/decor_draw.cpp).
    void updateGrassInstances(World& world, const glm::vec3& camPos);
    void updateFireFlameInstances(World& world, const glm::vec3& camPos);
    void drawGrass(const World& world, const glm::mat4& viewProj, const glm::vec3& camPos);
    void drawFireFlames(const glm::mat4& viewProj, const glm::vec3& camPos);

    // ---- Meshes (render/mesh_upload.cpp, render/compute_mesher_gl.cpp) ----
    // Hands the world's finished meshes, nearest first within the frame's
    // budgets, to the GPU; the compute mesher's queue first.
    void uploadPendingChunks(World& world);
    // Compute mesher: the start-up probe, and up to four chunks of the world's
    // queue meshed on the GPU (the start of every upload step).
    void initGPUMeshPipeline(World& world);
    int meshQueuedChunksOnGPU(World& world);

    // ================= GL objects (0 until initGL) =================
    uint32_t blockProgram = 0, waterProgram = 0, lavaProgram = 0, billboardProgram = 0, skyProgram = 0,
             shadowProgram = 0, grassProgram = 0, flameProgram = 0;
    uint32_t atlasTex = 0, normalAtlasTex = 0, specAtlasTex = 0;
    QuadIndexBuffer quadIndices;  // every chunk mesh's indices
    uint32_t grassVAO = 0, grassMeshVBO = 0, grassInstanceVBO = 0;
    uint32_t flameVAO = 0, flameMeshVBO = 0, flameInstanceVBO = 0;
    uint32_t billboardVAO = 0, billboardVBO = 0, skyVAO = 0, skyVBO = 0;
    WorldUniforms uniforms;
    // Names of the programs that failed to build ("block", "water", ...); their passes are skipped.
    std::vector<std::string> failedPrograms;
    // Shadow cascades: depth array, its framebuffer, the last pass's matrices and slice ends.
    uint32_t shadowFBO = 0, shadowTex = 0;
    glm::mat4 lightSpaceMatrices[3] = {glm::mat4(0.0f), glm::mat4(0.0f), glm::mat4(0.0f)};
    float cascadeSplits[3] = {0.0f, 0.0f, 0.0f};
    // Water reflection target and the matrix of its last pass.
    uint32_t reflFBO = 0, reflTex = 0, reflDepthRB = 0;
    int reflWidth = 0, reflHeight = 0;
    glm::mat4 reflMVP{1.0f};
    // The chunks each render pass draws; rebuilt when the world's visibleListsDirty is set or the camera changes chunk.
    std::vector<Chunk*> visibleOpaque, visibleTransparent, visibleLod, visibleWater, visibleLava;
    ChunkPos visibleListsCenter{0, 0};
    // This frame's point lights (equal lengths, at most 64 used), set by the frame loop.
    std::vector<glm::vec3> lightPositions, lightColors;
    // Grass and flame records in their instance buffers, and when to rebuild them.
    int grassInstanceCount = 0, flameInstanceCount = 0;
    DecorRebuildState decor;
    // Compute mesher: its program and the one buffer set all dispatches share
    // (blocks, faces, tiles); the chunks waiting for it are the world's gpuMeshQueue.
    uint32_t meshComputeProgram = 0;
    uint32_t gpuMeshBuffers[3] = {0, 0, 0};

private:
    // The block program in use with the view's uniforms (render, primeTerrainDraws).
    void useBlockProgram(const glm::mat4& viewProj, const glm::mat4& view, const glm::vec3& camPos,
                         const SkyState& sky, float ambient, const FogParams& fog, float waterY);
    // The water and lava programs in use with the view's uniforms, the
    // reflection bound for the water (render, primeTerrainDraws).
    void useWaterProgram(const glm::mat4& viewProj, const glm::vec3& camPos, const SkyState& sky,
                         const FogParams& fog, float waterY, int viewportW, int viewportH);
    void useLavaProgram(const glm::mat4& viewProj, const glm::vec3& camPos, const SkyState& sky,
                        const FogParams& fog, float waterY);
};

// The game's world renderer (the one beside g_world), set at start-up.
extern WorldRenderer* g_worldRenderer;
