// The world renderer against a real OpenGL context (Mesa's software renderer
// under Xvfb): resources, atlases, and what the block program puts on screen.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "common/png_write.h"
#include "core/graphics_settings.h"
#include "render/atlas_image.h"
#include "render/chunk_upload_gl.h"
#include "render/glsl_snippets.h"
#include "world/chunk_vertex.h"
#include "render/mesh_upload.h"
#include "render/render_params.h"
#include "kit/shader_build.h"
#include "render/sky_objects.h"
#include "render/world_renderer.h"
#include "render/world_shaders.h"
#include "support/gl_test_context.h"
#include "support/scratch_assets_dir.h"
#include "support/world_fixture.h"
#include "world/sky.h"

namespace fs = std::filesystem;

namespace {

constexpr int W = 640, H = 400;

// Each test runs in a fresh working directory and chooses which atlas files exist.
using ScratchDir = ScratchAssetsDir;

// Whether a slot of the world's GL table still holds the windowless road.
template <class F, class Fn>
bool windowless(const std::function<F>& slot, Fn road) {
    const auto* held = slot.template target<Fn>();
    return held && *held == road;
}

class WorldGL : public GLSuite<W, H> {
protected:
    static GLint bufferSize(GLuint b) {
        GLint n = -1;
        glBindBuffer(GL_ARRAY_BUFFER, b);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &n);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return n;
    }
    static GLint texParam(GLuint t, GLenum p) {
        GLint v = 0;
        glBindTexture(GL_TEXTURE_2D, t);
        glGetTexParameteriv(GL_TEXTURE_2D, p, &v);
        return v;
    }
    static GLint levelParam(GLuint t, int level, GLenum p) {
        GLint v = 0;
        glBindTexture(GL_TEXTURE_2D, t);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, p, &v);
        return v;
    }
    static std::array<uint8_t, 4> texel(GLuint t) {
        std::array<uint8_t, 4> p{};
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
};

}  // namespace

TEST_F(WorldGL, InitBuildsEveryProgramTextureAndBuffer) {
    ScratchDir d;
    for (const char* n : {"block_atlas.png", "block_atlas_normal.png", "block_atlas_specular.png"}) d.linkPaintedAtlas(n);
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    EXPECT_TRUE(wr.failedPrograms.empty());
    EXPECT_FALSE(windowless(w.glHooks.upload, &keepMeshCountOnly));
    EXPECT_FALSE(windowless(w.glHooks.uploadLod, &keepMeshCountOnly));
    EXPECT_FALSE(windowless(w.glHooks.deleteNames, &keepNoGlNames));
    EXPECT_TRUE(w.onChunksFreed);  // a reset reaches the renderer's lists
    for (GLuint p : {wr.blockProgram, wr.waterProgram, wr.lavaProgram, wr.billboardProgram, wr.skyProgram, wr.shadowProgram,
                     wr.grassProgram, wr.flameProgram}) {
        ASSERT_NE(p, 0u);
        GLint linked = GL_FALSE;
        glGetProgramiv(p, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
    }
    // Base meshes and instance buffers at their sizes (6-float vertices).
    EXPECT_EQ(bufferSize(wr.grassMeshVBO), 54 * 24);
    EXPECT_EQ(bufferSize(wr.flameMeshVBO), 120 * 24);
    EXPECT_EQ(bufferSize(wr.grassInstanceVBO), 2 * 1024 * 1024);
    EXPECT_EQ(bufferSize(wr.flameInstanceVBO), 1024 * 1024);
    EXPECT_EQ(bufferSize(wr.billboardVBO), 6 * 20);
    EXPECT_EQ(bufferSize(wr.skyVBO), 6 * 12);
    // The colour atlas: nearest texels up close, a complete mip chain (6352 high: 13 levels).
    EXPECT_EQ(levelParam(wr.atlasTex, 0, GL_TEXTURE_WIDTH), 48);
    EXPECT_EQ(levelParam(wr.atlasTex, 0, GL_TEXTURE_HEIGHT), 6352);
    EXPECT_EQ(levelParam(wr.atlasTex, 12, GL_TEXTURE_HEIGHT), 1);
    EXPECT_EQ(texParam(wr.atlasTex, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(texParam(wr.atlasTex, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
    EXPECT_EQ(texParam(wr.atlasTex, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(texParam(wr.normalAtlasTex, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(texParam(wr.specAtlasTex, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(levelParam(wr.normalAtlasTex, 0, GL_TEXTURE_HEIGHT), 6352);
    // The uniforms every pass sets are found.
    for (int32_t loc : {wr.uniforms.block.uMVP, wr.uniforms.block.uTex, wr.uniforms.block.uSunDir, wr.uniforms.block.uPLPos,
                        wr.uniforms.block.uVeilRadius, wr.uniforms.block.uShadowMap, wr.uniforms.water.uMVP,
                        wr.uniforms.water.uReflMVP, wr.uniforms.water.uTime, wr.uniforms.lava.uTint, wr.uniforms.sky.uInvProj,
                        wr.uniforms.sky.uRainbowVolley, wr.uniforms.billboard.uColor, wr.uniforms.grass.uWindStr,
                        wr.uniforms.flame.uTime, wr.uniforms.shadow.uLightMVP})
        EXPECT_GE(loc, 0);
    // Shadow and reflection targets.
    for (GLuint fbo : {wr.shadowFBO, wr.reflFBO}) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(wr.reflWidth, 1280);
    EXPECT_EQ(wr.reflHeight, 720);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});

    // The explicit cleanup gives every name back while the context exists.
    const GLuint block = wr.blockProgram, atlas = wr.atlasTex, grass = wr.grassVAO;
    wr.cleanupGL(w);
    EXPECT_EQ(wr.blockProgram, 0u);
    EXPECT_EQ(wr.atlasTex, 0u);
    EXPECT_FALSE(glIsProgram(block));
    EXPECT_FALSE(glIsTexture(atlas));
    EXPECT_FALSE(glIsVertexArray(grass));
    // Later uploads keep counts only: no GL once the context may be gone.
    EXPECT_TRUE(windowless(w.glHooks.upload, &keepMeshCountOnly));
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
}

TEST_F(WorldGL, MissingAtlasIsReportedOnceAndPlayGoesOn) {
    ScratchDir d;  // no atlas files at all
    World w(WorldThreads::None);
    WorldRenderer wr;
    ::testing::internal::CaptureStderr();
    wr.initGL(w);
    const std::string err = ::testing::internal::GetCapturedStderr();
    size_t count = 0;
    for (size_t at = err.find("Failed to load block_atlas.png\n"); at != std::string::npos;
         at = err.find("Failed to load block_atlas.png\n", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << err;
    EXPECT_EQ(wr.atlasTex, 0u);
    EXPECT_EQ(wr.normalAtlasTex, 0u);
    EXPECT_EQ(wr.specAtlasTex, 0u);
    EXPECT_NE(wr.blockProgram, 0u);
    // A frame still renders.
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f);
    wr.drawSkyObjects(glm::mat4(1.0f), proj, w.sky);
    wr.render(w, proj, glm::mat4(1.0f), glm::vec3(0, 80, 0), w.sky, nullptr);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

TEST_F(WorldGL, MissingMaterialAtlasesGetFlatTexels) {
    ScratchDir d;
    d.linkPaintedAtlas("block_atlas.png");
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    ASSERT_NE(wr.atlasTex, 0u);
    ASSERT_NE(wr.normalAtlasTex, 0u);
    EXPECT_EQ(levelParam(wr.normalAtlasTex, 0, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(texel(wr.normalAtlasTex), (std::array<uint8_t, 4>{128, 128, 255, 255}));
    EXPECT_EQ(texel(wr.specAtlasTex), (std::array<uint8_t, 4>{80, 80, 80, 255}));
    EXPECT_EQ(texParam(wr.normalAtlasTex, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(texParam(wr.specAtlasTex, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

TEST_F(WorldGL, ProgramThatFailsSaysWhichAndIsNotUsed) {
    const char* vs = "#version 330 core\nlayout(location = 0) in vec3 aPos;\nvoid main() { gl_Position = vec4(aPos, 1.0) }\n";
    const char* fs = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    ::testing::internal::CaptureStderr();
    const uint32_t p = linkProgram(vs, fs, "lantern");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(p, 0u);
    EXPECT_NE(err.find("lantern program failed to build"), std::string::npos) << err;
    EXPECT_GT(err.size(), std::string("lantern program failed to build:\n").size() + 10) << "the driver's log";
    gl.takeErrors();  // the failed compile is what this test is about
}

namespace {

// Test atlas: the tile of (kind, face) is one flat colour that encodes kind * 3 + face.
constexpr int LEVEL = 18, BASE = 16;
std::array<uint8_t, 3> codeColour(int kind, int face) {
    const int code = kind * 3 + face;
    return {static_cast<uint8_t>(BASE + (code % 12) * LEVEL), static_cast<uint8_t>(BASE + ((code / 12) % 12) * LEVEL),
            static_cast<uint8_t>(BASE + (code / 144) * LEVEL)};
}
int decodeCode(const float rgb[3]) {
    int digits[3];
    for (int i = 0; i < 3; ++i) digits[i] = static_cast<int>(std::lround((rgb[i] - BASE) / LEVEL));
    return digits[0] + 12 * digits[1] + 144 * digits[2];
}

std::vector<uint8_t> codedAtlas(int seeThroughKind, int barelyDrawnKind) {
    std::vector<uint8_t> img(48 * 6352 * 4);
    for (int kind = 0; kind < 397; ++kind)
        for (int face = 0; face < 3; ++face) {
            const auto c = codeColour(kind, face);
            const uint8_t alpha = kind == seeThroughKind ? 23 : (kind == barelyDrawnKind ? 26 : 255);  // 0.09, 0.10
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    uint8_t* p = &img[((kind * 16 + y) * 48 + face * 16 + x) * 4];
                    p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = alpha;
                }
        }
    return img;
}

struct SavedSettings {
    int rd = g_renderDist;
    bool fog = g_fogEnabled, lod = g_lodEnabled, shadows = g_shadowsEnabled, frustum = g_frustumEnabled;
    bool grass = g_grassEnabled;
    ~SavedSettings() {
        g_renderDist = rd, g_fogEnabled = fog, g_lodEnabled = lod, g_shadowsEnabled = shadows, g_frustumEnabled = frustum;
        g_grassEnabled = grass;
        g_seasonSource = springSeason;
    }
};

// Draws one frame of `w` into the default framebuffer on a magenta background.
void drawOnMagenta(World& w, WorldRenderer& wr, const glm::mat4& proj, const glm::mat4& view, const glm::vec3& eye,
                   const SkyState& sky) {
    glViewport(0, 0, W, H);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    wr.render(w, proj, view, eye, sky, nullptr);
}

}  // namespace

// With plain white light from straight above and no fog, every visible face's
// centre shows exactly its tile (times the season tint; bottoms darker).
TEST_F(WorldGL, EachVisibleFaceShowsItsOwnTile) {
    ScratchDir d;
    const BlockType SEE_THROUGH = B_GOLD_BLOCK, BARELY = B_IRON_BLOCK;
    const std::vector<uint8_t> atlas = codedAtlas(SEE_THROUGH, BARELY);
    ASSERT_TRUE(writePngWhole("assets/Textures/block_atlas.png", 48, 6352, atlas.data()));
    SavedSettings saved;
    g_renderDist = 8, g_fogEnabled = false, g_lodEnabled = false, g_shadowsEnabled = false, g_frustumEnabled = false;
    g_grassEnabled = false;  // no clumps over the sand tops
    g_seasonSource = [] { return 0; };

    World w(WorldThreads::None);
    WorldRenderer wr;
    w.config.waterLevel = 200;  // every face below the water line: no corner shading
    wr.initGL(w);
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
    // A floor of kinds, a few steps, blocks against the sky, one block overhead.
    const BlockType kinds[] = {B_STONE, B_DIRT, B_SAND, B_BRICKS, B_COBBLESTONE, B_OAK_PLANKS, B_SNOW, B_OBSIDIAN};
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) poke(w, x, 60, z, kinds[(x / 2 + z / 2) % 8]);
    poke(w, 6, 61, 8, B_WOOL_RED);
    poke(w, 8, 61, 9, B_MARBLE_WHITE);
    poke(w, 8, 62, 9, B_TERRACOTTA);
    poke(w, 10, 61, 7, B_BOOKSHELF);
    poke(w, 4, 65, 12, SEE_THROUGH);
    poke(w, 10, 65, 12, BARELY);
    poke(w, 7, 68, 7, B_WOOL_BLUE);  // seen from below
    poke(w, 8, 61, -4, B_WATER);     // behind the camera: drawn, never in the picture
    poke(w, 9, 61, -4, B_LAVA);
    for (auto& kv : w.chunks) {
        Chunk* c = kv.second;
        ASSERT_TRUE(c->tryClaim());
        w.buildMesh(*c);
        c->release();
        uploadFullMesh(w, *c);
    }

    const glm::vec3 eye(8.0f, 66.5f, -1.0f);
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(8.0f, 61.0f, 9.0f), glm::vec3(0, 1, 0));
    SkyState sky = w.sky;
    sky.sunDir = {0, 1, 0}, sky.sunColor = {1, 1, 1}, sky.ambient = 1.0f, sky.fogColor = {0, 0, 0};

    drawOnMagenta(w, wr, proj, view, eye, sky);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    EXPECT_EQ(wr.visibleWater.size(), 1u);
    EXPECT_EQ(wr.visibleLava.size(), 1u);

    const glm::vec3 tint = seasonTint(0);
    auto pixelAt = [&](const glm::vec3& p, glm::ivec2& px) {
        const glm::vec4 c = proj * view * glm::vec4(p, 1.0f);
        if (c.w <= 0.0f) return false;
        px = {static_cast<int>((c.x / c.w * 0.5f + 0.5f) * W), static_cast<int>((c.y / c.w * 0.5f + 0.5f) * H)};
        return px.x >= 2 && px.y >= 2 && px.x < W - 2 && px.y < H - 2;
    };
    const glm::ivec3 normals[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    int checked = 0, tops = 0, sides = 0, bottoms = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 55; y < 70; ++y)
            for (int z = 0; z < 16; ++z) {
                const BlockType k = w.getBlock(x, y, z);
                if (k == B_AIR || k == SEE_THROUGH) continue;
                for (const glm::ivec3& n : normals) {
                    const glm::vec3 centre = glm::vec3(x, y, z) + 0.5f + 0.5f * glm::vec3(n);
                    const glm::vec3 to = centre - eye;
                    if (glm::dot(glm::vec3(n), to) >= 0.0f) continue;  // faces away
                    const RaycastHit hit = w.raycast(eye, glm::normalize(to), glm::length(to) + 0.01f);
                    if (!hit.hit || hit.block != glm::ivec3(x, y, z) || hit.normal != n) continue;  // hidden
                    // Only faces big enough on screen that the centre pixel is inside them.
                    glm::ivec2 px, a, b;
                    const glm::vec3 u = n.y != 0 ? glm::vec3(0.35f, 0, 0) : glm::vec3(0, 0.35f, 0);
                    const glm::vec3 v = glm::cross(glm::vec3(n), u);
                    if (!pixelAt(centre, px) || !pixelAt(centre + u + v, a) || !pixelAt(centre - u - v, b)) continue;
                    if (std::abs(a.x - b.x) + std::abs(a.y - b.y) < 8) continue;
                    const int face = n.y > 0 ? 0 : (n.y < 0 ? 2 : 1);
                    uint8_t rgba[4];
                    glReadPixels(px.x, px.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
                    const float light = face == 2 ? 0.78f * 0.45f : 1.0f;
                    const float rgb[3] = {rgba[0] / (tint.r * light), rgba[1] / (tint.g * light), rgba[2] / (tint.b * light)};
                    EXPECT_EQ(decodeCode(rgb), k * 3 + face)
                        << "block " << k << " face " << face << " at " << x << "," << y << "," << z << " pixel "
                        << int(rgba[0]) << "," << int(rgba[1]) << "," << int(rgba[2]);
                    ++checked;
                    (face == 0 ? tops : face == 1 ? sides : bottoms)++;
                }
            }
    EXPECT_GE(tops, 20);
    EXPECT_GE(sides, 4);
    EXPECT_GE(bottoms, 1);
    EXPECT_GE(checked, 30);

    // Texel alpha 0.09 is cut away (the clear colour shows); 0.10 is drawn, opaque.
    glm::ivec2 px;
    uint8_t rgba[4];
    ASSERT_TRUE(pixelAt(glm::vec3(4.5f, 65.5f, 12.0f), px));
    glReadPixels(px.x, px.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ((std::array<int, 3>{rgba[0], rgba[1], rgba[2]}), (std::array<int, 3>{255, 0, 255}));
    ASSERT_TRUE(pixelAt(glm::vec3(10.5f, 65.5f, 12.0f), px));
    glReadPixels(px.x, px.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const float rgb[3] = {rgba[0] / tint.r, rgba[1] / tint.g, rgba[2] / tint.b};
    EXPECT_EQ(decodeCode(rgb), BARELY * 3 + 1);

    // Leaving state as the next passes expect.
    GLint prog = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &prog);
    EXPECT_EQ(static_cast<GLuint>(prog), wr.blockProgram);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    wr.cleanupGL(w);
}

namespace {
struct AttribLayout {
    GLint enabled, size, stride, type, integer, buffer;
    uintptr_t offset;
};
AttribLayout attribOf(GLuint vao, GLuint index) {
    AttribLayout a{};
    glBindVertexArray(vao);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &a.integer);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
    void* p = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &p);
    a.offset = reinterpret_cast<uintptr_t>(p);
    glBindVertexArray(0);
    return a;
}
}  // namespace

// The real uploads: near and far lists both become a vertex array of one
// integer attribute, three words a vertex, drawn through the world's one
// index buffer (quad k as 4k + 0, 1, 2, 0, 2, 3); later uploads reuse the
// names, and an empty list leaves a zero-size buffer.
TEST_F(WorldGL, UploadsBuildThePackedLayoutOverTheSharedIndices) {
    ScratchDir d;
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    ASSERT_FALSE(windowless(w.glHooks.upload, &keepMeshCountOnly) || windowless(w.glHooks.uploadLod, &keepMeshCountOnly));
    for (bool far : {false, true}) {
        SCOPED_TRACE(far ? "far" : "chunk");
        ChunkMesh m;
        MeshWords list(static_cast<size_t>(2 * QUAD_WORDS), 5u);  // two quads
        (far ? w.glHooks.uploadLod : w.glHooks.upload)(m, list);
        ASSERT_NE(m.vao, 0u);
        ASSERT_NE(m.vbo, 0u);
        EXPECT_EQ(m.count, 12);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(bufferSize(m.vbo), 2 * QUAD_WORDS * 4);
        for (GLuint i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const AttribLayout a = attribOf(m.vao, i);
            EXPECT_EQ(a.enabled, i == 0 ? GL_TRUE : GL_FALSE);
            if (i != 0) continue;
            EXPECT_EQ(a.size, CHUNK_VERTEX_WORDS);
            EXPECT_EQ(a.stride, CHUNK_VERTEX_WORDS * 4);
            EXPECT_EQ(a.type, GL_UNSIGNED_INT);
            EXPECT_EQ(a.integer, GL_TRUE);
            EXPECT_EQ(static_cast<GLuint>(a.buffer), m.vbo);
            EXPECT_EQ(a.offset, 0u);
        }
        // The vertex array draws through the shared indices, which cover its quads.
        glBindVertexArray(m.vao);
        GLint elements = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
        glBindVertexArray(0);
        ASSERT_NE(wr.quadIndices.name, 0u);
        EXPECT_EQ(static_cast<GLuint>(elements), wr.quadIndices.name);
        EXPECT_GE(wr.quadIndices.quads, 2u);
        uint32_t idx[12] = {};
        glBindBuffer(GL_COPY_READ_BUFFER, wr.quadIndices.name);
        glGetBufferSubData(GL_COPY_READ_BUFFER, 0, sizeof idx, idx);
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        const uint32_t want[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
        for (int i = 0; i < 12; ++i) EXPECT_EQ(idx[i], want[i]) << i;
        // Uploaded again, then empty: the same names, a zero-size buffer, no vertices.
        const GLuint vao = m.vao, vbo = m.vbo;
        list.assign(static_cast<size_t>(QUAD_WORDS), 1u);
        (far ? w.glHooks.uploadLod : w.glHooks.upload)(m, list);
        EXPECT_EQ(m.count, 6);
        list.clear();
        (far ? w.glHooks.uploadLod : w.glHooks.upload)(m, list);
        EXPECT_EQ(m.vao, vao);
        EXPECT_EQ(m.vbo, vbo);
        EXPECT_EQ(m.count, 0);
        EXPECT_EQ(bufferSize(m.vbo), 0);
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
    }
    // A larger mesh grows the indices under the same name.
    const GLuint name = wr.quadIndices.name;
    ChunkMesh big;
    MeshWords list(static_cast<size_t>(5000 * QUAD_WORDS), 0u);
    w.glHooks.upload(big, list);
    EXPECT_EQ(wr.quadIndices.name, name);
    EXPECT_GE(wr.quadIndices.quads, 5000u);
    EXPECT_EQ(bufferSize(name), static_cast<GLint>(wr.quadIndices.quads * 6 * 4));
    glDeleteVertexArrays(1, &big.vao);
    glDeleteBuffers(1, &big.vbo);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// The vertex stage's decoder against the game's: every field of a table of
// packed vertices (all tile rows and columns, merged repeats, fluid heights in
// 96ths, shades, far quads, origins on both sides of zero), captured by
// transform feedback, equals decodeChunkVertex bit for bit, so a chunk draws
// the very floats its unpacked vertices held.
TEST_F(WorldGL, VertexStageDecodesChunkVerticesAsTheGameDoes) {
    const std::string vs = std::string("#version 330 core\n") + GLSL_CHUNK_VERTEX_INPUTS + R"(
out vec3 oPos;
out vec2 oUV;
out float oShade;
out float oNormal;
out vec4 oTile;
void main() {
    decodeChunkVertex();
    oPos = aPos;
    oUV = aUV;
    oShade = aShade;
    oNormal = aNormalID;
    oTile = aTileBounds;
    gl_Position = vec4(0.0);
}
)";
    const GLuint shader = compilePI(GL_VERTEX_SHADER, vs.c_str());
    const GLuint prog = glCreateProgram();
    glAttachShader(prog, shader);
    const char* outs[] = {"oPos", "oUV", "oShade", "oNormal", "oTile"};
    glTransformFeedbackVaryings(prog, 5, outs, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(prog);
    glDeleteShader(shader);
    std::string log;
    ASSERT_TRUE(programLinked(prog, log, 2048)) << log;

    struct Origin {
        int x, z;
    };
    const Origin origins[] = {{0, 0}, {-16, 32}, {123456, -98768}};
    std::vector<uint32_t> words;
    const float shades[] = {1.0f, 0.33f * 0.58f, 0.45f * 0.8f, 1.35f, 0.62f * (1.0f - 0.18f / 3.0f)};
    int n = 0;
    for (int row = 0; row <= MAX_TILE_ROW; row += row < 600 ? 1 : 37)
        for (int col = 0; col < 3; ++col, ++n) {
            QuadCorner c[4];
            const float y = static_cast<float>(n % 256) +
                            (n % 5 == 0 ? static_cast<float>(n % 96) / static_cast<float>(Y_FRACTION_STEPS) : 0.0f);
            for (int i = 0; i < 4; ++i)
                c[i] = {static_cast<float>((n + i) % 17), i == 2 ? y : static_cast<float>(i), static_cast<float>((n * 7 + i) % 17),
                        shades[(n + i) % 5]};
            const QuadSurface surface{tileCellOf(row, col), n % 3 == 0 ? 0 : 1 + n % 16, n % 4 == 0 ? 0 : 1 + n % 256,
                                      n % 7 == 0 ? 1.0f : 0.75f, n % 7, n % 11 == 0};
            words.resize(words.size() + QUAD_WORDS);
            writeQuad(words.data() + words.size() - QUAD_WORDS, c, surface);
        }
    const GLsizei vertices = static_cast<GLsizei>(words.size() / CHUNK_VERTEX_WORDS);
    GLuint vao = 0, vbo = 0, tfo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &tfo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(words.size() * 4), words.data(), GL_STATIC_DRAW);
    glVertexAttribIPointer(0, CHUNK_VERTEX_WORDS, GL_UNSIGNED_INT, CHUNK_VERTEX_WORDS * 4, nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, tfo);
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(vertices) * 11 * 4, nullptr, GL_STATIC_READ);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, tfo);
    glUseProgram(prog);
    glEnable(GL_RASTERIZER_DISCARD);
    std::vector<float> got(static_cast<size_t>(vertices) * 11);
    for (const Origin& o : origins) {
        SCOPED_TRACE(::testing::Message() << "origin " << o.x << ", " << o.z);
        glUniform2i(glGetUniformLocation(prog, "uChunkOrigin"), o.x, o.z);
        glBeginTransformFeedback(GL_POINTS);
        glDrawArrays(GL_POINTS, 0, vertices);
        glEndTransformFeedback();
        glGetBufferSubData(GL_TRANSFORM_FEEDBACK_BUFFER, 0, static_cast<GLsizeiptr>(got.size() * 4), got.data());
        int wrong = 0;
        for (GLsizei v = 0; v < vertices && wrong < 10; ++v) {
            const ChunkVertex d = decodeChunkVertex(&words[static_cast<size_t>(v) * CHUNK_VERTEX_WORDS], o.x, o.z);
            const float want[11] = {d.x, d.y, d.z, d.u, d.v, d.shade, d.normal, d.tile.u0, d.tile.v0, d.tile.u1, d.tile.v1};
            const float* g = &got[static_cast<size_t>(v) * 11];
            if (std::memcmp(want, g, sizeof want) != 0) {
                ++wrong;
                ADD_FAILURE() << "vertex " << v << ": y " << g[1] << " / " << want[1] << ", u " << g[3] << " / "
                              << want[3] << ", v " << g[4] << " / " << want[4] << ", tile v0 " << g[8] << " / "
                              << want[8];
            }
        }
    }
    glDisable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &tfo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(prog);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
}

namespace {
// The vertex stage chunk meshes had before their vertices were packed: eleven
// floats a vertex in world coordinates, six vertices a quad.
constexpr char FLOAT_LIST_VS[] = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in float aShade;
layout(location = 3) in float aNormalID;
layout(location = 4) in vec4 aTileBounds;
uniform mat4 uMVP;
uniform vec4 uClipPlane;
out vec3 vWorldPos;
out vec2 vUV;
out float vShade;
out float vNormalID;
out vec4 vTileBounds;
void main() {
    vWorldPos = aPos;
    vUV = aUV;
    vShade = aShade;
    vNormalID = aNormalID;
    vTileBounds = aTileBounds;
    gl_Position = uMVP * vec4(aPos, 1.0);
    gl_ClipDistance[0] = dot(vec4(aPos, 1.0), uClipPlane);
}
)";

// The vertices of a packed list as floats, six a quad: in the order the
// shared indices draw them, or in the order the triangles were meant (see
// decodeChunkTriangles).
std::vector<float> floatList(const MeshWords& words, int ox, int oz, bool drawnOrder) {
    std::vector<ChunkVertex> v;
    if (drawnOrder) {
        for (size_t q = 0; q + QUAD_WORDS <= words.size(); q += QUAD_WORDS)
            for (uint32_t i : QUAD_INDEX_PATTERN) v.push_back(decodeChunkVertex(&words[q + i * CHUNK_VERTEX_WORDS], ox, oz));
    } else {
        v = decodeChunkTriangles(words.data(), words.size(), ox, oz);
    }
    std::vector<float> out;
    for (const ChunkVertex& x : v) {
        const float f[11] = {x.x, x.y, x.z, x.u, x.v, x.shade, x.normal, x.tile.u0, x.tile.v0, x.tile.u1, x.tile.v1};
        out.insert(out.end(), f, f + 11);
    }
    return out;
}
}  // namespace

// A chunk of bumpy, corner-shaded ground with see-through blocks, drawn by
// the block program from its packed mesh and by the same fragment stage from
// the old float lists. Drawn in the same triangle order, the pictures are the
// same to the bit. In the order the old lists had (a quad split along 1-3 had
// its first triangle's corners one place round), the software rasteriser may
// round a few pixels differently: at most 1 in 2000, and only there.
TEST_F(WorldGL, PackedChunkDrawsAsItsFloatList) {
    World w(WorldThreads::None);
    WorldRenderer wr;
    const int cx = 1, cz = -1, ox = cx * CHUNK_W, oz = cz * CHUNK_W;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) addChunk(w, cx + dx, cz + dz);
    for (int x = ox - 1; x <= ox + 16; ++x)
        for (int z = oz - 1; z <= oz + 16; ++z) {
            const uint32_t h = (static_cast<uint32_t>(x * 73856093) ^ static_cast<uint32_t>(z * 19349663)) % 5u;
            const int top = 60 + static_cast<int>(h);
            for (int y = 55; y <= top; ++y) poke(w, x, y, z, y == top ? B_GRASS : (y > top - 3 ? B_DIRT : B_STONE));
            if ((x + 2 * z) % 7 == 0) poke(w, x, top + 1, z, B_LEAVES);
            if ((3 * x + z) % 11 == 0) poke(w, x, top + 1, z, B_GLASS);
        }
    Chunk* c = w.chunks.at({cx, cz});
    ASSERT_TRUE(c->tryClaim());
    w.buildMesh(*c);
    c->release();
    MeshWords lists[2];
    {
        std::lock_guard<std::mutex> lk(c->meshMutex);
        lists[0] = c->opaqueVerts;
        lists[1] = c->transparentVerts;
    }
    ASSERT_GT(lists[0].size(), 100u * QUAD_WORDS);
    int split = 0;
    for (size_t q = 0; q < lists[0].size(); q += QUAD_WORDS) split += (lists[0][q] >> 16) & 1u;
    ASSERT_GT(split, 10) << "the ground has quads split along either diagonal";

    const GLuint packed = linkProgram(BLOCK_VS, BLOCK_FS, "block"), floats = linkProgram(FLOAT_LIST_VS, BLOCK_FS, "float list");
    ASSERT_NE(packed, 0u);
    ASSERT_NE(floats, 0u);
    // A texture of hashed texels over the atlas's size: any uv that differs shows.
    std::vector<uint8_t> tex(static_cast<size_t>(ATLAS_W) * ATLAS_H * 4);
    for (size_t i = 0; i < tex.size(); ++i) tex[i] = static_cast<uint8_t>((i / 4 * 2654435761u >> (8 * (i % 4))) | (i % 4 == 3 ? 255 : 0));
    GLuint atlas = 0;
    glGenTextures(1, &atlas);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ATLAS_W, ATLAS_H, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const glm::vec3 eye(ox + 8.0f, 74.0f, oz - 7.0f);
    const glm::mat4 mvp = glm::perspective(glm::radians(70.0f), float(W) / float(H), 0.1f, 200.0f) *
                          glm::lookAt(eye, glm::vec3(ox + 8.0f, 60.0f, oz + 9.0f), glm::vec3(0, 1, 0));
    auto setUniforms = [&](GLuint p) {
        glUseProgram(p);
        auto loc = [&](const char* n) { return glGetUniformLocation(p, n); };
        glUniformMatrix4fv(loc("uMVP"), 1, GL_FALSE, &mvp[0][0]);
        glUniform4f(loc("uClipPlane"), 0.0f, 1.0f, 0.0f, 99999.0f);
        glUniform1i(loc("uTex"), 0);
        glUniform3f(loc("uSunDir"), 0.3f, 0.8f, 0.4f);
        glUniform3f(loc("uSunColor"), 1.0f, 0.95f, 0.9f);
        glUniform1f(loc("uAmbient"), 0.35f);
        glUniform4f(loc("uWaterTint"), 1.0f, 1.0f, 1.0f, 1.0f);
        glUniform3f(loc("uSeasonTint"), 1.0f, 1.0f, 1.0f);
        glUniform1f(loc("uWaterY"), -1000.0f);
        glUniform3f(loc("uCamPos"), eye.x, eye.y, eye.z);
        glUniform1i(loc("uShadowMap"), 5);
        for (const char* zero : {"uShadowIntensity", "uNormalStrength", "uSpecStrength", "uParallaxScale"}) glUniform1f(loc(zero), 0.0f);
        for (const char* zero : {"uFogEnabled", "uParallax", "uPLCount", "uVulkanMode"}) glUniform1i(loc(zero), 0);
    };
    auto picture = [&]() {
        std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    auto begin = [&]() {
        glViewport(0, 0, W, H);
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    };

    // Packed, through the shared indices.
    begin();
    setUniforms(packed);
    QuadIndexBuffer ib;
    ChunkMesh meshes[2];
    for (int i = 0; i < 2; ++i) {
        MeshWords copy = lists[i];
        uploadMeshToVAO(meshes[i].vao, meshes[i].vbo, copy, meshes[i].count, ib);
        drawChunkMesh(meshes[i], c->pos, glGetUniformLocation(packed, "uChunkOrigin"));
    }
    const std::vector<uint8_t> fromPacked = picture();

    // The float lists, six vertices a quad.
    auto drawFloats = [&](bool drawnOrder) {
        begin();
        setUniforms(floats);
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const int sizes[5] = {3, 2, 1, 1, 4}, offsets[5] = {0, 3, 5, 6, 7};
        for (GLuint a = 0; a < 5; ++a) {
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 44, reinterpret_cast<const void*>(uintptr_t(offsets[a] * 4)));
            glEnableVertexAttribArray(a);
        }
        for (const MeshWords& l : lists) {
            const std::vector<float> f = floatList(l, ox, oz, drawnOrder);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.size() * 4), f.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(f.size() / 11));
        }
        glBindVertexArray(0);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        return picture();
    };
    const std::vector<uint8_t> sameOrder = drawFloats(true), oldOrder = drawFloats(false);

    int drawn = 0;
    for (size_t i = 0; i < fromPacked.size(); i += 4) drawn += fromPacked[i] != 26 || fromPacked[i + 1] != 51;
    EXPECT_GT(drawn, W * H / 5) << "the chunk fills much of the view";
    EXPECT_TRUE(fromPacked == sameOrder) << "the same triangles in the same order draw the same picture";
    int differ = 0;
    for (size_t i = 0; i < fromPacked.size(); i += 4)
        differ += std::memcmp(&fromPacked[i], &oldOrder[i], 4) != 0;
    EXPECT_LE(differ, W * H / 2000) << differ << " pixels differ from the old triangle order";
    std::printf("pixels that differ from the old triangle order: %d of %d\n", differ, W * H);

    for (ChunkMesh& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
    }
    releaseQuadIndexBuffer(ib);
    glDeleteTextures(1, &atlas);
    glDeleteProgram(packed);
    glDeleteProgram(floats);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
}

// Names of chunks that left the world are deleted by the next frame.
TEST_F(WorldGL, UnloadedChunkNamesAreGoneAfterTheNextFrame) {
    ScratchDir d;
    SavedSettings saved;
    g_renderDist = 2, g_lodEnabled = false;
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    addChunk(w, 40, 40);
    poke(w, 640, 60, 640, B_STONE);
    Chunk* c = w.chunks.at({40, 40});
    ASSERT_TRUE(c->tryClaim());
    w.buildMesh(*c);
    c->release();
    uploadFullMesh(w, *c);
    const GLuint vao = c->opaqueMesh.vao, vbo = c->opaqueMesh.vbo;
    ASSERT_TRUE(glIsVertexArray(vao));
    w.update({8, 80, 8}, 0.0f);  // far away: unloaded
    ASSERT_EQ(w.glDeleteQueue.size(), 1u);
    EXPECT_TRUE(glIsVertexArray(vao));  // not yet
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f);
    wr.render(w, proj, glm::mat4(1.0f), glm::vec3(8, 80, 8), w.sky, nullptr);
    EXPECT_TRUE(w.glDeleteQueue.empty());
    EXPECT_FALSE(glIsVertexArray(vao));
    EXPECT_FALSE(glIsBuffer(vbo));
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

namespace {
std::array<int, 3> readPixel(int x, int y) {
    uint8_t p[4];
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}
void meshNow(World& w, Chunk* c, bool far) {
    ASSERT_TRUE(c->tryClaim());
    if (far) w.buildMeshLOD(*c);
    else w.buildMesh(*c);
    c->release();
    if (far) uploadLodMesh(w, *c);
    else uploadFullMesh(w, *c);
}
}  // namespace

// With fog on (the default) a far-distance chunk stays visible out to its
// range, even at the LOW preset's render distance.
TEST_F(WorldGL, FarMeshesStayVisibleWithFogOn) {
    ScratchDir d;
    d.linkPaintedAtlas("block_atlas.png");
    SavedSettings saved;
    g_renderDist = 4, g_fogEnabled = true, g_lodEnabled = true, g_shadowsEnabled = false, g_frustumEnabled = false;
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    Chunk* far = addChunk(w, 7, 0);  // 7 chunks out: beyond the render distance of 4
    for (int x = 112; x < 128; ++x)
        for (int z = 0; z < 16; ++z) poke(w, x, 60, z, B_STONE);
    meshNow(w, far, true);
    ASSERT_GT(far->lodMesh.count, 0);

    const glm::vec3 eye(8.0f, 66.0f, 8.0f), target(118.0f, 61.0f, 8.0f);
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
    SkyState sky = w.sky;
    sky.sunDir = {0, 1, 0}, sky.sunColor = {1, 1, 1}, sky.ambient = 0.8f;
    drawOnMagenta(w, wr, proj, view, eye, sky);
    EXPECT_EQ(wr.visibleLod.size(), 1u);
    const auto p = readPixel(W / 2, H / 2);  // the floor, 110 blocks away
    EXPECT_GT(p[1], 40) << p[0] << "," << p[1] << "," << p[2];
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// A far-distance top merged over many blocks shows its own kind's tile
// everywhere, never the neighbouring tiles of the atlas.
TEST_F(WorldGL, FarTopShowsOnlyItsOwnTile) {
    ScratchDir d;
    const std::vector<uint8_t> atlas = codedAtlas(-1, -1);
    ASSERT_TRUE(writePngWhole("assets/Textures/block_atlas.png", 48, 6352, atlas.data()));
    SavedSettings saved;
    g_renderDist = 1, g_fogEnabled = false, g_lodEnabled = true, g_shadowsEnabled = false, g_frustumEnabled = false;
    g_grassEnabled = false;
    g_seasonSource = [] { return 0; };
    World w(WorldThreads::None);
    WorldRenderer wr;
    w.config.waterLevel = 200;
    wr.initGL(w);
    Chunk* far = addChunk(w, 3, 0);  // beyond the render distance: drawn from its far mesh
    for (int x = 48; x < 64; ++x)
        for (int z = 0; z < 16; ++z) poke(w, x, 60, z, B_GRASS);
    meshNow(w, far, true);
    const glm::vec3 eye(56.0f, 80.0f, 8.0f);
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(56.0f, 60.0f, 8.0f), glm::vec3(0, 0, 1));
    SkyState sky = w.sky;
    sky.sunDir = {0, 1, 0}, sky.sunColor = {1, 1, 1}, sky.ambient = 1.0f, sky.fogColor = {0, 0, 0};
    drawOnMagenta(w, wr, proj, view, eye, sky);
    ASSERT_EQ(wr.visibleLod.size(), 1u);
    const glm::vec3 tint = seasonTint(0);
    int checked = 0;
    for (float x = 48.5f; x < 64.0f; x += 1.0f)
        for (float z = 0.5f; z < 16.0f; z += 1.0f) {
            const glm::vec4 c = proj * view * glm::vec4(x, 61.0f, z, 1.0f);
            const int px = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * W), py = static_cast<int>((c.y / c.w * 0.5f + 0.5f) * H);
            const auto p = readPixel(px, py);
            const float rgb[3] = {p[0] / tint.r, p[1] / tint.g, p[2] / tint.b};
            EXPECT_EQ(decodeCode(rgb), B_GRASS * 3) << "block " << x << "," << z << " pixel " << p[0] << "," << p[1] << "," << p[2];
            ++checked;
        }
    EXPECT_EQ(checked, 256);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// Lava is lit from the side the sun is on.
TEST_F(WorldGL, LavaIsLitByTheSunAbove) {
    ScratchDir d;
    d.linkPaintedAtlas("block_atlas.png");
    SavedSettings saved;
    g_renderDist = 4, g_fogEnabled = false, g_lodEnabled = false;
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
    for (int x = 4; x < 13; ++x)
        for (int z = 4; z < 13; ++z) {
            poke(w, x, 59, z, B_STONE);
            const bool pool = x > 4 && x < 12 && z > 4 && z < 12;
            poke(w, x, 60, z, pool ? B_LAVA : B_STONE);
            if (pool) w.chunks.at({0, 0})->setLava(cellIndex(x, 60, z), 7);
        }
    meshNow(w, w.chunks.at({0, 0}), false);
    ASSERT_GT(w.chunks.at({0, 0})->lavaMesh.count, 0);

    const glm::vec3 eye(8.5f, 75.0f, 8.5f);
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(8.5f, 60.0f, 8.5f), glm::vec3(0, 0, 1));
    SkyState sky = w.sky;
    sky.sunColor = {1, 1, 1}, sky.ambient = 0.2f;
    auto brightness = [&](glm::vec3 sun) {
        sky.sunDir = sun;
        drawOnMagenta(w, wr, proj, view, eye, sky);
        const auto p = readPixel(W / 2, H / 2);
        EXPECT_NE(p, (std::array<int, 3>{255, 0, 255}));
        return p[0] + p[1] + p[2];
    };
    const int day = brightness({0.0f, 1.0f, 0.0f}), night = brightness({0.0f, -1.0f, 0.0f});
    EXPECT_GT(day, 2 * night) << day << " vs " << night;
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// The block program's options change what they should and nothing else.
TEST_F(WorldGL, LightingOptionsOnAStoneFloor) {
    ScratchDir d;
    d.linkPaintedAtlas("block_atlas.png");  // no material atlases: their flat texels
    SavedSettings saved;
    const bool normalMap = g_normalMap, vulkan = g_vulkanShaders;
    g_renderDist = 4, g_fogEnabled = false, g_lodEnabled = false, g_shadowsEnabled = false;
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    for (int cx = -1; cx <= 1; ++cx)
        for (int cz = -1; cz <= 1; ++cz) addChunk(w, cx, cz);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) poke(w, x, 60, z, B_SMOOTH_STONE);
    meshNow(w, w.chunks.at({0, 0}), false);

    const glm::vec3 eye(8.0f, 70.0f, 8.0f);
    const glm::mat4 proj = glm::perspective(glm::radians(60.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(8.0f, 61.0f, 8.0f), glm::vec3(0, 0, 1));
    SkyState sky = w.sky;
    sky.sunDir = glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f)), sky.sunColor = {1, 1, 1}, sky.ambient = 0.3f;
    auto centre = [&] {
        drawOnMagenta(w, wr, proj, view, eye, sky);
        const auto p = readPixel(W / 2, H / 2);
        return p[0] + p[1] + p[2];
    };
    const int base = centre();
    EXPECT_GT(base, 150);

    // Normal mapping with the flat normal texel gives the face normal back.
    g_normalMap = true;
    EXPECT_NEAR(centre(), base, 3);
    g_normalMap = false;

    // A light 2 blocks above the floor brightens it; one 7 blocks away adds nothing.
    wr.lightPositions = {glm::vec3(7.0f, 62.0f, 7.0f)};
    wr.lightColors = {glm::vec3(1.0f, 0.8f, 0.4f)};
    EXPECT_GT(centre(), base + 30);
    wr.lightPositions = {glm::vec3(7.0f, 67.0f, 7.0f)};
    EXPECT_NEAR(centre(), base, 1);
    wr.lightPositions.clear(), wr.lightColors.clear();

    // Night: moonlight is dimmer than the sun.
    const SkyState day = sky;
    sky.sunDir = -sky.sunDir;
    EXPECT_LT(centre(), base);
    sky = day;

    // The physically based path draws too, differently.
    g_vulkanShaders = true;
    const int pbr = centre();
    EXPECT_GT(pbr, 30);
    EXPECT_NE(pbr, base);
    g_vulkanShaders = vulkan, g_normalMap = normalMap;
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

// The sky: its colour overhead, clouds only when switched on, stars at night,
// and the volley's arcs only while the spell shows them.
TEST_F(WorldGL, SkyOverheadCloudsStarsAndVolley) {
    ScratchDir d;
    SavedSettings saved;
    const bool clouds = g_cloudsEnabled;
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 up = glm::lookAt(glm::vec3(0, 80, 0), glm::vec3(0, 81, 0), glm::vec3(0, 0, 1));
    const glm::mat4 level = glm::lookAt(glm::vec3(0, 80, 0), glm::vec3(1, 80.2f, 0.3f), glm::vec3(0, 1, 0));
    auto frame = [&](const glm::mat4& view, const SkyState& sky) {
        glViewport(0, 0, W, H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        wr.drawSkyObjects(view, proj, sky);
        std::vector<uint8_t> px(W * H * 4);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const SkyState morning = skyAtTime(0.2f);
    g_cloudsEnabled = false;
    std::vector<uint8_t> px = frame(up, morning);
    const uint8_t* c = &px[(H / 2 * W + W / 2) * 4];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], morning.fogColor[i] * 255.0f, 1.5f) << i;
    // Clouds only lighten the sky, and only while switched on.
    const std::vector<uint8_t> clear = frame(level, morning);
    g_cloudsEnabled = true;
    px = frame(level, morning);
    int lighter = 0, darker = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        lighter += px[i] > clear[i] + 4;
        darker += px[i] + 1 < clear[i];
    }
    EXPECT_GT(lighter, W * H / 50);
    EXPECT_EQ(darker, 0);

    // Stars at midnight: small bright dots on a dark sky.
    px = frame(up, skyAtTime(0.875f));
    int bright = 0;
    for (size_t i = 0; i < px.size(); i += 4) bright += px[i] > 150 && px[i + 1] > 150 && px[i + 2] > 150;
    EXPECT_GT(bright, 10);
    EXPECT_LT(bright, W * H / 50);

    // The volley's seven arcs change the sky only while they are shown.
    g_cloudsEnabled = false;
    const std::vector<uint8_t> plain = frame(level, morning);
    g_rainbowVolleyProgress = 1.0f, g_rainbowVolleyFade = 1.0f;
    const std::vector<uint8_t> volley = frame(level, morning);
    g_rainbowVolleyProgress = 0.0f, g_rainbowVolleyFade = 0.0f;
    EXPECT_EQ(frame(level, morning), plain);
    int changed = 0;
    for (size_t i = 0; i < plain.size(); i += 4) changed += std::abs(plain[i] - volley[i]) + std::abs(plain[i + 1] - volley[i + 1]) > 30;
    EXPECT_GT(changed, 500);

    // Leaves the state the world pass expects.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    g_cloudsEnabled = clouds;
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    wr.cleanupGL(w);
}

namespace {

// The GL state a terrain draw leaves bound: program, vertex array, blending,
// depth writes, active unit and the textures of units 0 to 3.
std::vector<GLint> terrainState() {
    std::vector<GLint> s;
    GLint v = 0;
    for (GLenum q : {GL_CURRENT_PROGRAM, GL_VERTEX_ARRAY_BINDING, GL_DEPTH_WRITEMASK, GL_ACTIVE_TEXTURE}) {
        glGetIntegerv(q, &v);
        s.push_back(v);
    }
    s.push_back(glIsEnabled(GL_BLEND));
    const GLenum targets[4] = {GL_TEXTURE_BINDING_2D, GL_TEXTURE_BINDING_2D_ARRAY, GL_TEXTURE_BINDING_2D,
                               GL_TEXTURE_BINDING_2D};
    for (int unit = 0; unit < 4; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glGetIntegerv(targets[unit], &v);
        s.push_back(v);
    }
    glActiveTexture(GL_TEXTURE0);
    return s;
}

}  // namespace

// The start-up priming of the terrain draws: one draw each under the block,
// water and lava states of a quad with no area, through a mesh uploaded as
// chunk meshes are. It paints nothing, even looking straight at the corner
// the quad sits on, raises no error, and leaves bound what a terrain draw
// leaves.
TEST_F(WorldGL, PrimedTerrainDrawsPaintNothingAndLeaveTheTerrainsState) {
    ScratchDir d;
    for (const char* n : {"block_atlas.png", "block_atlas_normal.png", "block_atlas_specular.png"}) d.linkPaintedAtlas(n);
    SavedSettings saved;
    g_fogEnabled = false, g_shadowsEnabled = false;
    World w(WorldThreads::None);
    WorldRenderer wr;
    wr.initGL(w);
    ASSERT_NE(wr.blockProgram, 0u);
    const glm::vec3 eye(-1.5f, 1.5f, -1.5f);
    const glm::mat4 proj = glm::perspective(glm::radians(80.0f), float(W) / H, 0.1f, 1200.0f);
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(0.0f), glm::vec3(0, 1, 0));
    SkyState sky = w.sky;
    sky.sunDir = {0, 1, 0}, sky.sunColor = {1, 1, 1}, sky.ambient = 1.0f;

    // The state a frame of the (empty) world leaves.
    drawOnMagenta(w, wr, proj, view, eye, sky);
    const std::vector<GLint> afterRender = terrainState();

    glViewport(0, 0, W, H);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    wr.primeTerrainDraws(w, proj, view, eye, sky);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint triangles = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
    glDeleteQueries(1, &query);
    EXPECT_EQ(gl.takeErrors(), std::vector<std::string>{});
    // The quad's two triangles under each of the three programs: block, water, lava.
    ASSERT_NE(wr.waterProgram, 0u);
    ASSERT_NE(wr.lavaProgram, 0u);
    EXPECT_EQ(triangles, 6u);
    EXPECT_EQ(terrainState(), afterRender);
    EXPECT_EQ(static_cast<GLuint>(afterRender[0]), wr.blockProgram);
    // The quad went through the shared index buffer, grown as for any mesh.
    EXPECT_GE(wr.quadIndices.quads, 1u);

    std::vector<uint8_t> px(W * H * 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    size_t painted = 0;
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i] != 255 || px[i + 1] != 0 || px[i + 2] != 255) ++painted;
    EXPECT_EQ(painted, 0u);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}
