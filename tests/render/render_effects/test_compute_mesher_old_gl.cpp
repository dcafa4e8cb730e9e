// A context below 4.3 keeps the CPU mesh path and says why.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/compute_mesher.h"
#include "render/world_renderer.h"
#include "support/gl_test_context.h"
#include "world/world.h"

// Checks the version rule first as a plain function on number pairs, then in a real context, where
// the pipeline setup must decline and leave the CPU path in use. The second test caps the driver's
// version, opens a hidden window and confirms that the reported version is too low before it runs
// the setup and compares the message and the renderer's state.
TEST(ComputeMesherVersion, WhichVersionsCanRunIt) {
    struct Case {
        int major, minor;
        bool ok;
    } cases[] = {{3, 3, false}, {4, 2, false}, {4, 3, true}, {4, 6, true}, {5, 0, true}};
    for (const Case& c : cases) EXPECT_EQ(computeShadersSupported(c.major, c.minor), c.ok) << c.major << "." << c.minor;
}

TEST(ComputeMesherVersion, OlderContextPrintsTheMessage) {
    // The driver reports at most 4.2 to this process.
    setenv("MESA_GL_VERSION_OVERRIDE", "4.2", 1);
    if (const std::string why = missingDisplay(); !why.empty()) DM_GL_UNAVAILABLE(why);
    if (!glfwInit()) DM_GL_UNAVAILABLE("no display: GLFW cannot open DISPLAY=" << std::getenv("DISPLAY"));
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    GLFWwindow* win = glfwCreateWindow(32, 32, "old context", nullptr, nullptr);
    if (!win) {
        glfwTerminate();
        DM_GL_UNAVAILABLE("no OpenGL 3.3 context on DISPLAY=" << std::getenv("DISPLAY"));
    }
    glfwMakeContextCurrent(win);
    // Has to be set before glewInit, so that GLEW also loads entry points a core profile does not
    // advertise in the old way.
    glewExperimental = GL_TRUE;
    ASSERT_EQ(glewInit(), GLEW_OK);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // On a driver that ignores the cap, the expectations below would not apply, so the test stops
    // here.
    ASSERT_FALSE(computeShadersSupported(major, minor)) << major << "." << minor;
    {
        // The inner scope destroys the world and the renderer while the context is still current.
        World w(WorldThreads::None);
        WorldRenderer wr;
        ::testing::internal::CaptureStderr();
        wr.initGPUMeshPipeline(w);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "[GPU Mesh] GL " + std::to_string(major) + "." + std::to_string(minor) +
                           " \xE2\x80\x94 compute shaders need 4.3, using CPU mesh path\n");
        EXPECT_FALSE(w.gpuMeshActive.load());
        EXPECT_EQ(wr.meshComputeProgram, 0u);
        EXPECT_EQ(wr.meshQueuedChunksOnGPU(w), 0);
    }
    glfwDestroyWindow(win);
    glfwTerminate();
}
