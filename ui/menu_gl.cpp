/*
 * Draws the menu as a list of batches, each either a scissor change or a run of triangles, all
 * sent through one vertex buffer. draw builds the list for the current size and time, then flushes
 * it. initGL has to run first with a current GL context, and cleanup needs that context too.
 */
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <vector>

#include "core/font8x8.h"
#include "ui/kit/gl_program.h"
#include "ui/menu.h"
#include "ui/kit/overlay.h"

// The front end's own GL program, buffers and font texture, and the flush of
// a built frame.

void Menu::initGL(unsigned blockAtlasTexture) {
    program = uiBuildPanelProgram("uFontMode", "menu");
    uiCreatePanelVertexArray(vao, vbo);
    fontTexture = uiCreateFontTexture(termFont8x8, /*topRowLast=*/false, /*clampEdges=*/false);
    backgroundTexture = blockAtlasTexture;
}

void Menu::flushFrame() {
    if (!program) {  // failed to build: nothing drawn, the state left as after a draw
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        return;
    }
    // Without depth testing the batches paint in list order, later ones over earlier ones, so the
    // order of the list is the stacking order.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    float ortho[16];
    uiOrtho(ortho, windowWidth, windowHeight);
    glUniformMatrix4fv(glGetUniformLocation(program, "uOrtho"), 1, GL_FALSE, ortho);
    const GLint useTex = glGetUniformLocation(program, "uUseTex");
    const GLint fontMode = glGetUniformLocation(program, "uFontMode");
    const GLint texUnit = glGetUniformLocation(program, "uTex");
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    for (const MenuBatch& b : frame) {
        if (b.kind == MenuBatch::ScissorOn) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor counts from the lower-left corner of the framebuffer, and the casts drop
            // fractions of a pixel.
            glScissor(static_cast<GLint>(b.clip[0]), static_cast<GLint>(b.clip[1]), static_cast<GLsizei>(b.clip[2]),
                      static_cast<GLsizei>(b.clip[3]));
            continue;
        }
        if (b.kind == MenuBatch::ScissorOff) {
            glDisable(GL_SCISSOR_TEST);
            continue;
        }
        if (b.verts.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.verts.size() * sizeof(float)), b.verts.data(),
                     GL_DYNAMIC_DRAW);
        // Plain batches set both flags to 0, Font batches set both to 1, and other textured
        // batches set uUseTex alone.
        glUniform1i(useTex, b.kind != MenuBatch::Plain);
        glUniform1i(fontMode, b.kind == MenuBatch::Font);
        if (b.kind != MenuBatch::Plain) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, b.kind == MenuBatch::Font ? fontTexture : backgroundTexture);
            glUniform1i(texUnit, 0);
        }
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.verts.size() / PM_FLOATS_PER_VERTEX));
    }
    glUniform1i(fontMode, 0);
    // Clears a clip that the list may have left on, which would otherwise cut later drawing.
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void Menu::draw(int W, int H) {
    buildFrame(W, H, glfwGetTime());
    flushFrame();
}

void Menu::cleanup() {
    // The background texture is not deleted here, because initGL only borrowed its name from the
    // caller.
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (program) glDeleteProgram(program);
    if (fontTexture) glDeleteTextures(1, &fontTexture);
}
