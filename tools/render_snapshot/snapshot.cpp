/*
 * Generates a patch of terrain from a seed and draws it twice from one camera, under a day sky and
 * a night sky. Chunks are generated, meshed and uploaded on the calling thread before the first
 * draw; after that only w.sky changes between the pictures. Render distance and level of detail
 * are program-wide settings, so they are saved, overridden for the run and put back at the end.
 */
#include "render_snapshot/snapshot.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstring>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "common/gl_offscreen.h"
#include "common/png_write.h"
#include "core/graphics_settings.h"
#include "render/mesh_upload.h"
#include "render/world_renderer.h"
#include "world/sky.h"
#include "world/world.h"

namespace {

constexpr int W = 960, H = 540;
// Counts both ways from chunk 0, so 6 gives 13 x 13 = 169 chunks.
constexpr int RADIUS = 6;  // chunks around the camera

// glReadPixels delivers the bottom row first, so output row 0 is copied from raw row 539.
std::vector<uint8_t> readFrame() {
    std::vector<uint8_t> raw(static_cast<size_t>(W) * H * 4), flipped(raw.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    for (int y = 0; y < H; ++y) std::memcpy(&flipped[static_cast<size_t>(y) * W * 4], &raw[static_cast<size_t>(H - 1 - y) * W * 4], W * 4);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // a picture, not a cut-out
    return flipped;
}

// Reads w.sky for the clear colour and both passes, so the sky must be set before the call.
void drawFrame(World& w, WorldRenderer& wr, const glm::mat4& proj, const glm::mat4& view, const glm::vec3& eye) {
    glViewport(0, 0, W, H);
    glClearColor(w.sky.skyColor.r, w.sky.skyColor.g, w.sky.skyColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    wr.drawSkyObjects(view, proj, w.sky);
    wr.render(w, proj, view, eye, w.sky, nullptr);
    glFinish();
}

}  // namespace

bool renderTerrainSnapshots(const std::string& outDir, int seed, TerrainSnapshots& out, std::string& error) {
    bool ok = false;
    GLFWwindow* window = openOffscreenWindow(W, H, 4, "terrain snapshot", ok, error);
    if (!window) return false;

    // No return lies between here and the restore, so the settings come back on failure too.
    const int savedRd = g_renderDist;
    const bool savedLod = g_lodEnabled;
    if (ok) {
        g_renderDist = RADIUS;
        g_lodEnabled = false;
        World w(WorldThreads::None);
        w.config.seed = seed;
        WorldRenderer wr;
        wr.initGL(w);
            // Generate, then mesh every chunk again once all its neighbours exist.
        for (int cx = -RADIUS; cx <= RADIUS; ++cx)
            for (int cz = -RADIUS; cz <= RADIUS; ++cz) w.ensureChunkGenerated(cx, cz);
        for (auto& kv : w.chunks) {
            Chunk* c = kv.second;
            // The claim covers only the mesh building and is released before the upload.
            World::claimBlocking(c);
            w.buildMesh(*c);
            c->release();
            uploadFullMesh(w, *c);
        }
        int ground = 64;
        w.getSurfaceBlock(-24, -24, &ground);
        // With ground at 64 the eye is at y = 92, looking diagonally across the origin and about
        // 16 degrees down.
        const glm::vec3 eye(-24.0f, static_cast<float>(ground) + 28.0f, -24.0f);
        const glm::vec3 look = glm::normalize(glm::vec3(1.0f, -0.4f, 1.0f));
        const glm::mat4 proj = glm::perspective(glm::radians(80.0f), static_cast<float>(W) / H, 0.1f, 1200.0f);
        const glm::mat4 view = glm::lookAt(eye, eye + look, glm::vec3(0, 1, 0));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);

        w.sky = skyAtTime(0.375f);
        out.noonSky = {w.sky.skyColor.r, w.sky.skyColor.g, w.sky.skyColor.b};
        drawFrame(w, wr, proj, view, eye);
        // Read back now, because the next drawFrame clears the same framebuffer.
        out.noon = readFrame();
        w.sky = skyAtTime(0.875f);
        drawFrame(w, wr, proj, view, eye);
        out.midnight = readFrame();
        out.width = W, out.height = H;
        // Needs both the world and the GL context, so it runs before either goes away.
        wr.cleanupGL(w);

        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        // If the noon file fails, the midnight file is not attempted; both pictures are in out
        // regardless.
        ok = writePngWhole(outDir + "/noon.png", W, H, out.noon.data()) &&
             writePngWhole(outDir + "/midnight.png", W, H, out.midnight.data());
        if (!ok) error = "cannot write the pictures into " + outDir;
    }
    g_renderDist = savedRd;
    g_lodEnabled = savedLod;
    closeOffscreenWindow(window);
    return ok;
}
