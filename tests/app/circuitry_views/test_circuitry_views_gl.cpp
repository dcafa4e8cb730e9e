// The circuitry views drawn for real (Mesa under Xvfb): the terminal mirror
// pass and the GL state it leaves, and the drone's frame capture.
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/circuitry_views/drone_view.h"
#include "app/circuitry_views/in_world_screens.h"
#include "circuitry/cinema_clips.h"
#include "circuitry/circuitry.h"
#include "support/gl_test_context.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

using ViewsGL = GLSuite<64, 64>;

// An RGBA8 colour target of w x h, bound for drawing and reading.
struct Target {
    GLuint fbo = 0, tex = 0;
    // Leaves the new framebuffer bound, so whatever a test draws or reads next goes to this
    // texture. The texture gets storage but no pixels, so its content is undefined until something
    // clears or draws it.
    Target(int w, int h) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    }
    // Binds the default framebuffer before deleting, so no later test starts with this target
    // bound.
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &tex);
    }
};

// The part of the GL state a pass must hand back: the draw framebuffer and the viewport. Depth and
// blend settings are not compared here.
struct State {
    GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
    static State now() {
        State s;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s.framebuffer);
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        return s;
    }
    bool operator==(const State& o) const {
        return framebuffer == o.framebuffer && std::equal(viewport, viewport + 4, o.viewport);
    }
};

}  // namespace

TEST_F(ViewsGL, NothingNeedsTheTerminalSoNothingIsTouched) {
    Circuitry c;
    c.initGL();
    Target t(64, 64);
    // An off-centre viewport smaller than the target, so a pass that reset it to the full 64 x 64
    // would be noticed.
    glViewport(3, 4, 50, 40);
    const State before = State::now();
    // With a binding of 0, a pass that fell back to the default framebuffer would still compare
    // equal, so the test insists on a real one.
    ASSERT_NE(before.framebuffer, 0);
    EXPECT_FALSE(terminalMirrorNeeded(c));
    EXPECT_FALSE(renderTerminalMirror(c, 1.0f));
    drawInWorldScreens(c, glm::mat4(1.0f), glm::vec3(0.0f), 64, 64, 1.0f, nullptr);
    EXPECT_TRUE(State::now() == before);
    EXPECT_FALSE(c.mirrorReady);
    EXPECT_TRUE(gl.takeErrors().empty());
    c.releaseGL();
}

TEST_F(ViewsGL, TheTerminalIsDrawnAsIfOpenAndTheStateComesBack) {
    Circuitry c;
    c.initGL();
    // A television with a computer position is the reason to draw the mirror here, since the
    // terminal window itself stays closed.
    c.televisions[{5, 5, 5}].computerPos = glm::ivec3(1, 1, 1);
    c.terminalLines = {"hello from the terminal"};
    Target t(64, 64);
    glViewport(3, 4, 50, 40);
    // Turned off on purpose: the check after the pass then shows that the pass itself leaves depth
    // testing on instead of restoring what it found.
    glDisable(GL_DEPTH_TEST);
    const State before = State::now();
    ASSERT_TRUE(renderTerminalMirror(c, 1.0f));
    EXPECT_TRUE(State::now() == before);
    EXPECT_FALSE(c.terminalOpen) << "the window stays closed";
    EXPECT_TRUE(c.mirrorReady);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, GL_TRUE);

    // The texture holds more than the clear colour: the terminal was drawn.
    std::vector<uint8_t> px(640 * 360 * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, c.mirrorFBO);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 360, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Puts the target back after the read, because the second pass below is compared with the same
    // saved state.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(before.framebuffer));
    size_t drawn = 0;
    // A pixel counts as drawn when red, green or blue is more than 3 away from 5, 5, 15. A blue of
    // 18 is still background, 19 is not. Alpha is ignored.
    for (size_t i = 0; i < px.size(); i += 4)
        if (std::abs(px[i] - 5) > 3 || std::abs(px[i + 1] - 5) > 3 || std::abs(px[i + 2] - 15) > 3) ++drawn;
    EXPECT_GT(drawn, 1000u);

    // Opened by the player, the window stays open after the pass.
    c.terminalOpen = true;
    // With no television left, the open window alone must be enough to have the mirror drawn.
    c.televisions.clear();
    ASSERT_TRUE(renderTerminalMirror(c, 2.0f));
    EXPECT_TRUE(c.terminalOpen);
    EXPECT_TRUE(State::now() == before);
    EXPECT_TRUE(gl.takeErrors().empty());
    c.releaseGL();
}

TEST_F(ViewsGL, ACaptureIsWrittenTopRowFirstWithTightRows) {
    TempHome home("capture_");
    // The widths differ in what a pack alignment of 4 does: 1280 * 3 = 3840 divides by 4, while
    // 1366 * 3 = 4098 does not and would be padded to 4100 bytes a row.
    struct Case {
        int w, h;
    } cases[] = {{1280, 720}, {1366, 8}};
    for (const Case& k : cases) {
        Target t(k.w, k.h);
        glViewport(0, 0, k.w, k.h);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);  // blue below
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom, so this box is the upper half: rows 360 to 719 of 720,
        // or 4 to 7 of 8.
        glScissor(0, k.h / 2, k.w, k.h - k.h / 2);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);  // red above
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);

        std::vector<uint8_t> px = readFramebufferRGB(k.w, k.h);
        GLint align = 0;
        glGetIntegerv(GL_PACK_ALIGNMENT, &align);
        EXPECT_EQ(align, 4) << "the pack alignment comes back";
        ASSERT_EQ(px.size(), static_cast<size_t>(k.w) * 3 * k.h) << "rows of " << k.w * 3 << " bytes, no padding";
        const std::string path = (home.root / "frame_0000.ppm").string();
        ASSERT_TRUE(writeClipFrame(px, path, k.w, k.h));
        std::ifstream f(path, std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(f)), {});
        const std::string header = "P6\n" + std::to_string(k.w) + " " + std::to_string(k.h) + "\n255\n";
        ASSERT_EQ(data.substr(0, header.size()), header);
        ASSERT_EQ(data.size(), header.size() + static_cast<size_t>(k.w) * 3 * k.h);
        const auto* body = reinterpret_cast<const uint8_t*>(data.data() + header.size());
        // GL hands out the bottom row first, so red at the start proves the rows were turned over
        // on the way to the file.
        EXPECT_EQ(body[0], 255) << "the top row (red) comes first";
        EXPECT_EQ(body[2], 0);
        // Offset of the last pixel in the body: three bytes before its end.
        const size_t last = data.size() - header.size() - 3;
        EXPECT_EQ(body[last], 0);
        EXPECT_EQ(body[last + 2], 255) << "the bottom row (blue) comes last";
    }
    EXPECT_TRUE(gl.takeErrors().empty());
}
