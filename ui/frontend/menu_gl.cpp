/*
 * Creates the GL objects the front end draws with, replays a built frame as draw calls and deletes
 * those objects at the end. initGL needs a current GL context and has to run before draw, which
 * lays the frame out for the given size and then flushes it. Batches are drawn in list order, so
 * later ones cover earlier ones.
 */
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <vector>

#include "kit/font_texture.h"
#include "kit/gl_program.h"
#include "ui/frontend/menu.h"
#include "kit/overlay.h"

// The front end's own GL program and buffers, the kit's regular font, and the
// flush of a built frame.

void Menu::initGL(unsigned blockAtlasTexture) {
    program = uiBuildPanelProgram("uFontMode", "menu");
    uiCreatePanelVertexArray(vao, vbo);
    fontTexture = uiFontTexture({FontWeight::Regular, /*topRowLast=*/false, /*clampEdges=*/false});
    backgroundTexture = blockAtlasTexture;
}

void Menu::flushFrame() {
    const UiPanelPass pass = uiBeginPanelPass(program, windowWidth, windowHeight);
    for (const MenuBatch& b : frame) {
        if (!pass.active) break;
        if (b.kind == MenuBatch::ScissorOn) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(b.clip[0]), static_cast<GLint>(b.clip[1]), static_cast<GLsizei>(b.clip[2]),
                      static_cast<GLsizei>(b.clip[3]));
            // Scissor batches only switch state and carry no vertices to draw; the clip holds for
            // the batches after them.
            continue;
        }
        if (b.kind == MenuBatch::ScissorOff) {
            glDisable(GL_SCISSOR_TEST);
            continue;
        }
        const unsigned texture = b.kind == MenuBatch::Plain  ? 0u
                                 : b.kind == MenuBatch::Font ? fontTexture
                                                             : backgroundTexture;
        uiDrawPanelVertices(pass, vao, vbo, b.verts.data(), b.verts.size(), texture, b.kind == MenuBatch::Font);
    }
    uiEndPanelPass(pass);
}

void Menu::draw(int W, int H) {
    buildFrame(W, H, glfwGetTime());
    flushFrame();
}

void Menu::cleanup() {
    // backgroundTexture was handed in to initGL and is not deleted here.
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (program) glDeleteProgram(program);
    fontTexture = 0;  // the kit's: it outlives the front end
}
