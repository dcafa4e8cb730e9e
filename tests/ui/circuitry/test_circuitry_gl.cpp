// The circuitry screens' GL objects and the two windows drawn for real
// (Mesa under Xvfb): programs, the font texture, the targets, the state
// each window leaves, and its draw calls.
#include <vector>

#include "circuitry/circuitry.h"
#include "kit/font8x8.h"
#include "kit/font_texture.h"
#include "support/panel_gl_fixture.h"
#include "ui/circuitry/blueprint_editor_screen.h"
#include "ui/circuitry/periph_panel.h"
#include "ui/circuitry/script_editor_screen.h"
#include "ui/circuitry/terminal_screen.h"

using CircuitryGL = PanelGL;

namespace {
// The name is compared only when an attachment is expected, so with GL_NONE the name argument
// plays no part. Framebuffer 0 is bound at the end, whatever was bound before the call.
void expectAttachment(GLuint fbo, GLenum point, GLenum type, GLuint name, const char* what) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    GLint t = 0, n = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &t);
    EXPECT_EQ(static_cast<GLenum>(t), type) << what;
    if (type != GL_NONE) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, point, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &n);
        EXPECT_EQ(static_cast<GLuint>(n), name) << what;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
// The format must be the very enum given: where GL_RGBA is asked for, a texture reported as
// GL_RGBA8 fails. No texture is left bound to the 2D target, so a caller must bind its own again.
void expectTexture(GLuint tex, int w, int h, GLint format, const char* what) {
    glBindTexture(GL_TEXTURE_2D, tex);
    GLint gw = 0, gh = 0, gf = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &gw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &gh);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &gf);
    EXPECT_EQ(gw, w) << what;
    EXPECT_EQ(gh, h) << what;
    EXPECT_EQ(gf, format) << what;
    glBindTexture(GL_TEXTURE_2D, 0);
}
}  // namespace

TEST_F(CircuitryGL, ProgramsFontAndTargets) {
    Circuitry c;
    c.initGL();
    EXPECT_TRUE(gl.takeErrors().empty());
    ASSERT_NE(c.termShader, 0u);
    GLint linked = 0;
    glGetProgramiv(c.screenShader, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);

    // The font read back is the table's expansion, glyph 127 solid.
    std::vector<uint8_t> want(768 * 8), got(768 * 8, 7);
    // The strip is 768 x 8 texels, 96 glyphs of 8 x 8 side by side. The readback buffer starts
    // filled with 7, so a read that wrote nothing would fail the check for 255 below.
    buildFontTexels(fontRegular, false, want.data());
    glBindTexture(GL_TEXTURE_2D, c.termFontTex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, got.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(got, want);
    // Glyph 127 is the last cell of the strip: 95 * 8 = 760, so columns 760 to 767 must be 255 in
    // each of the 8 rows.
    for (int row = 0; row < 8; ++row)
        for (int k = 0; k < 8; ++k) EXPECT_EQ(got[row * 768 + 95 * 8 + k], 255);

    expectTexture(c.tvTex, 320, 180, GL_RGBA, "television");
    expectTexture(c.mirrorTex, 640, 360, GL_RGBA, "mirror");
    expectTexture(c.previewTex, 160, 90, GL_RGB, "preview");
    expectAttachment(c.tvFBO, GL_COLOR_ATTACHMENT0, GL_TEXTURE, c.tvTex, "television colour");
    expectAttachment(c.tvFBO, GL_DEPTH_ATTACHMENT, GL_NONE, 0, "television depth");
    expectAttachment(c.mirrorFBO, GL_COLOR_ATTACHMENT0, GL_TEXTURE, c.mirrorTex, "mirror colour");
    expectAttachment(c.mirrorFBO, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c.mirrorDepthRB, "mirror depth");
    expectAttachment(c.previewFBO, GL_COLOR_ATTACHMENT0, GL_TEXTURE, c.previewTex, "preview colour");
    expectAttachment(c.previewFBO, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, c.previewDepthRB, "preview depth");
    EXPECT_TRUE(gl.takeErrors().empty());

    // The font is the kit's, shared with the front end: the release leaves it.
    const GLuint program = c.termShader, fbo = c.mirrorFBO, font = c.termFontTex;
    // Asking the kit for the same options must give the same texture name, which shows that
    // termFontTex is the kit's texture and not a copy.
    EXPECT_EQ(font, uiFontTexture({FontWeight::Regular, /*topRowLast=*/false, /*clampEdges=*/false}));
    c.releaseGL();
    for (unsigned n : {c.termShader, c.screenShader, c.termFontTex, c.termVAO, c.termVBO, c.screenVAO, c.screenVBO,
                       c.tvFBO, c.tvTex, c.mirrorFBO, c.mirrorTex, c.mirrorDepthRB, c.previewFBO, c.previewTex,
                       c.previewDepthRB})
        EXPECT_EQ(n, 0u);
    // GL keeps a deleted program alive while it is the current one, so this also needs the program
    // to be out of use by now.
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_FALSE(glIsFramebuffer(fbo));
    EXPECT_TRUE(glIsTexture(font));
    EXPECT_TRUE(gl.takeErrors().empty());
}

TEST_F(CircuitryGL, WindowsDrawWithCullingOnAndLeaveTheirState) {
    Circuitry c;
    c.initGL();
    c.terminalOpen = true;
    c.terminalLines = {"> hello", "ERROR x"};
    c.periphTabs.push_back({"LAMP-1", "lamp", {1, 0, 0}, B_COPPER_LAMP});
    // As the world pass leaves it.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    drawTerminal(c, W, H, 0.0f);
    EXPECT_LE(c.termDrawCalls, 4);
    EXPECT_GE(c.termDrawCalls, 3);
    // Pixels from the top-left: the close box and the selected tab's marker.
    expectColour(pixel(W - 68, H - 1 - 64), 0.55f, 0.08f, 0.08f, "close box");
    // pixel() takes rows from the bottom as GL does, so H - 1 - y converts a row counted from the
    // top: at a height of 720, row 93 becomes 626.
    expectColour(pixel(40, H - 1 - 93), 0, 1, 0.5f, "selected tab marker");
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_TRUE(mask);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // The terminal's pixels must go before the panel is probed. glClear writes depth only while
    // the depth mask is on, which was checked just above.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    c.terminalOpen = false;
    c.periphOpen = true;
    c.periphType = B_COPPER_LAMP;
    // The counter runs on from window to window, so the panel's own share is a difference.
    const int64_t before = c.termDrawCalls;
    drawPeriphUI(c, W, H, 0.0f);
    EXPECT_EQ(c.termDrawCalls - before, 2);
    // The panel is 360 x 420 and centred. At 1280 x 720 its corner is (460, 150), which puts the
    // close box probe at (792, 178) and the button probe at (560, 355).
    const float px = (W - 360) * 0.5f, py = (H - 420) * 0.5f;
    expectColour(pixel(px + 332, H - 1 - (py + 28)), 0.55f, 0.08f, 0.08f, "panel close box");
    expectColour(pixel(px + 100, H - 1 - (py + 205)), 0.04f, 0.2f, 0.1f, "panel button");
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_TRUE(mask);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(gl.takeErrors().empty());
    glDisable(GL_CULL_FACE);
    c.releaseGL();
}

// After a failed link the font texture still exists while the program is 0, so a font alone must
// not be enough for either window to draw.
TEST_F(CircuitryGL, FailedLinkDrawsNothing) {
    Circuitry c;
    c.initGL(/*failLink=*/true);
    EXPECT_EQ(c.termShader, 0u);
    EXPECT_NE(c.termFontTex, 0u);
    // Whatever errors the failed link left are taken and dropped here; this test makes no claim
    // about them.
    gl.takeErrors();
    c.terminalOpen = true;
    c.periphOpen = true;
    drawTerminal(c, W, H, 0.0f);
    drawPeriphUI(c, W, H, 0.0f);
    EXPECT_EQ(c.termDrawCalls, 0);
    expectColour(pixel(W - 68, H - 1 - 64), 0, 0, 0, "nothing drawn");
    c.releaseGL();
}

// The script editor and the blueprint editor over it, reached with back-face
// culling on as the world pass leaves it.
TEST_F(CircuitryGL, BothEditorsShowWithCullingOn) {
    Circuitry c;
    c.initGL();
    c.editorOpen = true;
    c.editorLines = {"print 1"};
    c.editorLineText = "print 1";
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    drawScriptIDE(c, W, H, 0.0f);
    // 860 x 633.6 at (210, 43.2): the title separator, then the close box.
    expectColour(pixel(610, H - 1 - 72), 0.2f, 0.9f, 0.3f, "script editor title separator");
    expectColour(pixel(1046, H - 1 - 49), 0.6f, 0.08f, 0.08f, "script editor close box");
    c.blueprintOpen = true;
    drawBlueprintEditor(c, W, H, 0.0f);
    // 760 x 576 at (260, 72), drawn over the script editor.
    expectColour(pixel(560, H - 1 - 101), 0.3f, 0.5f, 1.0f, "blueprint editor title line");
    expectColour(pixel(997, H - 1 - 79), 0.6f, 0.08f, 0.08f, "blueprint editor close box");
    // The blueprint editor ends at x 260 + 760 = 1020 and starts at y 72. This probe at (1046, 49)
    // lies outside it, so the script editor's box must have survived the second draw.
    expectColour(pixel(1046, H - 1 - 49), 0.6f, 0.08f, 0.08f, "script editor still beside it");
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(gl.takeErrors().empty());
    glDisable(GL_CULL_FACE);
    c.releaseGL();
}

TEST_F(CircuitryGL, ArcadeScreenAndGhostShowWithCullingOnBeforehand) {
    Circuitry c;
    c.initGL();
    // The screen is 80 x 45 pixels stored row by row, each 0xAARRGGBB. Green looks the same with
    // red and blue swapped, so it is the red half that settles the channel order.
    ArcadeData& a = c.arcades[{0, 0, 0}];
    a.screen.fill(0xFF00FF00u);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 45; ++y) a.screen[static_cast<size_t>(y * 80 + x)] = 0xFFFF0000u;  // left half red
    // One frame is enough to place the ghost: (3, 1, 0) projects to (300 + 600, 500 - 200) = (900,
    // 300). The map key's x of 5 would give 1300, so the probes at 900 show that the position
    // comes from the frame.
    GhostReplay& g = c.ghostReplays[{5, 0, 5}];
    g.frames = {{3.0f, 1.0f, 0.0f, 0.0f, 0.0f}};
    g.playing = true;
    // World x, y to window pixels (top-left origin) at 200 a block.
    const Circuitry::WorldToScreen project = [](glm::vec3 p, glm::vec2& s) {
        // z is dropped, so depth moves nothing on the window, and returning true reports each
        // point as visible.
        s = {300.0f + p.x * 200.0f, 500.0f - p.y * 200.0f};
        return true;
    };
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    c.drawArcadeScreens(project, W, H, {0.5f, 1.0f, 6.0f});
    c.drawGhostReplays(project, W, H);
    // The face spans window x 300..500 and y 320..440.
    expectColour(pixel(350, H - 1 - 380), 1, 0, 0, "the screen's left half");
    // The middle of the face is at x 400. With one probe 50 pixels to either side, a mirrored
    // picture would swap the two colours.
    expectColour(pixel(450, H - 1 - 380), 0, 1, 0, "the screen's right half");
    expectColour(pixel(250, H - 1 - 380), 0, 0, 0, "beside the screen");
    expectColour(pixel(900, H - 1 - 300), 0.18f, 0.54f, 0.6f, "the ghost's body");
    expectColour(pixel(900, H - 1 - 292), 0.18f, 0.54f, 0.6f, "the ghost's head");
    expectColour(pixel(894, H - 1 - 298), 0.18f, 0.54f, 0.6f, "the ghost's left arm");
    expectColour(pixel(900, H - 1 - 330), 0, 0, 0, "below the ghost");
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(gl.takeErrors().empty());
    glDisable(GL_CULL_FACE);
    c.releaseGL();
}
