// Creation and release of every GL object the world renderer owns.
#include <GL/glew.h>

#include <cstdio>
#include <mutex>

#include "core/asset_paths.h"
#include "core/graphics_settings.h"
#include "core/logger.h"
#include "render/atlas_image.h"
#include "render/chunk_upload_gl.h"
#include "render/compute_mesher.h"
#include "render/gl_delete_queue.h"
#include "kit/gl_texture.h"
#include "render/instanced_meshes.h"
#include "kit/shader_build.h"
#include "render/world_renderer.h"
#include "render/world_shaders.h"
#include "world/world.h"

namespace {

int32_t uniformLocation(uint32_t program, const char* name) { return glGetUniformLocation(program, name); }

// Returns 0 on failure and records the name in failedPrograms. Start-up goes on, and the draws
// that test their program for 0 leave their part out.
uint32_t buildProgram(WorldRenderer& w, const char* vs, const char* fs, const char* name) {
    const uint32_t p = linkProgram(vs, fs, name);
    if (!p) {
        std::fprintf(stderr, "[World] the %s program could not be built; what it draws is left out\n", name);
        w.failedPrograms.emplace_back(name);
    }
    return p;
}

// Base mesh attributes 0-2 (position, uv, height fraction), then the instance
// buffer with attributes 3-7 advancing once per instance.
void setUpInstancedMesh(uint32_t& vao, uint32_t& meshVbo, uint32_t& instVbo, const std::vector<float>& mesh,
                        int instanceBytes) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(float)), mesh.data(), GL_STATIC_DRAW);
    // Offsets are in bytes: the uv starts at 12, after three 4-byte floats, and the height
    // fraction at 20, after two more.
    const GLsizei stride = BLADE_VERTEX_FLOATS * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));

    glGenBuffers(1, &instVbo);
    // glVertexAttribPointer remembers the buffer bound at the time of the call. The instance
    // buffer may therefore be bound only after attributes 0-2 are set, and must be bound before
    // 3-7 are.
    glBindBuffer(GL_ARRAY_BUFFER, instVbo);
    // Reserves the room without filling it; instanceBytes is thus the most that can later be
    // written without allocating the buffer anew.
    glBufferData(GL_ARRAY_BUFFER, instanceBytes, nullptr, GL_DYNAMIC_DRAW);
    const GLsizei istride = DECOR_INSTANCE_FLOATS * sizeof(float);
    // Floats per attribute, eight in all. The byte offsets below are their running sum times four:
    // 3 floats end at 12, 2 more at 20, and so on up to 28. A change to one table needs the same
    // change in the other.
    const int sizes[5] = {3, 2, 1, 1, 1};
    const int offsets[5] = {0, 12, 20, 24, 28};
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, sizes[i], GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(offsets[i])));
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
}

// Each vertex is a position, followed by a uv when withUV is set: 20 bytes apart with it, 12
// without. The caller keeps both names, which cleanupGL deletes later.
void setUpStaticQuad(uint32_t& vao, uint32_t& vbo, const float* data, size_t floats, bool withUV) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floats * sizeof(float)), data, GL_STATIC_DRAW);
    const GLsizei stride = (withUV ? 5 : 3) * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    if (withUV) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    }
    glBindVertexArray(0);
}

// Writes level 0 of whichever 2D texture is bound, so the caller binds first and makes mipmaps
// afterwards. The unpack alignment stays at 1 after the call.
void uploadRgba(const RgbaImage& img) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
}

// A material atlas (normal or specular): the file with linear mipmaps, or one flat texel.
uint32_t materialAtlas(const std::string& path, const uint8_t fallback[4]) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    const RgbaImage img = decodeImageFile(path);
    if (img.ok()) {
        uploadRgba(img);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // A single texel has no smaller levels, so this branch picks a minifying filter that reads
        // no mipmaps. A missing file therefore still yields a usable texture name, with the same
        // value everywhere.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, fallback);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace

// Needs a current GL context. The programs come first because the uniform lookup takes their
// names, and the upload hooks come after the pipeline and shared objects are set up.
void WorldRenderer::initGL(World& world) {
    failedPrograms.clear();
    blockProgram = buildProgram(*this, BLOCK_VS, BLOCK_FS, "block");
    waterProgram = buildProgram(*this, WATER_VS, WATER_FS, "water");
    lavaProgram = buildProgram(*this, LAVA_VS, LAVA_FS, "lava");
    billboardProgram = buildProgram(*this, DISC_VS, DISC_FS, "sky disc");
    skyProgram = buildProgram(*this, SKY_VS, SKY_FS, "sky");
    shadowProgram = buildProgram(*this, SHADOW_VS, SHADOW_FS, "shadow");
    grassProgram = buildProgram(*this, GRASS_VS, GRASS_FS, "grass");
    flameProgram = buildProgram(*this, FLAME_VS, FLAME_FS, "flame");

    setUpInstancedMesh(grassVAO, grassMeshVBO, grassInstanceVBO, buildGrassClumpMesh(), GRASS_INSTANCE_BYTES);
    setUpInstancedMesh(flameVAO, flameMeshVBO, flameInstanceVBO, buildFlameMesh(), FLAME_INSTANCE_BYTES);

    // The initialisers are matched by position, so their order must follow the fields of
    // WorldPrograms.
    const WorldPrograms progs{blockProgram, waterProgram, lavaProgram, billboardProgram,
                              skyProgram,   shadowProgram, grassProgram, flameProgram};
    lookUpWorldUniforms(uniforms, progs, uniformLocation);

    // Atlases: image row 0 is texture row 0. Without the colour atlas neither
    // material atlas is made; the world is then drawn with no texture.
    // Found beside the game or in its source tree too: a player may start
    // it from any folder.
    const RgbaImage atlas = decodeImageFile(assetPath(BLOCK_ATLAS_PATH));
    if (atlas.ok()) {
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        uploadRgba(atlas);
        glGenerateMipmap(GL_TEXTURE_2D);
        // Enlarged texels keep hard edges; when shrunk, the nearest texel is taken from two mip
        // levels and the two are blended.
        setTexture2DSampling(GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST);
        atlasTex = tex;
        normalAtlasTex = materialAtlas(assetPath(BLOCK_ATLAS_NORMAL_PATH), FLAT_NORMAL_TEXEL);
        specAtlasTex = materialAtlas(assetPath(BLOCK_ATLAS_SPECULAR_PATH), FLAT_SPECULAR_TEXEL);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        Logger::getInstance().error("Failed to load block_atlas.png");
    }

    // The counts are floats, six vertices each: 6 * 5 = 30 with a uv, 6 * 3 = 18 without.
    setUpStaticQuad(billboardVAO, billboardVBO, DISC_QUAD, 30, true);
    setUpStaticQuad(skyVAO, skyVBO, SKY_QUAD, 18, false);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    initShadowMap();
    initGPUMeshPipeline(world);
    // Only a starting size; calling the function again replaces the target with one of another
    // size.
    initReflectionFBO(1280, 720);

    // From here on chunk meshes go to the GPU.
    installChunkUploadHooks(world, quadIndices);
    // Chunks freed by a world reset give their names back at once.
    world.glHooks.deleteNames = [](const uint32_t* names, int count) {
        // The place in the array, not the number, tells a vertex array from a buffer, since GL
        // numbers the two kinds separately. The names must therefore be passed from the first slot
        // on, with 0 for an empty slot.
        for (int i = 0; i < count; ++i) {
            if (names[i] == 0) continue;
            if (retiredNameIsVertexArray(i)) glDeleteVertexArrays(1, &names[i]);
            else glDeleteBuffers(1, &names[i]);
        }
    };
    watch(world);
}

// The callback keeps a bare pointer to this renderer, so the renderer must live as long as the
// world may call it.
void WorldRenderer::watch(World& world) {
    world.onChunksFreed = [this] { forgetChunks(); };
}

void WorldRenderer::forgetChunks() {
    // The lists hold raw chunk pointers, which would dangle once the chunks are freed; they have
    // to be emptied before the next draw.
    for (auto* list : {&visibleOpaque, &visibleTransparent, &visibleLod, &visibleWater, &visibleLava}) list->clear();
    // The grass clumps and flames stood on the old chunks: draw none until
    // the next frame rebuilds them from the new ones.
    grassInstanceCount = 0;
    flameInstanceCount = 0;
    decor.grassRanges.clear();
    decor.grassBuilt = false;
    decor.flamesBuilt = false;
}

// Can be called again, for instance after g_shadowRes changes: the old framebuffer and texture go
// first. It ends with framebuffer 0 bound, whatever was bound before.
void WorldRenderer::initShadowMap() {
    if (shadowFBO) glDeleteFramebuffers(1, &shadowFBO);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    shadowFBO = shadowTex = 0;
    // Zero or a negative setting falls back to 512, so the texture never gets an empty size.
    const int res = g_shadowRes > 0 ? g_shadowRes : 512;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, res, res, 3, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Outside the map a lookup reads depth 1.0. With the LEQUAL comparison below, a reference of
    // 0.7 passes against it, so places the map does not cover count as lit.
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BORDER_COLOR, border);
    // With this mode a lookup gives the result of the comparison instead of the stored depth, so
    // the shader has to read the texture through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    shadowTex = tex;

    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Layer 0 is attached to begin with; drawing into another layer means attaching that one.
    // There is no colour attachment, hence no draw or read buffer.
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowTex, 0, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowFBO = fbo;
}

void WorldRenderer::initReflectionFBO(int width, int height) {
    // The three objects are made together, so testing the framebuffer alone tells whether there
    // are old ones to release.
    if (reflFBO != 0) {
        glDeleteFramebuffers(1, &reflFBO);
        glDeleteTextures(1, &reflTex);
        glDeleteRenderbuffers(1, &reflDepthRB);
        reflFBO = reflTex = reflDepthRB = 0;
    }
    // At least 1 by 1, because an attachment of zero size would make the framebuffer incomplete.
    reflWidth = width > 0 ? width : 1;
    reflHeight = height > 0 ? height : 1;
    // Remade in the middle of a frame when the view's size changes: whatever
    // the view draws into stays bound.
    GLint outer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outer);
    glGenFramebuffers(1, &reflFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, reflFBO);
    glGenTextures(1, &reflTex);
    glBindTexture(GL_TEXTURE_2D, reflTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, reflWidth, reflHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setTexture2DSampling(GL_LINEAR, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, reflTex, 0);
    glGenRenderbuffers(1, &reflDepthRB);
    glBindRenderbuffer(GL_RENDERBUFFER, reflDepthRB);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, reflWidth, reflHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, reflDepthRB);
    // The colour mask belongs to the context and not to this framebuffer, so all channels stay
    // writable after the call.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // An incomplete framebuffer is only reported; its names are kept and the earlier binding is
    // still restored.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        std::fprintf(stderr, "[World] Reflection FBO incomplete!\n");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
}

// Needs the GL context still current. Each name is set to 0 once deleted, so a second call finds
// nothing left to delete.
void WorldRenderer::cleanupGL(World& world) {
    // Chunk meshes: the ones waiting in the queue and every loaded chunk's.
    flushRetiredChunkGL(world.glDeleteQueue, glDeleteOps());
    {
        std::vector<RetiredChunkGL> live;
        std::lock_guard<std::mutex> lk(world.chunkMutex);
        for (auto& kv : world.chunks) {
            Chunk* c = kv.second;
            RetiredChunkGL r;
            // The names are copied out before the chunk's own fields are zeroed. The chunks
            // outlive this call, and a name left in them could be deleted again after GL has given
            // it to another object.
            c->glNames(r.names);
            live.push_back(r);
            for (ChunkMesh* m : {&c->opaqueMesh, &c->waterMesh, &c->transparentMesh, &c->lavaMesh, &c->lodMesh})
                m->vao = m->vbo = 0;
            for (uint32_t& b : c->gpuBuffers) b = 0;
        }
        flushRetiredChunkGL(live, glDeleteOps());
    }
    releaseComputeMesher(world, *this);
    releaseQuadIndexBuffer(quadIndices);
    for (uint32_t* p : {&blockProgram, &waterProgram, &lavaProgram, &billboardProgram, &skyProgram, &shadowProgram,
                        &grassProgram, &flameProgram}) {
        if (*p) glDeleteProgram(*p);
        *p = 0;
    }
    for (uint32_t* t : {&atlasTex, &normalAtlasTex, &specAtlasTex, &shadowTex, &reflTex}) {
        if (*t) glDeleteTextures(1, t);
        *t = 0;
    }
    for (uint32_t* a : {&grassVAO, &flameVAO, &billboardVAO, &skyVAO}) {
        if (*a) glDeleteVertexArrays(1, a);
        *a = 0;
    }
    for (uint32_t* b : {&grassMeshVBO, &grassInstanceVBO, &flameMeshVBO, &flameInstanceVBO, &billboardVBO, &skyVBO}) {
        if (*b) glDeleteBuffers(1, b);
        *b = 0;
    }
    for (uint32_t* f : {&shadowFBO, &reflFBO}) {
        if (*f) glDeleteFramebuffers(1, f);
        *f = 0;
    }
    if (reflDepthRB) glDeleteRenderbuffers(1, &reflDepthRB);
    reflDepthRB = 0;
    // Uniform locations mean something only for the programs just deleted.
    uniforms = WorldUniforms{};
    visibleOpaque.clear();
    visibleTransparent.clear();
    visibleLod.clear();
    visibleWater.clear();
    visibleLava.clear();
    // The lists are empty now, yet the camera may still be in the same chunk. Without the flag,
    // updateVisibleLists could return early and leave them empty.
    world.visibleListsDirty.store(true);
    // From here on the world must not touch GL: chunk uploads only keep counts.
    world.glHooks = WorldGLHooks{};
}
