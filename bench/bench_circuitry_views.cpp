// The circuitry views' costs on the main thread, drawn for real (Mesa under a
// display; without one each case reports why it did not run):
// - the drone's capture: the read-back of a 1280 x 720 frame, which is all
//   the main thread does for a captured frame (the flip and the file are the
//   writer thread's);
// - one placed-camera frame: sky, terrain and creatures of a generated world
//   seen from a Camera, with the view's frame and label.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/circuitry_views/drone_view.h"
#include "app/circuitry_views/placed_camera_view.h"
#include "circuitry/circuitry.h"
#include "core/game_globals.h"
#include "core/graphics_settings.h"
#include "npc/npc_manager.h"
#include "render/creatures/creature_renderer.h"
#include "kit/overlay.h"
#include "render/world_renderer.h"
#include "world/mesh_handover.h"
#include "world/world.h"

namespace {

constexpr int W = 1280, H = 720;

// A hidden window with a 4.3 core context, opened once for the whole run.
struct Context {
    GLFWwindow* window = nullptr;
    GLuint fbo = 0, color = 0, depth = 0;
    bool ok = false;
    Context() {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d || !glfwInit()) return;
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        window = glfwCreateWindow(64, 64, "bench", nullptr, nullptr);
        if (!window) return;
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK) return;
        while (glGetError() != GL_NO_ERROR) {
        }
        // The frame as the game's window would hold it.
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, W, H, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, W, H);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

Context& context() {
    static Context c;
    return c;
}

void BM_DroneCaptureReadback(benchmark::State& state) {
    if (!context().ok) return state.SkipWithError("no OpenGL 4.3 display");
    glBindFramebuffer(GL_FRAMEBUFFER, context().fbo);
    glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    for (auto _ : state) {
        std::vector<uint8_t> px = readFramebufferRGB(W, H);
        benchmark::DoNotOptimize(px.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * W * H * 3);
}
BENCHMARK(BM_DroneCaptureReadback)->Unit(benchmark::kMillisecond);

// A generated world of 9 x 9 chunks with its meshes uploaded, 60 creatures,
// and a Camera on a pole looking over it.
struct CameraScene {
    std::filesystem::path old = std::filesystem::current_path();
    World world{WorldThreads::None};
    WorldRenderer renderer;
    NPCManager npcs;
    CreatureRenderer creatures{npcs};
    Circuitry circuitry;
    CameraScene() {
        // The block atlas is read from the source tree's assets.
        std::filesystem::current_path(std::filesystem::path(__FILE__).parent_path().parent_path());
        g_renderDist = 6;
        renderer.initGL(world);
        for (int cx = -4; cx <= 4; ++cx)
            for (int cz = -4; cz <= 4; ++cz) world.ensureChunkGenerated(cx, cz);
        for (auto& kv : world.chunks) uploadFullMesh(world, *kv.second);
        npcs.clock = [] { return 0.0; };
        creatures.initGL();
        int top = 64;
        world.getSurfaceBlock(0, 0, &top);
        for (int i = 0; i < 60; ++i) {
            const float x = static_cast<float>(i % 10) * 2.0f - 10.0f, z = static_cast<float>(i / 10) * 2.0f + 4.0f;
            int y = top;
            world.getSurfaceBlock(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(z)), &y);
            npcs.spawnMob(glm::vec3(x + 0.5f, static_cast<float>(y + 1), z + 0.5f), MobKind::Sheep, 1, 1, 1);
        }
        CameraData cam;
        cam.pos = glm::ivec3(0, top + 6, 0);
        cam.name = "CAM-001";
        cam.fov = 75.0f;
        cam.worldPos = glm::vec3(0.5f, static_cast<float>(top) + 6.5f, 0.5f);
        cam.lookDir = glm::normalize(glm::vec3(0.0f, -0.3f, 1.0f));
        circuitry.cameras[cam.pos] = cam;
        circuitry.cameraNames[cam.name] = cam.pos;
        circuitry.cameraViewOpen = true;
        circuitry.cameraViewName = cam.name;
        pm_initGL();
        g_world = &world;
        g_worldRenderer = &renderer;
        g_npcs = &npcs;
        g_creatureRenderer = &creatures;
    }
    ~CameraScene() {
        g_world = nullptr;
        g_worldRenderer = nullptr;
        g_npcs = nullptr;
        g_creatureRenderer = nullptr;
        std::filesystem::current_path(old);
    }
};

void BM_PlacedCameraFrame(benchmark::State& state) {
    if (!context().ok) return state.SkipWithError("no OpenGL 4.3 display");
    static std::unique_ptr<CameraScene> scene;
    if (!scene) scene = std::make_unique<CameraScene>();
    glBindFramebuffer(GL_FRAMEBUFFER, context().fbo);
    for (auto _ : state) {
        drawPlacedCameraView(scene->circuitry, W, H);
        glFinish();
    }
}
BENCHMARK(BM_PlacedCameraFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
